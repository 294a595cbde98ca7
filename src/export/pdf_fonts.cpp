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
// Surrogates, D800 to DFFF, are within the numeric range but are halves of a pair and not
// characters, so they are refused as well: U+FFFD passes, U+D800 and U+10000 do not.
bool fits_sixteen_bits(char32_t c) { return c <= 0xFFFF && !(c >= 0xD800 && c <= 0xDFFF); }

std::string utf8_of(char32_t c) {
    std::string text;
    append_utf8(text, c);
    return text;
}

}  // namespace

// A null definition marks Helvetica, and in_primary picks its test for a drawable character by it.
PdfFonts::PdfFonts(PdfDocument& document, HPDF_Font primary, HPDF_FontDef primary_definition)
    : document_(document), primary_(primary), primary_definition_(primary_definition) {}

std::unique_ptr<PdfFonts> PdfFonts::helvetica_first(PdfDocument& document, HPDF_Font helvetica) {
    return std::unique_ptr<PdfFonts>(new PdfFonts(document, helvetica, nullptr));
}

std::unique_ptr<PdfFonts> PdfFonts::truetype_first(PdfDocument& document, TrueTypeFont font) {
    return std::unique_ptr<PdfFonts>(new PdfFonts(document, font.font, font.definition));
}

// The code is measured as one string, so it must already be in the font's encoding: a single
// Windows-1252 byte for Helvetica, UTF-8 for a TrueType font.
DrawnChar PdfFonts::make(HPDF_Font font, std::string code) const {
    DrawnChar drawn;
    drawn.width = HPDF_Font_TextWidth(font, reinterpret_cast<const HPDF_BYTE*>(code.data()),
                                      static_cast<HPDF_UINT>(code.size()))
                      .width;
    drawn.font = font;
    drawn.code = std::move(code);
    return drawn;
}

// The answer for a character is worked out once and kept, and an empty optional records that the
// font cannot draw it. The pointers handed out stay good because an unordered_map does not move
// its elements when it grows, and nothing here erases them.
const DrawnChar* PdfFonts::in_primary(char32_t c) {
    auto known = in_primary_.find(c);
    if (known == in_primary_.end()) {
        std::optional<DrawnChar> drawn;
        if (is_control(c)) {
            // drawn as '?'
        } else if (!primary_definition_) {
            if (const std::optional<char> byte = win_ansi_byte(c)) drawn = make(primary_, std::string(1, *byte));
        } else if (fits_sixteen_bits(c) && libharu::glyph_of(primary_definition_, static_cast<char16_t>(c)) != 0) {
            drawn = make(primary_, utf8_of(c));
        }
        known = in_primary_.emplace(c, std::move(drawn)).first;
    }
    return known->second ? &*known->second : nullptr;
}

// A file that fails the check, or that the writer does not accept, is kept as an empty entry so
// that it is not read again. fallback_for_ holds pointers into this map, which relies on std::map
// leaving its elements where they are.
const TrueTypeFont* PdfFonts::loaded(const std::filesystem::path& file) {
    auto known = loaded_fallbacks_.find(file);
    if (known == loaded_fallbacks_.end()) {
        std::optional<TrueTypeFont> font;
        FontFile checked = read_checked_font(file);
        if (!checked.problem) {
            auto result = document_.load_truetype(std::move(checked.bytes), std::nullopt);
            if (auto* usable = std::get_if<TrueTypeFont>(&result)) font = *usable;
        }
        known = loaded_fallbacks_.emplace(file, font).first;
    }
    return known->second ? &*known->second : nullptr;
}

// The result is kept under the exact string, null included, so a word with the same missing
// characters costs one lookup. Order counts: "ab" and "ba" are two keys and are searched
// separately.
const TrueTypeFont* PdfFonts::fallback_with(const std::u32string& chars) {
    const auto known = fallback_for_.find(chars);
    if (known != fallback_for_.end()) return known->second;
    if (!fallback_) fallback_ = FallbackFonts::installed();
    const TrueTypeFont* chosen = nullptr;
    for (const std::filesystem::path& file : fallback_->files_with(chars)) {
        const TrueTypeFont* font = loaded(file);
        if (!font) continue;
        // fontconfig and the writer read the character map each in its own
        // way; the writer's reading decides.
        bool has_all = true;
        for (const char32_t c : chars) {
            // The cast loses nothing, because draw passes on only characters that fit sixteen
            // bits.
            has_all = has_all && libharu::glyph_of(font->definition, static_cast<char16_t>(c)) != 0;
        }
        if (has_all) {
            chosen = font;
            break;
        }
    }
    fallback_for_.emplace(chars, chosen);
    return chosen;
}

// The key needs the font as well as the character, since one character can come from different
// installed fonts in different words.
const DrawnChar& PdfFonts::in_font(HPDF_Font font, char32_t c) {
    const auto key = std::make_pair(font, c);
    auto known = in_fallback_.find(key);
    if (known == in_fallback_.end()) known = in_fallback_.emplace(key, make(font, utf8_of(c))).first;
    return known->second;
}

// Each word takes two passes: the document's own font first, gathering what it lacks, then the
// installed fonts for the rest. "ab c" is handled as "ab", " " and "c". Entries start null and
// those still null at the end become '?', so the result has one usable pointer for each input
// character.
std::vector<const DrawnChar*> PdfFonts::draw(std::span<const char32_t> chars) {
    std::vector<const DrawnChar*> drawn(chars.size(), nullptr);
    std::u32string missing;
    for (std::size_t start = 0; start < chars.size();) {
        // A word runs to the next space; a space stands on its own.
        std::size_t end = start + 1;
        if (chars[start] != U' ') {
            while (end < chars.size() && chars[end] != U' ') ++end;
        }
        missing.clear();
        for (std::size_t i = start; i < end; ++i) {
            drawn[i] = in_primary(chars[i]);
            const char32_t c = chars[i];
            // A character is gathered once however often the word repeats it. Those that can never
            // be drawn are left out, or they would make the search for one font for the whole word
            // fail.
            if (!drawn[i] && !is_control(c) && fits_sixteen_bits(c) && missing.find(c) == std::u32string::npos) {
                missing += c;
            }
        }
        if (!missing.empty()) {
            const TrueTypeFont* word_font = fallback_with(missing);
            for (std::size_t i = start; i < end; ++i) {
                if (drawn[i] || missing.find(chars[i]) == std::u32string::npos) continue;
                // Without a font for the whole word, each character is looked up alone, so
                // neighbours may differ in font.
                const TrueTypeFont* font = word_font ? word_font : fallback_with(std::u32string(1, chars[i]));
                if (font) drawn[i] = &in_font(font->font, chars[i]);
            }
        }
        start = end;
    }
    for (const DrawnChar*& each : drawn) {
        if (each) continue;
        // '?' is the same single byte in Windows-1252 and in UTF-8, so this code suits either kind
        // of primary font.
        if (!question_mark_) question_mark_ = make(primary_, "?");
        each = &*question_mark_;
    }
    return drawn;
}

}  // namespace hodgson::detail
