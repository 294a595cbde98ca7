// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string_view>

namespace hodgson::detail {

inline constexpr char32_t invalid_code_point = 0xFFFFFFFF;

// Decodes the code point at `pos` and advances `pos` past it. A malformed
// sequence (overlong, surrogate, beyond U+10FFFF, truncated) consumes one byte
// and yields invalid_code_point.
char32_t next_code_point(std::string_view text, std::size_t& pos);

}  // namespace hodgson::detail
