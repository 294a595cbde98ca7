// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Job tables as plain text, for the command-line tool: one row per line, the
// job number, processing time and due date separated by commas or tabs.

#include "hodgson/jobs.h"

#include <cstddef>
#include <istream>
#include <optional>
#include <string_view>
#include <vector>

namespace hodgson {

struct TableRow {
    JobFields fields;             // missing fields are empty
    bool too_many_fields = false;  // more than three fields: an invalid row
};

struct TableReadResult {
    std::vector<TableRow> rows;
    std::optional<std::size_t> malformed_line;  // 1-based line that is not UTF-8
};

TableRow split_row(std::string_view line);

// A final line end makes no extra row; an empty line elsewhere is an empty row.
// A line may end in CR LF. A UTF-8 byte-order mark at the start is skipped.
// Reading stops at the first line that is not valid UTF-8.
TableReadResult read_table(std::istream& in);

// Validation as for the window's table, row by row in order; a row with too
// many fields gives warning_invalid at its place.
CollectResult collect_table_jobs(const std::vector<TableRow>& rows);

}  // namespace hodgson
