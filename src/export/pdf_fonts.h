// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Which font of a document draws each character, with what code and width.
//
// The document's own font comes first: Helvetica for everything that
// Windows-1252 holds, or the Persian font file for every character it has.
// The characters of a word that it cannot draw are drawn with one installed
// font (FallbackFonts) that has them all, so that the letters of a word
// match; only when no font has them all does each take the first font that
// has it. An installed font is embedded the first time it is needed, and one
// that the writer finds without a glyph after all makes way for the next. A
// character that no font has is drawn as '?' in the document's own font.

#include "fallback_fonts.h"
#include "pdf_document.h"

#include <hpdf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace hodgson::detail {

struct DrawnChar {
    HPDF_Font font = nullptr;
    std::string code;    // the character in the font's encoding
    unsigned width = 0;  // in thousandths of the font size
};

class PdfFonts {
public:
    static std::unique_ptr<PdfFonts> helvetica_first(PdfDocument& document, HPDF_Font helvetica);
    static std::unique_ptr<PdfFonts> truetype_first(PdfDocument& document, TrueTypeFont font);

    // The characters of a line, in drawing order, each as it is drawn; a
    // word is a run of characters between spaces. Valid as long as the fonts.
    std::vector<const DrawnChar*> draw(std::span<const char32_t> chars);

private:
    PdfFonts(PdfDocument& document, HPDF_Font primary, HPDF_FontDef primary_definition);

    // Null when the document's own font has no glyph for the character.
    const DrawnChar* in_primary(char32_t c);
    // The installed font with a glyph for every one of the characters, null
    // when there is none.
    const TrueTypeFont* fallback_with(const std::u32string& chars);
    const TrueTypeFont* loaded(const std::filesystem::path& file);
    const DrawnChar& in_font(HPDF_Font font, char32_t c);
    DrawnChar make(HPDF_Font font, std::string code) const;

    PdfDocument& document_;
    HPDF_Font primary_;
    HPDF_FontDef primary_definition_;  // null for Helvetica
    std::shared_ptr<const FallbackFonts> fallback_;  // looked up only once a character needs it
    std::map<std::filesystem::path, std::optional<TrueTypeFont>> loaded_fallbacks_;  // nothing: unusable
    std::unordered_map<std::u32string, const TrueTypeFont*> fallback_for_;
    std::unordered_map<char32_t, std::optional<DrawnChar>> in_primary_;
    std::map<std::pair<HPDF_Font, char32_t>, DrawnChar> in_fallback_;
    std::optional<DrawnChar> question_mark_;
};

}  // namespace hodgson::detail
