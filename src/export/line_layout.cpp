// SPDX-License-Identifier: GPL-3.0-or-later

#include "line_layout.h"

namespace hodgson::detail {

std::vector<Span> wrap_line(std::span<const unsigned> widths, const std::vector<bool>& spaces,
                            unsigned long long limit, bool from_right) {
    const std::size_t count = widths.size();
    // Positions counted in reading order of the rows: from the end where the
    // first row is taken.
    const auto at = [&](std::size_t k) { return from_right ? count - 1 - k : k; };
    const auto drawn = [&](std::size_t begin, std::size_t end) {
        return from_right ? Span{count - end, count - begin} : Span{begin, end};
    };

    std::vector<Span> rows;
    std::size_t start = 0;
    while (start < count) {
        unsigned long long total = 0;
        std::size_t end = start;
        while (end < count && total + widths[at(end)] <= limit) total += widths[at(end++)];
        if (end == count) {
            rows.push_back(drawn(start, count));
            break;
        }
        // The character at `end` no longer fits; a space there or before it
        // (but not at the row's start) ends the row.
        std::size_t space = end;
        while (space > start && !spaces[at(space)]) --space;
        if (space > start) {
            rows.push_back(drawn(start, space));
            start = space + 1;
        } else {
            if (end == start) ++end;
            rows.push_back(drawn(start, end));
            start = end;
        }
    }
    if (rows.empty()) rows.push_back(Span{});
    return rows;
}

}  // namespace hodgson::detail
