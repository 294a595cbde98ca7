// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Every use of the PDF writer beyond its public interface, in one place.
//
// Checked against libharu 2.3.0 (Debian 12's libhpdf-2.3.0 and libhpdf-dev):
// these functions read and write the writer's own structures (hpdf_doc.h,
// hpdf_fontdef.h, hpdf_objects.h), whose layout belongs to that version. Each
// says why the public interface does not suffice. Before another libharu
// version is used, every function here must be checked against its sources.

#include <hpdf.h>

#include <span>
#include <string>
#include <string_view>

namespace hodgson::detail::libharu {

// Whether a loaded font definition is a TrueType font (the public interface
// does not tell the kinds apart).
bool is_truetype(HPDF_FontDef definition);

// The writer finds loaded fonts by their PostScript name and offers no way to
// register one under a name of our choosing ("Vazir"), so the definition's
// name is set directly.
void rename(HPDF_FontDef definition, std::string_view name);

// Which glyphs of a TrueType font the writer will embed, one flag each (1 to
// embed). The writer flags the glyphs it draws and follows composite glyphs
// only one level deep, which loses the parts of deeper composites (several
// Arabic letters are built that way); the flags are not reachable otherwise.
std::span<HPDF_BYTE> glyph_flags(HPDF_FontDef definition);

// The glyph of a character of the Basic Multilingual Plane, 0 when the font
// has none. The lookup exists in the writer but only in an internal header.
unsigned glyph_of(HPDF_FontDef definition, char16_t c);

// The writer gives a TrueType font a ToUnicode map that PDF readers cannot
// parse (a character-to-glyph map) and has no call to replace it; `map` is
// written into a new stream that takes its place.
bool replace_unicode_map(HPDF_Doc document, HPDF_Font font, const std::string& map);

}  // namespace hodgson::detail::libharu
