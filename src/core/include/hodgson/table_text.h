// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Job tables as plain text: the one reader for table files, pasted text and
// the command-line tool, and the writer for saved and copied tables.
//
// A table has one row per line. Fields are separated by commas, tabs or
// semicolons, freely mixed. The text is UTF-8, with or without a byte-order
// mark; a line ends in CR, LF or CR LF (old spreadsheets end lines in CR
// alone), and a final line end makes no extra row. Line numbers count every
// line, skipped ones too. Blank lines (nothing but white space other than a
// tab) are skipped, and so are empty rows: lines of separators and white
// space only, such as ",," (which spreadsheets write for an empty row inside
// the range they save). The first row left is a header, and skipped, when
// none of its fields holds a digit (of any script).
//
// A field that begins with a double quote is quoted as in RFC 4180: it runs
// to the next lone double quote, two double quotes inside stand for one, and
// separators and line breaks inside it belong to the value (a CR too); they
// count as lines for the line numbers. Everything else is taken as it stands,
// white space included: validation trims it later.

#include "hodgson/jobs.h"

#include <cstddef>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hodgson {

inline constexpr std::size_t job_table_columns = 3;

struct TableRow {
    JobFields fields;              // fields the line does not have are empty
    std::size_t field_count = 0;   // how many fields the line has
    std::size_t line = 0;          // 1-based line on which the row starts

    // Only the first three fields are kept; a fourth one makes the row faulty.
    bool too_many_fields() const { return field_count > job_table_columns; }
};

struct TableReadResult {
    std::vector<TableRow> rows;
    std::optional<TableRow> header;             // the skipped header line, if any
    std::optional<std::size_t> malformed_line;  // 1-based first line that is not UTF-8; no rows then
    bool over_row_limit = false;                // reading stopped at the first row past the limit
};

// Reads no further than one row past `row_limit`, so that a table too long
// to be taken costs no more than the rows it may have.
TableReadResult read_table(std::string_view text, std::size_t row_limit = static_cast<std::size_t>(-1));
TableReadResult read_table(std::istream& in);

// The line of the first row that does not have exactly three fields.
std::optional<std::size_t> first_line_without_three_fields(std::span<const TableRow> rows);

// Validation as for the window's table, row by row in order; a row with too
// many fields gives warning_invalid at its place. The result's row is an
// index into `rows`.
CollectResult collect_table_jobs(std::span<const TableRow> rows);


// The table as text that read_table reads back into the same rows, empty
// rows apart: the header
// line "j", "tj", "dj", then one line per row, every line ending in LF. A
// value holding a separator, a double quote or a line break is quoted.
std::string format_table(std::span<const JobFields> rows, char separator);

}  // namespace hodgson
