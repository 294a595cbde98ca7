// SPDX-License-Identifier: GPL-3.0-or-later

// The reading order of a display-form line, declared with the other
// assistive texts; apart from them because it needs ICU, which a build
// without the display form (the web edition) leaves out.

#include "hodgson/assistive_text.h"

#include "hodgson/unicode.h"
#include "hodgson/visual_form.h"

#include <unicode/normalizer2.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>
#include <new>
#include <stdexcept>

namespace hodgson {
namespace {

bool is_presentation_form(char16_t c) { return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF); }

bool is_right_to_left(char16_t c) {
    const UCharDirection direction = u_charDirection(c);
    return direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC;
}

// The letters a presentation form shows. NFKC rather than NFKD: a letter
// that carries a hamza is one letter in the text it was shaped from.
// Presentation forms are all in the Basic Multilingual Plane, so a code
// unit is a whole character.
void append_letters(char16_t c, std::u16string& out) {
    if (!is_presentation_form(c)) {
        out += c;
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("NFKC: ") + u_errorName(status));
    const icu::UnicodeString letters = nfkc->normalize(icu::UnicodeString(static_cast<UChar>(c)), status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("NFKC: ") + u_errorName(status));
    out.append(reinterpret_cast<const char16_t*>(letters.getBuffer()), static_cast<std::size_t>(letters.length()));
}

std::size_t letters_length(char16_t c) {
    if (!is_presentation_form(c)) return 1;
    std::u16string letters;
    append_letters(c, letters);
    return letters.size();
}

constexpr char16_t right_to_left_mark = 0x200F;

enum class Undoing { run_again, numbers_as_latin, like_direct };

struct BidiCloser {
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

// The display line in logical order, as a right-to-left paragraph: the
// algorithm run again on it (a leading right-to-left mark fixes the
// paragraph's direction, and ends up last), or ICU's inverse algorithm.
std::u16string reordered_back(std::u16string_view shown, Undoing undoing) {
    if (undoing == Undoing::run_again) {
        std::u16string marked;
        marked.reserve(shown.size() + 1);
        marked += right_to_left_mark;
        marked += shown;
        std::u16string reordered = utf8_to_utf16(visual_form(utf16_to_utf8(marked)));
        if (!reordered.empty() && reordered.back() == right_to_left_mark) reordered.pop_back();
        return reordered;
    }
    const std::unique_ptr<UBiDi, BidiCloser> bidi(ubidi_open());
    if (!bidi) throw std::bad_alloc();
    ubidi_setReorderingMode(bidi.get(), undoing == Undoing::numbers_as_latin ? UBIDI_REORDER_INVERSE_NUMBERS_AS_L
                                                                             : UBIDI_REORDER_INVERSE_LIKE_DIRECT);
    UErrorCode status = U_ZERO_ERROR;
    const auto length = static_cast<int32_t>(shown.size());
    ubidi_setPara(bidi.get(), reinterpret_cast<const UChar*>(shown.data()), length, 1, nullptr, &status);
    std::u16string out(shown.size() + 8, u'\0');
    const int32_t written = ubidi_writeReordered(bidi.get(), reinterpret_cast<UChar*>(out.data()),
                                                 static_cast<int32_t>(out.size()), UBIDI_DO_MIRRORING, &status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("inverse bidirectional reordering: ") + u_errorName(status));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

}  // namespace

std::u16string reading_order(std::u16string_view display_line) {
    bool right_to_left = false;
    for (const char16_t c : display_line) right_to_left = right_to_left || is_right_to_left(c);
    if (!right_to_left) return std::u16string(display_line);
    const std::string shown = utf16_to_utf8(display_line);
    // The bidirectional algorithm cannot simply be run backwards: numbers
    // after a Latin word read left to right with it, after a Persian word on
    // their own. Each way of undoing it is tried, and the first whose result
    // visual_form turns back into exactly the line shown is the line read
    // (presentation forms are right-to-left letters like the letters they
    // show, so they are reordered as those were).
    std::u16string read;
    for (const Undoing undoing : {Undoing::run_again, Undoing::numbers_as_latin, Undoing::like_direct}) {
        std::u16string candidate = reordered_back(display_line, undoing);
        if (visual_form(utf16_to_utf8(candidate)) == shown) {
            read = std::move(candidate);
            break;
        }
        if (undoing == Undoing::run_again) read = std::move(candidate);  // when none does
    }
    std::u16string letters;
    letters.reserve(read.size() + 8);
    for (const char16_t c : read) append_letters(c, letters);
    return letters;
}

std::size_t reading_order_length(std::u16string_view display_line) {
    std::size_t length = 0;
    for (const char16_t c : display_line) length += letters_length(c);
    return length;
}

}  // namespace hodgson
