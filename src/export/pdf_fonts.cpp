// SPDX-License-Identifier: GPL-3.0-or-later

#include "pdf_fonts.h"

#include "font_file.h"
#include "hodgson/unicode.h"
#include "libharu_internals.h"
#include "win_ansi.h"

namespace hodgson::detail {
namespace {

// Control characters are never drawn; and the writer's text in a TrueType
// font is 16 bits wide, so characters beyond the Basic Multilingual Plane
// (and invalid ones) cannot be drawn with one.
bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }
bool fits_sixteen_bits(char32_t c) { return c <= 0xFFFF && !(c >= 0xD800 && c <= 0xDFFF); }

std::string utf8_of(char32_t c) {
    std::string text;
    append_utf8(text, c);
    return text;
}

}  // namespace

PdfFonts::PdfFonts(PdfDocument& document, HPDF_Font primary, HPDF_FontDef primary_definition)
    : document_(document), primary_(primary), primary_definition_(primary_definition) {}

std::unique_ptr<PdfFonts> PdfFonts::helvetica_first(PdfDocument& document, HPDF_Font helvetica) {
    return std::unique_ptr<PdfFonts>(new PdfFonts(document, helvetica, nullptr));
}

std::unique_ptr<PdfFonts> PdfFonts::truetype_first(PdfDocument& document, TrueTypeFont font) {
    return std::unique_ptr<PdfFonts>(new PdfFonts(document, font.font, font.definition));
}

DrawnChar PdfFonts::make(HPDF_Font font, std::string code) const {
    DrawnChar drawn;
    drawn.width = HPDF_Font_TextWidth(font, reinterpret_cast<const HPDF_BYTE*>(code.data()),
                                      static_cast<HPDF_UINT>(code.size()))
                      .width;
    drawn.font = font;
    drawn.code = std::move(code);
    return drawn;
}

std::optional<DrawnChar> PdfFonts::in_primary(char32_t c) const {
    if (!primary_definition_) {
        const std::optional<char> byte = win_ansi_byte(c);
        if (!byte) return std::nullopt;
        return make(primary_, std::string(1, *byte));
    }
    if (!fits_sixteen_bits(c)) return std::nullopt;
    if (libharu::glyph_of(primary_definition_, static_cast<char16_t>(c)) == 0) return std::nullopt;
    return make(primary_, utf8_of(c));
}

std::optional<DrawnChar> PdfFonts::in_fallback(char32_t c) {
    if (!fits_sixteen_bits(c)) return std::nullopt;
    if (!fallback_) fallback_.emplace();
    while (const std::optional<std::filesystem::path> file = fallback_->file_for(c)) {
        auto loaded = loaded_fallbacks_.find(*file);
        if (loaded == loaded_fallbacks_.end()) {
            FontFile checked = read_checked_font(*file);
            auto font = checked.problem ? std::variant<TrueTypeFont, std::string>(*checked.problem)
                                        : document_.load_truetype(*file, std::move(checked.bytes), std::nullopt);
            if (std::holds_alternative<std::string>(font)) {
                fallback_->refuse(*file);
                continue;
            }
            loaded = loaded_fallbacks_.emplace(*file, std::get<TrueTypeFont>(font)).first;
        }
        const TrueTypeFont& font = loaded->second;
        // fontconfig and the writer read the character map each in its own
        // way; the writer's reading decides.
        if (libharu::glyph_of(font.definition, static_cast<char16_t>(c)) == 0) return std::nullopt;
        return make(font.font, utf8_of(c));
    }
    return std::nullopt;
}

const DrawnChar& PdfFonts::draw(char32_t c) {
    const auto known = drawn_.find(c);
    if (known != drawn_.end()) return known->second;
    std::optional<DrawnChar> drawn;
    if (!is_control(c)) {
        drawn = in_primary(c);
        if (!drawn) drawn = in_fallback(c);
    }
    if (!drawn) drawn = make(primary_, "?");
    return drawn_.emplace(c, std::move(*drawn)).first->second;
}

}  // namespace hodgson::detail
