// SPDX-License-Identifier: GPL-3.0-or-later

#include "text_direction.h"

#include "hodgson/unicode.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>

namespace hodgson::detail {

// Lets the first strong character decide in both orders: ICU finds it in logical text converted to
// UTF-16, where its neutral answer counts as left to right, and a scan from the end finds it in
// visual text.
bool reads_right_to_left(std::string_view logical_line) {
    const std::u16string text = utf8_to_utf16(logical_line);
    return ubidi_getBaseDirection(text.data(), static_cast<int32_t>(text.size())) == UBIDI_RTL;
}

bool visual_line_reads_right_to_left(const std::vector<char32_t>& visual_line) {
    for (auto it = visual_line.rbegin(); it != visual_line.rend(); ++it) {
        if (*it == invalid_code_point) continue;
        switch (u_charDirection(static_cast<UChar32>(*it))) {
        case U_RIGHT_TO_LEFT:
        case U_RIGHT_TO_LEFT_ARABIC:
            return true;
        case U_LEFT_TO_RIGHT:
            return false;
        // Digits, spaces and punctuation are not strong, and this break leaves only the switch:
        // with "12." at the right-hand end, the letter before it decides.
        default:
            break;
        }
    }
    return false;
}

}  // namespace hodgson::detail
