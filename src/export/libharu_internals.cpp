// SPDX-License-Identifier: GPL-3.0-or-later

#include "libharu_internals.h"

#include <hpdf_fontdef.h>
#include <hpdf_streams.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace hodgson::detail::libharu {
namespace {

// Loads TrueType fonts into a libharu document from bytes in memory and reaches into the library's
// own structures to adjust them afterwards. load_truetype wraps a FontBytes in a callback stream,
// and the four callbacks find it again through the stream's attr, sharing its read position. The
// stream keeps only the address, so the FontBytes must stay in place as long as the document may
// read the font. The other functions work on the loaded definition or on a font made from it.
FontBytes& source_of(HPDF_Stream stream) { return *static_cast<FontBytes*>(stream->attr); }

// As the writer's file reader does: a short read fills the rest with zeros and
// says the end is reached.
HPDF_STATUS read_font(HPDF_Stream stream, HPDF_BYTE* out, HPDF_UINT* size) {
    FontBytes& font = source_of(stream);
    // Clamping the position keeps the subtraction from wrapping. With 10 bytes, position 8 and 4
    // wanted, 2 are copied, 2 zeros follow, *size becomes 2 and the end is reported; a read that
    // ends exactly at the last byte still returns HPDF_OK.
    const std::size_t left = font.bytes.size() - std::min(font.position, font.bytes.size());
    const std::size_t count = std::min<std::size_t>(*size, left);
    std::memcpy(out, font.bytes.data() + font.position, count);
    font.position += count;
    if (count == *size) return HPDF_OK;
    std::memset(out + count, 0, *size - count);
    *size = static_cast<HPDF_UINT>(count);
    return HPDF_STREAM_EOF;
}

// Works out the target in a wider signed type, so a negative offset cannot wrap: 100 bytes,
// HPDF_SEEK_END and -4 give 96. The position just past the last byte is allowed; a refused seek
// leaves the position unchanged.
HPDF_STATUS seek_font(HPDF_Stream stream, HPDF_INT offset, HPDF_WhenceMode mode) {
    FontBytes& font = source_of(stream);
    long long base = 0;
    if (mode == HPDF_SEEK_CUR) base = static_cast<long long>(font.position);
    if (mode == HPDF_SEEK_END) base = static_cast<long long>(font.bytes.size());
    const long long target = base + offset;
    if (target < 0 || target > static_cast<long long>(font.bytes.size())) {
        return HPDF_SetError(stream->error, HPDF_FILE_IO_ERROR, 0);
    }
    font.position = static_cast<std::size_t>(target);
    return HPDF_OK;
}

// Font files that pass the check are far smaller than 2 GiB.
HPDF_INT32 tell_font(HPDF_Stream stream) { return static_cast<HPDF_INT32>(source_of(stream).position); }
HPDF_UINT32 font_size(HPDF_Stream stream) { return static_cast<HPDF_UINT32>(source_of(stream).bytes.size()); }

// The next tag of the six capital letters that prefix the names of embedded
// subsets, as the writer counts them (AAAAAA, AAAAAB, ...).
void next_subset_tag(HPDF_Doc document) {
    HPDF_BYTE* tag = document->ttfont_tag;
    // A zero first byte means the document has no tag yet.
    if (tag[0] == 0) {
        std::memcpy(tag, "HPDFAA", 6);
        return;
    }
    // Counts up from the last letter and carries to the left: HPDFAZ becomes HPDFBA.
    for (int i = 5; i >= 0; --i) {
        tag[i] = static_cast<HPDF_BYTE>(tag[i] + 1);
        if (tag[i] <= 'Z') return;
        tag[i] = 'A';
    }
}

// HPDF_CheckError calls the document's error handler, which may throw, so callers free what they
// own before coming here.
const char* failed(HPDF_Doc document) {
    HPDF_CheckError(&document->error);
    return nullptr;
}

}  // namespace

// Returns the name buffer inside the definition, which the document owns on success, so a later
// rename shows through the same pointer. Returns null on failure.
const char* load_truetype(HPDF_Doc document, FontBytes& font) {
    font.position = 0;
    HPDF_Stream stream =
        HPDF_CallbackReader_New(document->mmgr, read_font, seek_font, tell_font, font_size, &font);
    if (!stream) return failed(document);
    // The definition owns the stream from here on, also when loading fails.
    HPDF_FontDef definition = HPDF_TTFontDef_Load(document->mmgr, stream, HPDF_TRUE);
    if (!definition) return failed(document);
    if (HPDF_Doc_FindFontDef(document, definition->base_font)) {
        HPDF_FontDef_Free(definition);
        HPDF_SetError(&document->error, HPDF_FONT_EXISTS, 0);
        return failed(document);
    }
    // Until the list accepts the definition, it has no other owner and must be freed here.
    if (HPDF_List_Add(document->fontdef_list, definition) != HPDF_OK) {
        HPDF_FontDef_Free(definition);
        return failed(document);
    }
    next_subset_tag(document);
    HPDF_TTFontDef_SetTagName(definition, reinterpret_cast<char*>(document->ttfont_tag));
    return definition->base_font;
}

bool is_truetype(HPDF_FontDef definition) { return definition && definition->type == HPDF_FONTDEF_TYPE_TRUETYPE; }

// The precision bounds the read, since a string_view need not end in a zero; a name too long for
// the buffer is cut and still terminated.
void rename(HPDF_FontDef definition, std::string_view name) {
    std::snprintf(definition->base_font, sizeof definition->base_font, "%.*s", static_cast<int>(name.size()),
                  name.data());
}

// Only for definitions that is_truetype accepts, because attr is cast unchecked. Writing through
// the span changes the writer's own flags, one per glyph.
std::span<HPDF_BYTE> glyph_flags(HPDF_FontDef definition) {
    auto* attributes = static_cast<HPDF_TTFontDefAttr>(definition->attr);
    if (!attributes || !attributes->glyph_tbl.flgs) return {};
    return {attributes->glyph_tbl.flgs, attributes->num_glyphs};
}

unsigned glyph_of(HPDF_FontDef definition, char16_t c) { return HPDF_TTFontDef_GetGlyphid(definition, c); }

// The new stream is registered in the document's xref, which owns it, so the failure paths free
// nothing.
bool replace_unicode_map(HPDF_Doc document, HPDF_Font font, const std::string& map) {
    HPDF_Dict stream = HPDF_DictStream_New(document->mmgr, document->xref);
    if (!stream) return false;
    if (document->compression_mode & HPDF_COMP_TEXT) stream->filter = HPDF_STREAM_FILTER_FLATE_DECODE;
    return HPDF_Stream_WriteStr(stream->stream, map.c_str()) == HPDF_OK &&
           HPDF_Dict_Add(font, "ToUnicode", stream) == HPDF_OK;
}

}  // namespace hodgson::detail::libharu
