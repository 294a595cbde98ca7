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

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace hodgson::detail::libharu {

// The bytes of a font file that passed the TrueType check, as the writer
// reads them: from the load on until the document is saved, since it embeds
// the font only then. They must stay at their address until the document is
// freed.
struct FontBytes {
    std::string bytes;
    std::size_t position = 0;  // where the writer reads next
};

// The writer loads a TrueType font only by its path (HPDF_LoadTTFontFromFile):
// it opens the file again after the check and keeps reading it until the
// document is saved, so a file replaced or changed in between would reach it
// unchecked. This loads the font from the checked bytes instead, through the
// writer's own stream of callbacks, with the steps that HPDF_LoadTTFontFromFile
// takes for a file (hpdf_doc.c, LoadTTFontFromStream), none of which is public.
// Gives the font's name as the writer knows it, or null after an error, which
// is reported to the document's error handler.
const char* load_truetype(HPDF_Doc document, FontBytes& font);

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
