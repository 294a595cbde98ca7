// SPDX-License-Identifier: GPL-3.0-or-later

// The lines of a sheet of practice answers, each case's lines written out by
// hand.

#include "hodgson/practice/answer_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each row pairs one sheet text, raw bytes and line ends included, with the answers it must split
// into, and the name appears only when a comparison fails. An empty string in the expected lines
// stands for a blank answer that still counts, so {""} and {} are different results: "\n" gives
// one blank answer, "" gives none.
struct SheetCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

TEST(AnswerSheet, SplitsAtEveryKindOfLineEnd) {
    const std::vector<SheetCase> cases = {
        {"empty sheet", "", {}},
        {"one answer without a line end", "5", {"5"}},
        {"a final line end starts no line", "5\n", {"5"}},
        {"an empty line is an empty answer", "1, 2\n\n3\n", {"1, 2", "", "3"}},
        {"a lone line end is one empty answer", "\n", {""}},
        {"CR LF is one line end", "1\r\n2\r\n", {"1", "2"}},
        {"CR alone ends a line", "1\r2\r\r3", {"1", "2", "", "3"}},
        {"LF CR is two line ends", "1\n\r2", {"1", "", "2"}},
        {"a byte-order mark at the start is left out", "\xEF\xBB\xBF" "4\n", {"4"}},
        {"a byte-order mark later is kept", "4\n\xEF\xBB\xBF" "5", {"4", "\xEF\xBB\xBF" "5"}},
        {"bytes that are no UTF-8 are kept", "\xFF 1\n\xC3", {"\xFF 1", "\xC3"}},
        {"Persian answers", "\u06F1\u060C \u06F2\r\n\u062F\u06CC\u0631", {"\u06F1\u060C \u06F2", "\u062F\u06CC\u0631"}},
    };
    // Whole vectors are compared, so a missing, extra or reordered line fails, and later sheets
    // still run.
    for (const SheetCase& sheet : cases) {
        EXPECT_EQ(hodgson::practice::answer_sheet_lines(sheet.text), sheet.lines) << sheet.name;
    }
}

}  // namespace
