// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/visual_form.h"

#include "digit_run_patterns.h"
#include "hodgson/unicode.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/ushape.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace hodgson {
namespace {

bool is_presentation_form(char32_t c) {
    return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

bool is_unshaped_arabic_letter(char32_t c) {
    if (is_presentation_form(c) || !u_isalpha(static_cast<UChar32>(c))) return false;
    UErrorCode status = U_ZERO_ERROR;
    return uscript_getScript(static_cast<UChar32>(c), &status) == USCRIPT_ARABIC && U_SUCCESS(status);
}

bool moves_in_reordering(char32_t c) {
    switch (u_charDirection(static_cast<UChar32>(c))) {
    case U_RIGHT_TO_LEFT:
    case U_RIGHT_TO_LEFT_ARABIC:
    case U_ARABIC_NUMBER:
    case U_RIGHT_TO_LEFT_EMBEDDING:
    case U_RIGHT_TO_LEFT_OVERRIDE:
    case U_RIGHT_TO_LEFT_ISOLATE:
    case U_FIRST_STRONG_ISOLATE:
        return true;
    default:
        return false;
    }
}

// Whether the paragraph holds anything that shaping or reordering could change.
// No ASCII character is right-to-left or Arabic, so only the others are read.
bool needs_conversion(std::string_view paragraph) {
    for (std::size_t pos = 0; pos < paragraph.size();) {
        if (static_cast<unsigned char>(paragraph[pos]) < 0x80) {
            ++pos;
            continue;
        }
        const char32_t c = next_code_point(paragraph, pos);
        if (c == invalid_code_point) continue;
        if (moves_in_reordering(c) || is_unshaped_arabic_letter(c)) return true;
    }
    return false;
}

struct BidiCloser {
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};
using BidiPointer = std::unique_ptr<UBiDi, BidiCloser>;

void check(UErrorCode status, const char* step) {
    if (U_FAILURE(status)) throw std::runtime_error(std::string(step) + ": " + u_errorName(status));
}

int32_t length_of(const std::u16string& text) { return static_cast<int32_t>(text.size()); }

// Shaping changes only Arabic-script characters that are not yet presentation
// forms, all of them between U+0600 and U+08FF. The punctuation and digits
// there that a Persian text uses are not shaped either, and text that holds
// nothing else from that range (display text, such as a Persian trace shown
// in visual form) needs no shaping.
bool may_change_in_shaping(char32_t c) {
    if (c < 0x0600 || c > 0x08FF) return false;
    switch (c) {
    case 0x060C:  // comma
    case 0x061B:  // semicolon
    case 0x061F:  // question mark
    case 0x066A:  // percent sign
    case 0x066B:  // decimal separator
    case 0x066C:  // thousands separator
    case 0x06D4:  // full stop
        return false;
    default:
        return !((c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9));
    }
}

bool may_change_in_shaping(std::u16string_view text) {
    return std::any_of(text.begin(), text.end(), [](char16_t unit) { return may_change_in_shaping(unit); });
}

// Letters become presentation forms; characters that already are
// presentation forms are not letters and pass through, so converting display
// text again only reorders it. Shaping then never makes text longer (ligatures
// only shrink it), and the buffer of the input's size always suffices.
void shape_into(const std::u16string& text, std::u16string& shaped) {
    constexpr uint32_t options = U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL |
                                 U_SHAPE_LENGTH_GROW_SHRINK | U_SHAPE_PRESERVE_PRESENTATION;
    shaped.resize(text.size() + 16);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t written =
        u_shapeArabic(text.data(), length_of(text), shaped.data(), length_of(shaped), options, &status);
    check(status, "Arabic shaping");
    shaped.resize(static_cast<std::size_t>(written));
}

// Breaks a line inside a paragraph without ending it: the paragraph keeps
// its direction, but the reordering is done line by line.
bool is_line_separator(char16_t c) { return c == 0x000B || c == 0x000C || c == 0x2028; }

// Mirroring keeps brackets facing the right way inside right-to-left runs.
// It changes no length, so the text's length is all the room it needs.
void append_reordered(UBiDi* bidi, int32_t length, std::u16string& out) {
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(length));
    UErrorCode status = U_ZERO_ERROR;
    int32_t written = ubidi_writeReordered(bidi, out.data() + start, length, UBIDI_DO_MIRRORING, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.resize(start + static_cast<std::size_t>(written));
        status = U_ZERO_ERROR;
        written = ubidi_writeReordered(bidi, out.data() + start, written, UBIDI_DO_MIRRORING, &status);
    }
    check(status, "bidirectional reordering");
    out.resize(start + static_cast<std::size_t>(written));
}

// Paragraph separators are LF, CR, U+001C to U+001E, NEL (C2 85) and U+2029
// (E2 80 A9): a look at one byte skips every other character.
constexpr auto may_start_separator = [] {
    std::array<bool, 256> table{};
    for (const std::size_t lead : {0x0Au, 0x0Du, 0x1Cu, 0x1Du, 0x1Eu, 0xC2u, 0xE2u}) table[lead] = true;
    return table;
}();

// Length in bytes of the paragraph separator at pos (CR LF counts as one), or 0.
std::size_t separator_length(std::string_view text, std::size_t pos) {
    if (text[pos] == '\r') return pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
    std::size_t next = pos;
    const char32_t c = next_code_point(text, next);
    if (c == invalid_code_point) return 0;
    return u_charDirection(static_cast<UChar32>(c)) == U_BLOCK_SEPARATOR ? next - pos : 0;
}

}  // namespace

