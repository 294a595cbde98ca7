// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The lines of a results area's content as the writers see them.

#include <string_view>
#include <vector>

namespace hodgson {

// Split at every line break (LF, CR LF or a lone CR); the text after the last
// break is a line too, empty when the content ends with a break.
std::vector<std::string_view> content_lines(std::string_view content);

}  // namespace hodgson
