// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A job table handed over by the page as text (the lines a table file or the
// companion holds), read and checked as the companion reads it: the jobs, or
// the fault in the window's words with where it is.

#include "hodgson/jobs.h"
#include "hodgson/texts.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hodgson::web {

struct TableFault {
    std::string message;
    std::size_t line = 0;                // 1-based line of the text
    std::optional<std::size_t> row;      // index among the table's rows, for a faulty value
    std::optional<JobColumn> column;     // the field at fault, when one is
};

struct TableInput {
    std::vector<Job> jobs;  // table order
    std::optional<TableFault> fault;
};

// `name` is what a fault of the whole table calls it (a file's name).
TableInput read_table_input(std::string_view text, Language language, std::string_view name);

// The page's rows as it hands them over in one string, JSON.stringify of
// its array of rows (three texts each), or std::invalid_argument.
std::vector<JobFields> rows_from_json(std::string_view text);

}  // namespace hodgson::web
