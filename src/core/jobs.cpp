// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/jobs.h"

#include "character_classes.h"
#include "hodgson/unicode.h"

#include "wide_int.h"

#include <cstdint>
#include <limits>

namespace hodgson {
namespace {

// A whole number's sign and magnitude, the magnitude exact up to 128 bits.
struct ReadNumber {
    bool negative = false;
    bool too_large = false;  // 2^128 or more
    // Holds the number only while too_large is false; after that it stays at the last value that
    // fitted.
    detail::UnsignedWide magnitude = 0;
};

// Gives nothing for text that is no number, but reports a number beyond 128 bits through
// too_large, so each caller can decide what overflow means. The text is decoded in full first
// because the underscore rule below looks one character ahead.
std::optional<ReadNumber> read_whole_number(std::string_view utf8) {
    std::u32string code_points;
    code_points.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t c = next_code_point(utf8, pos);
        if (c == invalid_code_point) return std::nullopt;
        code_points += c;
    }

    // Only the ends are trimmed: a space inside the number, or between sign and digits, fails the
    // digit test in the loop.
    std::size_t begin = 0;
    std::size_t end = code_points.size();
    while (begin < end && is_white_space(code_points[begin])) ++begin;
    while (end > begin && is_white_space(code_points[end - 1])) --end;

    ReadNumber number;
    // At most one sign is taken, so "+-5" fails at the minus.
    if (begin < end && (code_points[begin] == U'+' || code_points[begin] == U'-')) {
        number.negative = code_points[begin] == U'-';
        ++begin;
    }
    // Reached by empty text, by white space alone and by a sign with nothing after it.
    if (begin == end) return std::nullopt;

    // Leading zeros never overflow, so any number of them is fine.
    constexpr detail::UnsignedWide most = ~detail::UnsignedWide(0);
    bool previous_was_digit = false;
    for (std::size_t i = begin; i < end; ++i) {
        const char32_t c = code_points[i];
        // So "1_000" reads as 1000, while "_1", "1_" and "1__0" are refused.
        if (c == U'_') {
            // Only between two digits: a digit before, and a digit right after.
            if (!previous_was_digit || i + 1 == end || decimal_digit_value(code_points[i + 1]) < 0) {
                return std::nullopt;
            }
            previous_was_digit = false;
            continue;
        }
        const int digit = decimal_digit_value(c);
        if (digit < 0) return std::nullopt;
        const auto value = static_cast<detail::UnsignedWide>(digit);
        // Tests before multiplying, since the product itself could wrap round. If the largest
        // value were 255, a magnitude of 25 could still take the digit 5 (250 / 10 = 25) but not 6
        // (249 / 10 = 24).
        if (number.too_large || number.magnitude > (most - value) / 10) {
            // The rest must still be a number.
            number.too_large = true;
        } else {
            number.magnitude = number.magnitude * 10 + value;
        }
        previous_was_digit = true;
    }
    return number;
}

}  // namespace

std::optional<std::int64_t> parse_whole_number(std::string_view utf8) {
    const std::optional<ReadNumber> number = read_whole_number(utf8);
    if (!number || number->too_large) return std::nullopt;
    // The magnitude may reach 2^63 for the most negative value.
    constexpr auto limit = static_cast<detail::UnsignedWide>(std::numeric_limits<std::int64_t>::max()) + 1;
    // 2^63 fits only with a minus sign: 9223372036854775808 is refused and -9223372036854775808 is
    // accepted.
    if (number->magnitude > limit || (number->magnitude == limit && !number->negative)) return std::nullopt;
    // Returned on its own because 2^63 has no positive int64 to negate; past this line the
    // magnitude is at most 2^63 - 1, so both the cast and the negation fit.
    if (number->magnitude == limit) return std::numeric_limits<std::int64_t>::min();
    const auto magnitude = static_cast<std::int64_t>(number->magnitude);
    return number->negative ? -magnitude : magnitude;
}

// Refuses only text that is no number. For 2^128 or more it still returns a value, with the sign
// set and the magnitude left as WideWholeNumber initialises it.
std::optional<WideWholeNumber> parse_wide_whole_number(std::string_view utf8) {
    const std::optional<ReadNumber> number = read_whole_number(utf8);
    if (!number) return std::nullopt;
    WideWholeNumber wide;
    wide.negative = number->negative;
    if (!number->too_large) {
        // High half first, then the low half, which the cast cuts to 64 bits: 2^64 + 5 becomes 1
        // and 5.
        wide.magnitude = CompletionTime(static_cast<std::uint64_t>(number->magnitude >> 64),
                                        static_cast<std::uint64_t>(number->magnitude));
    }
    return wide;
}

// Reports one fault per row, and the order of the tests decides which: empty fields in any column
// come before unreadable ones, and those before values out of range. A row with letters in j and
// an empty dj is therefore reported as empty at dj.
RowResult validate_row(const JobFields& row) {
    const auto fault = [](MessageKey warning, JobColumn column) { return RowResult{{}, warning, column}; };
    // Empty means no bytes at all; a field of spaces gets past this and is reported as invalid by
    // the parse.
    if (row.j.empty()) return fault(MessageKey::warning_empty, JobColumn::j);
    if (row.tj.empty()) return fault(MessageKey::warning_empty, JobColumn::tj);
    if (row.dj.empty()) return fault(MessageKey::warning_empty, JobColumn::dj);
    const auto j = parse_whole_number(row.j);
    if (!j) return fault(MessageKey::warning_invalid, JobColumn::j);
    const auto tj = parse_whole_number(row.tj);
    if (!tj) return fault(MessageKey::warning_invalid, JobColumn::tj);
    const auto dj = parse_whole_number(row.dj);
    if (!dj) return fault(MessageKey::warning_invalid, JobColumn::dj);
    // Times and due dates must be at least 1, while j may be zero or negative.
    if (*tj <= 0) return fault(MessageKey::warning_invalid, JobColumn::tj);
    if (*dj <= 0) return fault(MessageKey::warning_invalid, JobColumn::dj);
    return {Job{*j, *tj, *dj}, {}, {}};
}

bool is_blank_field(std::string_view utf8) {
    for (std::size_t pos = 0; pos < utf8.size();) {
        if (!is_white_space(next_code_point(utf8, pos))) return false;
    }
    return true;
}

bool is_blank_row(const JobFields& row) { return is_blank_field(row.j) && is_blank_field(row.tj) && is_blank_field(row.dj); }

// Narrows the view without copying rows. A blank row with a filled one after it stays, and
// validate_row then refuses it.
std::span<const JobFields> without_blank_end(std::span<const JobFields> rows) {
    while (!rows.empty() && is_blank_row(rows.back())) rows = rows.first(rows.size() - 1);
    return rows;
}

// All or nothing: the first faulty row empties the jobs and is reported. Since rows are cut only
// from the end, its index also holds in the caller's table. A table of blank rows gives no jobs
// and no warning.
CollectResult collect_jobs(std::span<const JobFields> rows) {
    rows = without_blank_end(rows);
    CollectResult result;
    result.jobs.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        RowResult checked = validate_row(rows[i]);
        if (checked.warning) {
            result.jobs.clear();
            result.warning = checked.warning;
            result.row = i;
            result.column = checked.column;
            return result;
        }
        result.jobs.push_back(*checked.job);
    }
    return result;
}

}  // namespace hodgson
