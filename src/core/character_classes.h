// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The character classes a job table is read with: ICU's where the build has
// ICU, otherwise the same classes from a table generated from ICU
// (unicode_table.h).

namespace hodgson {

// The White_Space property.
bool is_white_space(char32_t c);
// The digit's value for a character of general category Nd, or -1.
int decimal_digit_value(char32_t c);

}  // namespace hodgson
