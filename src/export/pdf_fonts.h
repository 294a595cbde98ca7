// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Which font of a document draws each character, with what code and width.
//
// The document's own font comes first: Helvetica for everything that
// Windows-1252 holds, or the Persian font file for every character it has.
// A character it cannot draw is drawn with an installed font that has it
// (FallbackFonts), embedded the first time it is needed; a character that no
// font has is drawn as '?' in the document's own font.

#include "fallback_fonts.h"
#include "pdf_document.h"

#include <hpdf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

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

    const DrawnChar& draw(char32_t c);

private:
    PdfFonts(PdfDocument& document, HPDF_Font primary, HPDF_FontDef primary_definition);

    std::optional<DrawnChar> in_primary(char32_t c) const;
    std::optional<DrawnChar> in_fallback(char32_t c);
    DrawnChar make(HPDF_Font font, std::string code) const;

    PdfDocument& document_;
    HPDF_Font primary_;
    HPDF_FontDef primary_definition_;  // null for Helvetica
    std::optional<FallbackFonts> fallback_;  // looked up only once a character needs it
    std::map<std::filesystem::path, TrueTypeFont> loaded_fallbacks_;
    std::unordered_map<char32_t, DrawnChar> drawn_;
};

}  // namespace hodgson::detail
