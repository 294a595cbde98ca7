// SPDX-License-Identifier: GPL-3.0-or-later

// Wrapping one line into rows: where rows break and in which order they come.

#include "line_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using hodgson::detail::Span;

// Every character is 1 wide; rows are returned as the text they hold.
std::vector<std::string> wrap(std::string_view text, unsigned long long limit, bool from_right) {
    const std::vector<unsigned> widths(text.size(), 1);
    std::vector<bool> spaces;
    for (const char c : text) spaces.push_back(c == ' ');
    std::vector<std::string> rows;
    for (const Span& span : hodgson::detail::wrap_line(widths, spaces, limit, from_right)) {
        rows.emplace_back(text.substr(span.begin, span.end - span.begin));
    }
    return rows;
}

struct WrapCase {
    const char* name;
    std::string text;
    unsigned long long limit;
    bool from_right;
    std::vector<std::string> rows;
};

// Tests are named by the case; gtest prints the case by its name too.
void PrintTo(const WrapCase& value, std::ostream* out) { *out << value.name; }

class WrapLine : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapLine, BreaksWhereExpected) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(wrap(c.text, c.limit, c.from_right), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrapLine,
    testing::Values(
        WrapCase{"FitsExactly", "abc def", 7, false, {"abc def"}},
        WrapCase{"BreaksAtTheLastSpaceThatFits", "aa bb cc dd", 6, false, {"aa bb", "cc dd"}},
        WrapCase{"SpaceRightAfterTheRowIsUsed", "abc def", 3, false, {"abc", "def"}},
        WrapCase{"OnlyTheBreakingSpaceGoes", "ab  cd", 3, false, {"ab ", "cd"}},
        WrapCase{"WordTooWideIsCut", "abcdefgh", 3, false, {"abc", "def", "gh"}},
        WrapCase{"WideWordAfterShortOne", "a bcdefg", 3, false, {"a", "bcd", "efg"}},
        WrapCase{"LeadingSpaceIsNoBreak", " abcd", 3, false, {" ab", "cd"}},
        WrapCase{"FromTheRightEnd", "aa bb cc dd", 6, true, {"cc dd", "aa bb"}},
        WrapCase{"FromTheRightUnevenRows", "a bb ccc dddd", 8, true, {"ccc dddd", "a bb"}},
        WrapCase{"WordTooWideFromTheRight", "abcdefgh", 3, true, {"fgh", "cde", "ab"}},
        WrapCase{"LimitBelowOneCharacterStillProgresses", "abc", 0, false, {"a", "b", "c"}}),
    [](const testing::TestParamInfo<WrapCase>& case_info) { return case_info.param.name; });

TEST(WrapLine, WidthsDecideNotCharacterCounts) {
    // Five characters, the middle one a space of width 1, the others 2 wide:
    // the first two and the space fill 5, so the row breaks at the space.
    const std::vector<unsigned> widths{2, 2, 1, 2, 2};
    const std::vector<bool> spaces{false, false, true, false, false};
    EXPECT_EQ(hodgson::detail::wrap_line(widths, spaces, 5, false), (std::vector<Span>{{0, 2}, {3, 5}}));
    // A wide first character: [1, 5] is 6 and does not fit in 5.
    EXPECT_EQ(hodgson::detail::wrap_line(std::vector<unsigned>{1, 5, 1}, {false, false, false}, 5, false),
              (std::vector<Span>{{0, 1}, {1, 2}, {2, 3}}));
}

}  // namespace
