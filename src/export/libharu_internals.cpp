// SPDX-License-Identifier: GPL-3.0-or-later

#include "libharu_internals.h"

#include <hpdf_fontdef.h>

#include <cstdio>

namespace hodgson::detail::libharu {

bool is_truetype(HPDF_FontDef definition) { return definition && definition->type == HPDF_FONTDEF_TYPE_TRUETYPE; }

void rename(HPDF_FontDef definition, std::string_view name) {
    std::snprintf(definition->base_font, sizeof definition->base_font, "%.*s", static_cast<int>(name.size()),
                  name.data());
}

std::span<HPDF_BYTE> glyph_flags(HPDF_FontDef definition) {
    auto* attributes = static_cast<HPDF_TTFontDefAttr>(definition->attr);
    if (!attributes || !attributes->glyph_tbl.flgs) return {};
    return {attributes->glyph_tbl.flgs, attributes->num_glyphs};
}

unsigned glyph_of(HPDF_FontDef definition, char16_t c) { return HPDF_TTFontDef_GetGlyphid(definition, c); }

bool replace_unicode_map(HPDF_Doc document, HPDF_Font font, const std::string& map) {
    HPDF_Dict stream = HPDF_DictStream_New(document->mmgr, document->xref);
    if (!stream) return false;
    if (document->compression_mode & HPDF_COMP_TEXT) stream->filter = HPDF_STREAM_FILTER_FLATE_DECODE;
    return HPDF_Stream_WriteStr(stream->stream, map.c_str()) == HPDF_OK &&
           HPDF_Dict_Add(font, "ToUnicode", stream) == HPDF_OK;
}

}  // namespace hodgson::detail::libharu
