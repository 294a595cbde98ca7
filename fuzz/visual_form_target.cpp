// SPDX-License-Identifier: GPL-3.0-or-later

// The display conversion: arbitrary UTF-8, and arbitrary UTF-16 (lone
// surrogates included) converted to UTF-8 as the window hands text over.

#include "support.h"

#include "hodgson/unicode.h"
#include "hodgson/visual_form.h"

#include <algorithm>
#include <string>

namespace hodgson::fuzz {
namespace {

using detail::expect;
using detail::printable;

// Tests the display conversion against properties that must hold for whatever bytes the fuzzer
// supplies. One input is used twice: visual_form first hands the raw bytes to check_visual_form,
// then pairs them into UTF-16 units, converts those to UTF-8 and runs the same checks on the
// result. In between it tests the UTF-16 conversion itself, where has_lone_surrogate decides which
// outcome is required. A broken property is reported through expect, with the text in printable
// form.
bool is_ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A high surrogate is paired only if a low one follows directly: D800 DC00 gives false, DC00 D800
// gives true at its first unit.
bool has_lone_surrogate(std::u16string_view units) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
                // Skips the low half as well, or the test below would count it as unpaired.
                ++i;
                continue;
            }
            return true;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) return true;
    }
    return false;
}

void check_visual_form(std::string_view text) {
    const std::string visual = detail::checked_visual_form(text);
    const std::string shown = printable(text);

    // Line breaks keep their place: the same LF and CR bytes, and every line
    // converted on its own gives the same result as the whole text.
    expect(std::count(visual.begin(), visual.end(), '\n') == std::count(text.begin(), text.end(), '\n') &&
               std::count(visual.begin(), visual.end(), '\r') == std::count(text.begin(), text.end(), '\r'),
           "visual_form changes the line breaks of " + shown);
    std::string by_lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
        by_lines += detail::checked_visual_form(text.substr(start, end - start));
        by_lines += '\n';
        start = end + 1;
    }
    // What follows the last LF, possibly nothing: a text ending in LF has an empty last line.
    by_lines += detail::checked_visual_form(text.substr(start));
    expect(by_lines == visual, "visual_form of the whole text differs from visual_form line by line for " + shown);

    // ASCII holds no right-to-left character and no Arabic letter.
    if (is_ascii(text)) expect(visual == text, "visual_form changes ASCII text " + shown);
    if (is_valid_utf8(text)) expect(is_valid_utf8(visual), "visual_form makes valid UTF-8 invalid: " + shown);

    for (std::size_t line_start = 0; line_start <= visual.size();) {
        // On the last line find returns npos, which min turns into the size; line_start then lands
        // one past it and ends the loop.
        const std::size_t end = std::min(visual.find('\n', line_start), visual.size());
        static_cast<void>(is_in_visual_form(std::string_view(visual).substr(line_start, end - line_start)));
        line_start = end + 1;
    }
}

}  // namespace

void visual_form(Input data) {
    check_visual_form(detail::as_text(data));

    std::u16string units;
    units.reserve(data.size() / 2);
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
        // Low byte first: 00 D8 makes D800. An odd last byte is left out.
        units += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    }
    const std::string utf8 = utf16_to_utf8(units);
    const bool lone = has_lone_surrogate(units);
    // Required both ways: a lone surrogate must show up as invalid UTF-8, and paired units must
    // give valid UTF-8.
    expect(is_valid_utf8(utf8) == !lone,
           std::string("utf16_to_utf8 ") + (lone ? "hides an unpaired surrogate" : "makes invalid UTF-8") +
               " in " + printable(utf8));
    if (!lone) expect(utf8_to_utf16(utf8) == units, "UTF-16 does not survive UTF-8 and back: " + printable(utf8));
    check_visual_form(utf8);
}

}  // namespace hodgson::fuzz
