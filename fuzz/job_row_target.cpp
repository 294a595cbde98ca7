// SPDX-License-Identifier: GPL-3.0-or-later

// Job-row validation: three arbitrary field texts.

#include "support.h"

#include "hodgson/jobs.h"
#include "hodgson/texts.h"

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace hodgson::fuzz {
namespace {

using detail::expect;
using detail::WideInt;
using detail::printable;

// Splits at the first two NUL bytes; missing fields are empty and the last
// field keeps any further NUL bytes.
JobFields split_fields(std::string_view text) {
    std::array<std::string, 3> fields;
    for (std::size_t i = 0; i < 2; ++i) {
        const std::size_t nul = text.find('\0');
        if (nul == std::string_view::npos) {
            fields[i] = std::string(text);
            text = {};
            break;
        }
        fields[i] = std::string(text.substr(0, nul));
        text.remove_prefix(nul + 1);
    }
    fields[2] += text;
    return {fields[0], fields[1], fields[2]};
}

bool is_ascii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// A plain reading of a whole number for ASCII text: white space (TAB to CR
// and SPACE are the ASCII white space characters) around, one optional sign,
// ASCII digits with single underscores between digits, within 64 bits.
std::optional<std::int64_t> ascii_whole_number(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() == '_' || text.back() == '_') return std::nullopt;
    if (text.find("__") != std::string_view::npos) return std::nullopt;
    WideInt magnitude = 0;
    for (const char c : text) {
        if (c == '_') continue;
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > (WideInt{1} << 63)) return std::nullopt;
    }
    const WideInt value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int64_t>::max()) return std::nullopt;
    return static_cast<std::int64_t>(value);
}

// The value written with Extended Arabic-Indic digits (U+06F0..U+06F9).
std::string persian_digits(std::int64_t value) {
    std::string out;
    for (const char c : format_number(value)) {
        if (c == '-') {
            out += c;
            continue;
        }
        out += "\xDB";
        out += static_cast<char>(0xB0 + (c - '0'));
    }
    return out;
}

void check_number(const std::string& field) {
    const std::optional<std::int64_t> value = parse_whole_number(field);
    if (is_ascii(field)) {
        expect(value == ascii_whole_number(field), "parse_whole_number disagrees with the ASCII reading of " +
                                                        printable(field));
    }
    // Unicode white space around never changes the reading: NO-BREAK SPACE
    // and IDEOGRAPHIC SPACE, with ASCII spaces so that neither can join a
    // broken sequence at the field's ends.
    expect(parse_whole_number(" \u00A0" + field + "\u3000 ") == value,
           "white space around changes the reading of " + printable(field));
    if (!value) return;
    expect(parse_whole_number(format_number(*value)) == value,
           "the decimal form of the value of " + printable(field) + " does not read back");
    expect(parse_whole_number(persian_digits(*value)) == value,
           "the Persian-digit form of the value of " + printable(field) + " does not read back");
}

}  // namespace

void job_row(Input data) {
    const JobFields row = split_fields(detail::as_text(data));
    const std::string shown = printable(row.j) + ", " + printable(row.tj) + ", " + printable(row.dj);
    check_number(row.j);
    check_number(row.tj);
    check_number(row.dj);

    const RowResult result = validate_row(row);
    expect(result.job.has_value() != result.warning.has_value(),
           "a row must give either a job or a warning: " + shown);
    if (row.j.empty() || row.tj.empty() || row.dj.empty()) {
        expect(result.warning == MessageKey::warning_empty, "an empty field must warn warning_empty: " + shown);
    } else {
        const auto j = parse_whole_number(row.j);
        const auto tj = parse_whole_number(row.tj);
        const auto dj = parse_whole_number(row.dj);
        if (j && tj && dj && *tj > 0 && *dj > 0) {
            expect(result.job == Job{*j, *tj, *dj}, "a valid row gives another job: " + shown);
        } else {
            expect(result.warning == MessageKey::warning_invalid,
                   "an invalid row must warn warning_invalid: " + shown);
        }
    }

    // A row whose three fields are blank (empty or white space only) holds no
    // job: at the end of a table it is left out, so a table of nothing else
    // gives no job and no warning; between filled rows it is still a fault of
    // its own. Any other row gives its job, or its warning at its place.
    const bool blank = detail::blank_field(row.j) && detail::blank_field(row.tj) && detail::blank_field(row.dj);
    expect(!blank || result.warning, "a blank row gives a job: " + shown);
    const auto gives_row_warning_at = [&](const CollectResult& collected, std::size_t index) {
        return collected.jobs.empty() && collected.warning == result.warning && collected.row == index &&
               collected.column == result.column;
    };
    const Job filled_job{1, 2, 3};
    const JobFields filled{"1", "2", "3"};

    // The same row twice in a table.
    const std::vector<JobFields> twice{row, row};
    const CollectResult collected = collect_jobs(twice);
    if (blank) {
        expect(!collected.warning && collected.jobs.empty(),
               "a table of blank rows gives " + std::string(collected.warning ? "a warning" : "jobs") + ": " + shown);
    } else if (result.job) {
        expect(!collected.warning && collected.jobs == std::vector<Job>{*result.job, *result.job},
               "a table of two valid rows does not give their jobs: " + shown);
    } else {
        expect(gives_row_warning_at(collected, 0),
               "a table of invalid rows does not give the first row's warning: " + shown);
    }

    // After a filled row: left out when blank.
    const std::vector<JobFields> last{filled, row};
    const CollectResult after = collect_jobs(last);
    if (blank) {
        expect(!after.warning && after.jobs == std::vector<Job>{filled_job},
               "a blank row at the end of a table is not left out: " + shown);
    } else if (result.job) {
        expect(!after.warning && after.jobs == std::vector<Job>{filled_job, *result.job},
               "a valid row after a filled one does not give both jobs: " + shown);
    } else {
        expect(gives_row_warning_at(after, 1), "an invalid row after a filled one does not give its warning: " + shown);
    }

    // Before a filled row: the row's own warning, blank or not.
    const std::vector<JobFields> first{row, filled};
    const CollectResult before = collect_jobs(first);
    if (result.job) {
        expect(!before.warning && before.jobs == std::vector<Job>{*result.job, filled_job},
               "a valid row before a filled one does not give both jobs: " + shown);
    } else {
        expect(gives_row_warning_at(before, 0),
               std::string(blank ? "a blank" : "an invalid") + " row before a filled one does not give its warning: " +
                   shown);
    }
}

}  // namespace hodgson::fuzz
