// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// ICU's white-space and decimal-digit classes from a table generated from ICU
// (tools/unicode_table), for builds without ICU. The core tests check the
// table against ICU for every code point.

namespace hodgson::unicode_table {

// The White_Space property, as u_isUWhiteSpace.
bool is_white_space(char32_t c);
// The digit's value for a character of general category Nd, or -1.
int decimal_digit_value(char32_t c);

}  // namespace hodgson::unicode_table
