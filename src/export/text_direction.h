// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Which way a line reads, so that a line too wide for the page is wrapped
// from the end where its reading starts.

#include <string_view>
#include <vector>

namespace hodgson::detail {

// A line in logical order reads right to left when its first strong letter
// does (as the bidirectional algorithm decides a paragraph's direction); a
// line without strong letters reads left to right, as for visual_form.
bool reads_right_to_left(std::string_view logical_line);

// The same for a line already in visual order, whose reading starts at its
// right-hand end when it is a right-to-left paragraph.
bool visual_line_reads_right_to_left(const std::vector<char32_t>& visual_line);

}  // namespace hodgson::detail
