// SPDX-License-Identifier: GPL-3.0-or-later

#include "character_classes.h"

#if HODGSON_WITH_ICU
#include <unicode/uchar.h>
#else
#include "unicode_table.h"
#endif

namespace hodgson {

#if HODGSON_WITH_ICU

// Tells white space and decimal digits apart from other characters, through ICU or a built-in
// table as HODGSON_WITH_ICU selects.
bool is_white_space(char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)); }

int decimal_digit_value(char32_t c) {
    // The category decides first, so a character outside Nd gives -1 without its value being
    // asked.
    if (u_charType(static_cast<UChar32>(c)) != U_DECIMAL_DIGIT_NUMBER) return -1;
    return u_charDigitValue(static_cast<UChar32>(c));
}

#else

bool is_white_space(char32_t c) { return unicode_table::is_white_space(c); }

int decimal_digit_value(char32_t c) { return unicode_table::decimal_digit_value(c); }

#endif

}  // namespace hodgson
