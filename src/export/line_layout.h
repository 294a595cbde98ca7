// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Breaking one line of text into rows that fit a given width.

#include <cstddef>
#include <span>
#include <vector>

namespace hodgson::detail {

// A half-open range of character positions, in the order they are drawn from
// left to right.
struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
    friend bool operator==(const Span&, const Span&) = default;
};

// Splits a line of characters (in drawing order, with their widths and which
// of them are break spaces) into rows no wider than `limit`. A row ends at the
// last space that lets it fit, and that space is left out; a word that alone
// is too wide is broken where the width runs out (at least one character per
// row). Rows are returned top row first: taken from the left-hand end of the
// line, or from the right-hand end when `from_right` (a right-to-left line,
// whose reading starts at its right-hand end). A line that fits is one row.
std::vector<Span> wrap_line(std::span<const unsigned> widths, const std::vector<bool>& spaces,
                            unsigned long long limit, bool from_right);

}  // namespace hodgson::detail
