// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A sheet of practice answers as the companion's --grade-practice reads it:
// one answer a line, in the order of the questions (practice.h).

#include <string>
#include <string_view>
#include <vector>

namespace hodgson::practice {

// The answers of a sheet, one a line, lines ending in LF, CR LF or CR as in a
// table file, a byte-order mark at the start left out. A line end at the very
// end of the text starts no line of its own, so "5\n" is one answer; an empty
// line is an empty answer, which grading reads as no answer ("none" names no
// job). The bytes are kept as they are: a line need not be UTF-8.
std::vector<std::string> answer_sheet_lines(std::string_view text);

}  // namespace hodgson::practice
