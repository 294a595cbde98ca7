// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Turning what the user typed into job records. A table row is three texts;
// the whole table either becomes a list of jobs in table order or stops at
// the first bad row with one warning key.

#include "hodgson/completion_time.h"
#include "hodgson/texts.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hodgson {

struct Job {
    std::int64_t j = 0;   // job number: any value, need not be unique
    std::int64_t tj = 0;  // processing time, > 0
    std::int64_t dj = 0;  // due date, > 0
    friend bool operator==(const Job&, const Job&) = default;
};

// The three field texts of one row, UTF-8, exactly as typed.
struct JobFields {
    std::string j;
    std::string tj;
    std::string dj;
    friend bool operator==(const JobFields&, const JobFields&) = default;
};

// A whole number in base 10: surrounding Unicode white space, one optional
// sign, then decimal digits of any script (mixed scripts allowed) with single
// underscores allowed between two digits. Values outside 64 bits, malformed
// UTF-8 and anything else give no value.
std::optional<std::int64_t> parse_whole_number(std::string_view utf8);

// A whole number written as parse_whole_number takes one, read without its
// 64-bit limit, for an answer that is a completion time (which can pass
// 64 bits) typed exactly: its sign, and its magnitude when that is below
// 2^128, as every completion time is.
struct WideWholeNumber {
    bool negative = false;
    std::optional<CompletionTime> magnitude;  // none when 2^128 or more
};
std::optional<WideWholeNumber> parse_wide_whole_number(std::string_view utf8);

// The three fields of a row, in table order.
enum class JobColumn { j, tj, dj };

struct RowResult {
    std::optional<Job> job;
    std::optional<MessageKey> warning;  // warning_empty or warning_invalid
    // The field at fault when a warning is set: the first empty one for
    // warning_empty; for warning_invalid the first that is no whole number,
    // else the first that is not greater than 0.
    std::optional<JobColumn> column;
};

// Empty fields are tested before any field is parsed.
RowResult validate_row(const JobFields& row);

// Whether a field is empty or white space only (tabs included).
bool is_blank_field(std::string_view utf8);

// Whether the row holds no job at all: each of its three fields is blank.
// The job table reader skips such rows like blank lines, and a calculation
// leaves them out at the end of the table (a row added with Enter and never
// filled); between filled rows such a row is still a fault.
bool is_blank_row(const JobFields& row);

// The rows up to the last one that is not blank.
std::span<const JobFields> without_blank_end(std::span<const JobFields> rows);

struct CollectResult {
    std::vector<Job> jobs;              // table order; empty when a warning is set
    std::optional<MessageKey> warning;  // the first failing row decides
    // Where the warning comes from: the failing row's index and its field
    // (no field for a row that is faulty as a whole).
    std::optional<std::size_t> row;
    std::optional<JobColumn> column;
};

// Validates the rows in order, up to the last row that is not blank.
CollectResult collect_jobs(std::span<const JobFields> rows);

}  // namespace hodgson
