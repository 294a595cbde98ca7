// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Whole job tables for the window: a table file opened by the user, or text
// pasted as rows. Every line must hold the three fields of a row; anything
// else is refused with the kind of problem and, where there is one, the line.
// The values stay texts: they are validated at Calculate, as typed ones are.

#include "hodgson/jobs.h"
#include "hodgson/texts.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hodgson {

// Beyond these a table is refused rather than filling the window for minutes.
inline constexpr std::uintmax_t table_file_max_bytes = 16 * 1024 * 1024;
inline constexpr std::size_t table_max_rows = 100'000;

enum class TableProblem {
    cannot_read,  // the file could not be opened or read (reason says why)
    is_folder,    // the path names a folder
    too_large,    // more than table_file_max_bytes or table_max_rows
    not_utf8,     // a line is not UTF-8 (line)
    field_count,  // a line does not have exactly three fields (line)
};

struct JobTableResult {
    std::vector<JobFields> rows;  // empty when a problem is set
    std::optional<TableProblem> problem;
    std::size_t line = 0;  // 1-based, for not_utf8 and field_count
    std::string reason;    // the system's words, for cannot_read

    explicit operator bool() const { return !problem; }
};

// Text read as a table file is (see hodgson/table_text.h for the format).
JobTableResult read_job_table(std::string_view text);

JobTableResult read_job_table_file(const std::filesystem::path& path);

// What Open tells the user of a table it refused: the message for its
// problem, naming the file (as the user knows it) and the line at fault.
// `table` must hold a problem.
std::string table_problem_message(const JobTableResult& table, Language language, std::string_view file_name);

}  // namespace hodgson