struct VisualFormConverter::State {
    BidiPointer paragraph;
    BidiPointer line;
    std::u16string logical;
    std::u16string shaped;
    std::u16string visual;
    detail::DigitRunPatterns patterns;
    std::vector<std::size_t> run_places;

    void convert(std::string_view utf8_paragraph, std::string& out) {
        if (!paragraph) {
            paragraph.reset(ubidi_open());
            line.reset(ubidi_open());
            if (!paragraph || !line) throw std::bad_alloc();
        }
        if (patterns.read(utf8_paragraph)) {
            if (patterns.append_known(out)) return;
            if (patterns.met_before() && learn_pattern() && patterns.append_known(out)) return;
        }
        utf8_to_utf16(utf8_paragraph, logical);
        if (may_change_in_shaping(logical)) {
            shape_into(logical, shaped);
            reorder(shaped);
        } else {
            reorder(logical);
        }
        append_utf16_as_utf8(visual, out);
    }

    // Converts the pattern of the paragraph read last and finds where its
    // digit runs land. Digits are not joined to letters, so a run of any
    // length leaves the same shapes around it, and shaping leaves the digits
    // alone. A paragraph broken into lines is reordered line by line, and is
    // left to the usual way.
    bool learn_pattern() {
        utf8_to_utf16(patterns.pattern(), logical);
        if (std::any_of(logical.begin(), logical.end(), is_line_separator)) return false;
        const bool shaping = may_change_in_shaping(logical);
        if (shaping) shape_into(logical, shaped);
        const std::u16string& text = shaping ? shaped : logical;
        reorder(text);
        run_places.clear();
        for (std::size_t unit = 0; unit < text.size(); ++unit) {
            if (text[unit] != u'0') continue;
            UErrorCode status = U_ZERO_ERROR;
            const int32_t place = ubidi_getVisualIndex(paragraph.get(), static_cast<int32_t>(unit), &status);
            if (U_FAILURE(status) || place < 0) return false;
            run_places.push_back(static_cast<std::size_t>(place));
        }
        return patterns.remember(visual, run_places);
    }

    void reorder(const std::u16string& text) {
        UErrorCode status = U_ZERO_ERROR;
        // Default LTR: a paragraph without strong letters reads left to right.
        ubidi_setPara(paragraph.get(), text.data(), length_of(text), UBIDI_DEFAULT_LTR, nullptr, &status);
        check(status, "bidirectional reordering");
        visual.clear();
        if (std::none_of(text.begin(), text.end(), is_line_separator)) {
            append_reordered(paragraph.get(), length_of(text), visual);
            return;
        }
        std::size_t start = 0;
        for (std::size_t pos = 0; pos <= text.size(); ++pos) {
            const bool at_end = pos == text.size();
            if (!at_end && !is_line_separator(text[pos])) continue;
            if (pos > start) {
                ubidi_setLine(paragraph.get(), static_cast<int32_t>(start), static_cast<int32_t>(pos), line.get(),
                              &status);
                check(status, "bidirectional reordering");
                append_reordered(line.get(), static_cast<int32_t>(pos - start), visual);
            }
            if (!at_end) visual += text[pos];
            start = pos + 1;
        }
    }
};

VisualFormConverter::VisualFormConverter() : state_(std::make_unique<State>()) {}
VisualFormConverter::~VisualFormConverter() = default;

void VisualFormConverter::append(std::string_view utf8, std::string& out) {
    out.reserve(out.size() + utf8.size());
    std::size_t start = 0;
    std::size_t pos = 0;
    const auto flush_paragraph = [&](std::size_t end) {
        const std::string_view paragraph = utf8.substr(start, end - start);
        if (needs_conversion(paragraph)) {
            state_->convert(paragraph, out);
        } else {
            out += paragraph;
        }
    };

    while (pos < utf8.size()) {
        const std::size_t length =
            may_start_separator[static_cast<unsigned char>(utf8[pos])] ? separator_length(utf8, pos) : 0;
        if (length == 0) {
            ++pos;
            continue;
        }
        flush_paragraph(pos);
        out += utf8.substr(pos, length);
        pos += length;
        start = pos;
    }
    flush_paragraph(utf8.size());
}

std::string visual_form(std::string_view utf8) {
    std::string out;
    VisualFormConverter().append(utf8, out);
    return out;
}

bool is_in_visual_form(std::string_view utf8_line) {
    bool has_presentation_form = false;
    for (std::size_t pos = 0; pos < utf8_line.size();) {
        const char32_t c = next_code_point(utf8_line, pos);
        if (c == invalid_code_point) continue;
        if (is_unshaped_arabic_letter(c)) return false;
        has_presentation_form = has_presentation_form || is_presentation_form(c);
    }
    return has_presentation_form;
}

}  // namespace hodgson
