// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A check of a TrueType font file before the PDF writer is allowed to read it.
// The writer trusts the file's offsets and counts, so a truncated or damaged
// file could make it read or write out of bounds; this check reads everything
// the writer will read and accepts only what it can use safely.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace hodgson {

// Larger files are refused without being read to the end.
inline constexpr std::size_t largest_font_file = std::size_t{64} << 20;

// How many bytes at the start of a file tell a single TrueType font from a
// font collection, PostScript outlines or anything else.
inline constexpr std::size_t font_signature_size = 4;

// Empty when the first bytes of a file (font_signature_size of them, or the
// whole file when it is shorter) are those of a single TrueType font;
// otherwise what the file is instead. Lets a reader refuse a collection
// before reading it whole.
std::optional<std::string> font_signature_problem(std::string_view first_bytes);

// Empty when the bytes are a usable TrueType font: an sfnt with TrueType
// outlines whose table directory and tables lie inside the data, with the
// tables head, maxp, hhea, hmtx, loca, glyf, cmap (a Windows Unicode format 4
// subtable), name (a PostScript name) and OS/2, all of them consistent with
// each other. Otherwise the first problem found.
std::optional<std::string> truetype_font_problem(std::string_view bytes);

// Marks in `wanted` (one flag per glyph) every glyph that a marked glyph is
// built from, at any depth. `font` must be bytes that the check accepts.
void add_glyph_parts(std::string_view font, std::span<std::uint8_t> wanted);

}  // namespace hodgson
