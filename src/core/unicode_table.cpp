// SPDX-License-Identifier: GPL-3.0-or-later

#include "unicode_table.h"

#include <algorithm>
#include <iterator>

namespace hodgson::unicode_table {
namespace {

// Classifies code points as white space or decimal digits by looking them up in constant tables.
// Both ends of a range belong to it.
struct CodePointRange {
    char32_t first;
    char32_t last;
};

#include "unicode_table_data.inc"

constexpr int digits_in_run = 10;

}  // namespace

bool is_white_space(char32_t c) {
    return std::any_of(std::begin(white_space_ranges), std::end(white_space_ranges),
                       [c](const CodePointRange& range) { return c >= range.first && c <= range.last; });
}

// The binary search needs digit_zeros in ascending order. For '7' the last zero is '0', giving 7;
// ':' lies 10 past it, giving -1.
int decimal_digit_value(char32_t c) {
    // The last zero at or before c.
    const auto after = std::upper_bound(std::begin(digit_zeros), std::end(digit_zeros), c);
    if (after == std::begin(digit_zeros)) return -1;
    const char32_t distance = c - *std::prev(after);
    return distance < digits_in_run ? static_cast<int>(distance) : -1;
}

}  // namespace hodgson::unicode_table
