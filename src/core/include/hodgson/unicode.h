// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// UTF-8 helpers shared by the parser, the display conversion and the readers.

#include <cstddef>
#include <string>
#include <string_view>

namespace hodgson {

inline constexpr char32_t invalid_code_point = 0xFFFFFFFF;

// Decodes the code point at `pos` and advances `pos` past it. A malformed
// sequence (overlong, surrogate, beyond U+10FFFF, truncated) consumes one byte
// and yields invalid_code_point.
char32_t next_code_point(std::string_view text, std::size_t& pos);

bool is_valid_utf8(std::string_view bytes);

// Converts UTF-16 (as Qt and ICU hand it over) to UTF-8. An unpaired surrogate
// is kept as its three-byte encoding, which is not valid UTF-8, so that
// validation rejects it instead of silently reading a replacement character.
std::string utf16_to_utf8(std::u16string_view text);
// The same, appended to `out`, for callers that keep one buffer.
void append_utf16_as_utf8(std::u16string_view text, std::string& out);

// Appends one code point (below U+110000) encoded as UTF-8.
void append_utf8(std::string& out, char32_t code_point);

// Invalid UTF-8 sequences become U+FFFD.
std::u16string utf8_to_utf16(std::string_view text);
// The same, into `out` in place of what it held, for callers that keep one buffer.
void utf8_to_utf16(std::string_view text, std::u16string& out);

}  // namespace hodgson
