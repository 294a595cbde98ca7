// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Text the user typed (an answer, an exercise code) made fit to be quoted in
// a message or a JSON string, which must be UTF-8 whatever was typed.

#include <string>
#include <string_view>

namespace hodgson::cli {

// The text with U+FFFD in place of each invalid sequence, taken as the
// longest start of a well-formed sequence (the Unicode standard's "maximal
// subpart", as ICU and web browsers replace): "\xE2\x82" is one U+FFFD,
// "\xFF\xFF" two. Valid UTF-8 comes back unchanged.
inline std::string with_replacement_characters(std::string_view text) {
    constexpr std::string_view replacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The range of the second byte, which alone depends on the lead;
        // every later byte is 80..BF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        std::size_t length = 0;
        if (lead < 0x80) {
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;   // no overlong forms
            if (lead == 0xED) high = 0x9F;  // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;   // no overlong forms
            if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
        }
        if (length == 0) {
            out += replacement;
            ++i;
            continue;
        }
        std::size_t taken = 1;
        while (taken < length && i + taken < text.size()) {
            const auto byte = static_cast<unsigned char>(text[i + taken]);
            if (byte < (taken == 1 ? low : 0x80) || byte > (taken == 1 ? high : 0xBF)) break;
            ++taken;
        }
        if (taken == length) {
            out += text.substr(i, length);
        } else {
            out += replacement;
        }
        i += taken;
    }
    return out;
}

}  // namespace hodgson::cli
