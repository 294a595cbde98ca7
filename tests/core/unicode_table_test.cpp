// SPDX-License-Identifier: GPL-3.0-or-later

// The table the core reads digits and white space from where ICU is not
// built in (the web edition): the same classes as ICU for every code point,
// so that a table reads the same in the browser as in the window.

#include "unicode_table.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>

namespace {

using hodgson::unicode_table::decimal_digit_value;
using hodgson::unicode_table::is_white_space;

int icu_digit_value(UChar32 c) {
    return u_charType(c) == U_DECIMAL_DIGIT_NUMBER ? u_charDigitValue(c) : -1;
}

TEST(UnicodeTable, AgreesWithIcuOnEveryCodePoint) {
    int white_space_differences = 0;
    int digit_differences = 0;
    for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
        const auto code_point = static_cast<char32_t>(c);
        if (is_white_space(code_point) != static_cast<bool>(u_isUWhiteSpace(c))) {
            if (++white_space_differences <= 5) ADD_FAILURE() << "white space differs at U+" << std::hex << c;
        }
        if (decimal_digit_value(code_point) != icu_digit_value(c)) {
            if (++digit_differences <= 5) ADD_FAILURE() << "digit value differs at U+" << std::hex << c;
        }
    }
    EXPECT_EQ(white_space_differences, 0);
    EXPECT_EQ(digit_differences, 0);
}

// Characters a job table holds, classified by hand from the Unicode charts.
TEST(UnicodeTable, KnownCharacters) {
    struct Case {
        char32_t c;
        bool white_space;
        int digit;
    };
    const Case cases[] = {
        {U'0', false, 0},      {U'9', false, 9},       {U'/', false, -1},     {U':', false, -1},
        {U'\u0660', false, 0}, {U'\u0669', false, 9},  {U'\u06F0', false, 0}, {U'\u06F5', false, 5},
        {U'\u06F9', false, 9}, {U'\u066B', false, -1}, {U'\uFF10', false, 0}, {U'\uFF19', false, 9},
        {U' ', true, -1},      {U'\t', true, -1},      {U'\u00A0', true, -1}, {U'\u2009', true, -1},
        {U'\u3000', true, -1}, {U'\u200B', false, -1}, {U'\u200C', false, -1}, {U'\uFEFF', false, -1},
        {U'\U0001D7CE', false, 0}, {U'\U0001D7FF', false, 9}, {U'\U0010FFFF', false, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_white_space(c.c), c.white_space) << std::hex << static_cast<unsigned>(c.c);
        EXPECT_EQ(decimal_digit_value(c.c), c.digit) << std::hex << static_cast<unsigned>(c.c);
    }
}

}  // namespace
