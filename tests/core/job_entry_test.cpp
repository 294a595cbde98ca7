// SPDX-License-Identifier: GPL-3.0-or-later

// Reading the typed field texts as whole numbers and validating table rows.

#include "hodgson/jobs.h"
#include "hodgson/unicode.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using hodgson::Job;
using hodgson::JobFields;
using hodgson::MessageKey;

constexpr std::int64_t int64_max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int64_min = std::numeric_limits<std::int64_t>::min();

// One text and the number it must give; an empty expected means the text must be rejected. The
// label stands in for the text in test names and failure output, since the text may hold blanks or
// broken bytes.
struct ParseCase {
    std::string label;
    std::string text;  // UTF-8, or deliberately malformed bytes
    std::optional<std::int64_t> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase. Without it a failing case would be shown as a dump of the object's bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.label; }

// GoogleTest accepts letters, digits and underscores in parameterized test names, so other
// characters become underscores: "overlong encoding of '1'" gives "overlong_encoding_of__1_".
// Names must be unique within one instantiation, so two labels in the same list may not differ in
// punctuation alone.
std::string test_name(const std::string& label) {
    std::string name;
    // The cast matters because isalnum is undefined for negative values other than EOF, and a
    // plain char may be negative.
    for (const char c : label) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

class ParseWholeNumber : public testing::TestWithParam<ParseCase> {};

// One body serves both outcomes: comparing optionals passes when both are empty or both hold the
// same number. A wrongly accepted text therefore fails just as a wrong value does.
TEST_P(ParseWholeNumber, ReadsOrRejects) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(hodgson::parse_whole_number(c.text), c.expected) << "text: " << c.label;
}

// The accepted form is white space, at most one ASCII sign, digits, then white space again. Digits
// may come from any script and be mixed, and a single underscore may stand between two of them.
// Leading zeros don't count towards the 64-bit limit, so the limit can't be tested by text length.
// The smallest value has a magnitude one above the largest, 2^63 against 2^63 - 1, so the two
// signs need different bounds.
const std::vector<ParseCase> accepted{
    {"plain", "7", 7},
    {"blanks around", " 7 ", 7},
    {"plus sign", "+7", 7},
    {"minus sign", "-7", -7},
    {"minus zero", "-0", 0},
    {"leading zeros", "007", 7},
    {"underscore", "1_000", 1000},
    {"underscores in several places", "1_2_3_4", 1234},
    {"persian digits", "\u06F1\u06F2", 12},
    {"arabic-indic digits", "\u0664\u0662", 42},
    {"mixed scripts", "\u06F12\u0663", 123},
    {"underscore between persian digits", "\u06F1_\u06F0\u06F0\u06F0", 1000},
    {"underscore between digits of two scripts", "1_\u0660", 10},
    {"devanagari digits", "\u0967\u0966", 10},
    {"fullwidth digits", "\uFF13\uFF15", 35},
    {"digits beyond the BMP (mathematical bold)", "\U0001D7CF\U0001D7D0", 12},
    {"digits beyond the BMP (osmanya)", "\U000104A5", 5},
    {"sign before persian digits", "-\u06F5", -5},
    {"tabs and line breaks around", "\t\n7\r\n", 7},
    {"no-break space around", "\u00A07\u00A0", 7},
    {"ideographic and thin spaces", "\u30007\u2009", 7},
    {"line and paragraph separators around", "\u20287\u2029", 7},
    {"next line and narrow no-break space", "\u00857\u202F", 7},
    {"largest 64-bit value", "9223372036854775807", int64_max},
    {"smallest 64-bit value", "-9223372036854775808", int64_min},
    {"largest value after many zeros", "0000000000000000000000009223372036854775807", int64_max},
    {"largest value with underscores", "9_223_372_036_854_775_807", int64_max},
    {"largest value in persian digits",
     "\u06F9\u06F2\u06F2\u06F3\u06F3\u06F7\u06F2\u06F0\u06F3\u06F6\u06F8\u06F5\u06F4\u06F7\u06F7\u06F5\u06F8\u06F0\u06F7",
     int64_max},
};

// Characters with a numeric value that are not decimal digits, such as a superscript two, are
// refused, and so are signs other than ASCII plus and minus. The twenty-digit case is 2^64, which
// would wrap to 0 in unsigned 64-bit arithmetic, so overflow has to be noticed while the digits
// are added up. The NUL case passes its length of 3, as the string would otherwise end at the NUL,
// and splits the literal so that the 2 is not taken into the octal escape.
const std::vector<ParseCase> rejected{
    {"decimal point", "7.0", std::nullopt},
    {"exponent", "1e3", std::nullopt},
    {"thousands separator", "1,000", std::nullopt},
    {"blank among the digits", "1 000", std::nullopt},
    {"blank after the sign", "- 5", std::nullopt},
    {"double underscore", "1__0", std::nullopt},
    {"leading underscore", "_1", std::nullopt},
    {"trailing underscore", "1_", std::nullopt},
    {"underscore after the sign", "+_1", std::nullopt},
    {"underscore before blank", "1_ ", std::nullopt},
    {"letters", "abc", std::nullopt},
    {"blank only", " ", std::nullopt},
    {"no-break space only", "\u00A0", std::nullopt},
    {"empty", "", std::nullopt},
    {"sign only", "-", std::nullopt},
    {"sign and blanks only", " + ", std::nullopt},
    {"second sign", "+-1", std::nullopt},
    {"two minus signs", "--1", std::nullopt},
    {"trailing sign", "1-", std::nullopt},
    {"unicode minus sign", "\u22125", std::nullopt},
    {"fullwidth plus", "\uFF0B5", std::nullopt},
    {"hex prefix", "0x10", std::nullopt},
    {"arabic decimal separator", "\u06F1\u066B\u06F5", std::nullopt},
    {"arabic thousands separator", "\u06F1\u066C\u06F0\u06F0\u06F0", std::nullopt},
    {"superscript two (not a decimal digit)", "\u00B2", std::nullopt},
    {"roman numeral (letter number)", "\u216B", std::nullopt},
    {"vulgar fraction", "\u00BD", std::nullopt},
    {"circled digit", "\u2460", std::nullopt},
    {"zero-width space is not white space", "\u200B7", std::nullopt},
    {"byte-order mark is not white space", "\uFEFF7", std::nullopt},
    {"embedded NUL", std::string("1\0" "2", 3), std::nullopt},
    {"one past the largest value", "9223372036854775808", std::nullopt},
    {"one below the smallest value", "-9223372036854775809", std::nullopt},
    {"twenty digits", "18446744073709551616", std::nullopt},
    {"one past the largest in persian digits",
     "\u06F9\u06F2\u06F2\u06F3\u06F3\u06F7\u06F2\u06F0\u06F3\u06F6\u06F8\u06F5\u06F4\u06F7\u06F7\u06F5\u06F8\u06F0\u06F8",
     std::nullopt},
    {"far too many digits", std::string(400, '9'), std::nullopt},
};

// A lenient decoder could turn some of these into digits: the overlong bytes C0 B1 carry the bits
// 0x31, which is the character 1. They must be refused and not repaired. The literal "\xDB" "1" is
// split because a hex escape takes in all hex digits that follow, so an unsplit one would swallow
// the 1. A new case with a digit or a letter from a to f after such an escape needs the same
// split.
const std::vector<ParseCase> malformed{
    {"lone continuation byte", "\x80", std::nullopt},
    {"invalid byte after digit", "1\xFF", std::nullopt},
    {"overlong encoding of '1'", "\xC0\xB1", std::nullopt},
    {"three-byte overlong of '1'", "\xE0\x80\xB1", std::nullopt},
    {"encoded surrogate", "\xED\xA0\x80", std::nullopt},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", std::nullopt},
    {"truncated persian digit", "1\xDB", std::nullopt},
    {"persian digit missing its continuation before a digit", "\xDB" "1", std::nullopt},
    {"malformed byte among white space", " \xFE 7", std::nullopt},
    {"five-byte form", "\xF8\x88\x80\x80\x80", std::nullopt},
};

// The three instantiations run the same test body. Their prefixes keep the groups apart, so a
// label has to be unique within its own list and not across all three.
INSTANTIATE_TEST_SUITE_P(Accepted, ParseWholeNumber, testing::ValuesIn(accepted),
                         [](const auto& case_info) { return test_name(case_info.param.label); });
INSTANTIATE_TEST_SUITE_P(Rejected, ParseWholeNumber, testing::ValuesIn(rejected),
                         [](const auto& case_info) { return test_name(case_info.param.label); });
INSTANTIATE_TEST_SUITE_P(MalformedUtf8, ParseWholeNumber, testing::ValuesIn(malformed),
                         [](const auto& case_info) { return test_name(case_info.param.label); });

// Whole numbers read without the 64-bit limit, for completion times typed
// as answers: the sign, and the magnitude exactly while below 2^128. The
// values are powers of two written out by hand.
TEST(ParseWideWholeNumber, ReadsPastSixtyFourBitsExactly) {
    using hodgson::CompletionTime;
    // An empty magnitude does not mean a rejected text: the number was well formed but too large
    // to hold, and its sign is still reported.
    struct Case {
        std::string text;
        bool negative;
        std::optional<CompletionTime> magnitude;
    };
    // The bound lies between two neighbouring cases: 2^128 - 1 fills both halves with ones and is
    // kept exactly, while 2^128 gives a number without a magnitude. The long run of zeros before
    // 12 shows that digits are not simply counted, and the negative 2^64 - 1 fills the low half
    // alone.
    const Case cases[] = {
        {" +7 ", false, CompletionTime(7)},
        {"9223372036854775808", false, CompletionTime(0, std::uint64_t{1} << 63)},  // 2^63
        {"18446744073709551616", false, CompletionTime(1, 0)},                      // 2^64
        {"\u06F1\u06F8\u06F4\u06F4\u06F6\u06F7\u06F4\u06F4\u06F0\u06F7\u06F3\u06F7\u06F0\u06F9\u06F5\u06F5\u06F1"
         "\u06F6\u06F1\u06F7",
         false, CompletionTime(1, 1)},  // 2^64 + 1 in Persian digits
        {"-18_446_744_073_709_551_615", true, CompletionTime(0, ~std::uint64_t{0})},
        {"340282366920938463463374607431768211455", false, CompletionTime(~std::uint64_t{0}, ~std::uint64_t{0})},
        {"340282366920938463463374607431768211456", false, std::nullopt},  // 2^128
        {"-0000000000000000000000000000000000000000000000012", true, CompletionTime(12)},
        {"-99999999999999999999999999999999999999999999", true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto number = hodgson::parse_wide_whole_number(c.text);
        // Even the numbers too large to hold must give a result here; what they lack is the
        // magnitude inside it. The ASSERT guards the dereferences that follow.
        ASSERT_TRUE(number.has_value());
        EXPECT_EQ(number->negative, c.negative);
        EXPECT_EQ(number->magnitude, c.magnitude);
    }
    // Bad form gives no result at all, unlike a number that is too large. The last text goes past
    // the signed 64-bit range before its stray letter, so the parser has to read on to the end and
    // may not settle on an answer once the value grows large.
    for (const std::string text : {"", "-", "1__0", "_1", "1_", "12x", "1 2", "9223372036854775808x"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(hodgson::parse_wide_whole_number(text).has_value());
    }
}

TEST(Utf16Input, PairedSurrogatesAreReadAndLoneOnesRejected) {
    // Texts from the window arrive as UTF-16 and are converted first.
    const auto parse16 = [](std::u16string_view text) {
        // The conversion and the parser are tested as a chain: the converter doesn't report an
        // error itself, and a broken text is refused by the parser.
        return hodgson::parse_whole_number(hodgson::utf16_to_utf8(text));
    };
    EXPECT_EQ(parse16(u"\u06F4\u06F2"), 42);
    EXPECT_EQ(parse16(u"\u00A0-12\u3000"), -12);
    // Each of these digits takes two UTF-16 units, for example D835 DFD9 for the one, so four
    // units must be joined into two characters before parsing.
    EXPECT_EQ(parse16(u"\U0001D7D9\U0001D7D8"), 10);  // double-struck digits, surrogate pairs
    const std::u16string lone_high{u'1', static_cast<char16_t>(0xD835)};
    const std::u16string lone_low{static_cast<char16_t>(0xDFD9), u'1'};
    const std::u16string swapped{static_cast<char16_t>(0xDFD9), static_cast<char16_t>(0xD835)};
    const std::u16string high_then_digit{static_cast<char16_t>(0xD835), u'1'};
    for (const auto& text : {lone_high, lone_low, swapped, high_then_digit}) {
        const std::string utf8 = hodgson::utf16_to_utf8(text);
        // A lone surrogate has to leave the converted text invalid. If the converter dropped it,
        // the first two texts would become a plain "1" and be accepted as a number.
        EXPECT_FALSE(hodgson::is_valid_utf8(utf8));
        EXPECT_EQ(hodgson::parse_whole_number(utf8), std::nullopt);
    }
}

TEST(Utf16Input, LoneSurrogateInARowGivesWarningInvalid) {
    // The field is not empty and starts with a proper digit, so neither the empty-field warning
    // nor a value of 5 may come out.
    const std::u16string bad_time{u'5', static_cast<char16_t>(0xDC00)};
    const JobFields row{"1", hodgson::utf16_to_utf8(bad_time), "3"};
    const auto result = hodgson::validate_row(row);
    EXPECT_FALSE(result.job.has_value());
    EXPECT_EQ(result.warning, MessageKey::warning_invalid);
}

// Rows as typed and what must come of them: jobs without a warning, or a warning without jobs. An
// empty warning with no jobs is also a proper outcome, for a table with nothing filled in.
struct CollectCase {
    std::string label;
    std::vector<JobFields> rows;
    std::vector<Job> jobs;
    std::optional<MessageKey> warning;
};

// Shows the label in place of the rows, some of which hold malformed bytes.
void PrintTo(const CollectCase& c, std::ostream* os) { *os << c.label; }

class CollectJobs : public testing::TestWithParam<CollectCase> {};

// Both parts are compared because a warning must also discard the good rows before it. With 1, 2,
// 3 followed by a partly filled row, the result is the warning and no jobs, not the one job
// already read.
TEST_P(CollectJobs, GivesJobsInTableOrderOrOneWarning) {
    const CollectCase& c = GetParam();
    const auto result = hodgson::collect_jobs(c.rows);
    EXPECT_EQ(result.warning, c.warning);
    EXPECT_EQ(result.jobs, c.jobs);
}

// Processing time and due date must be above 0, while the job number may be any 64-bit value and
// may repeat. A field of blanks is not empty, so it gives the invalid warning. An empty field
// anywhere in a row outweighs an invalid one there, so x, 2 and an empty due date give the empty
// warning, but between rows the earlier failure wins. Rows whose three fields are empty or white
// space are dropped at the end of the table; one with a filled or partly filled row after it is an
// error.
INSTANTIATE_TEST_SUITE_P(
    Rows, CollectJobs,
    testing::Values(
        CollectCase{"two rows in table order", {{"1", "2", "3"}, {"4", "5", "6"}}, {{1, 2, 3}, {4, 5, 6}}, {}},
        CollectCase{"no rows", {}, {}, {}},
        CollectCase{"processing time zero", {{"1", "0", "3"}}, {}, MessageKey::warning_invalid},
        CollectCase{"processing time negative", {{"1", "-2", "3"}}, {}, MessageKey::warning_invalid},
        CollectCase{"due date negative", {{"1", "2", "-5"}}, {}, MessageKey::warning_invalid},
        CollectCase{"due date zero", {{"1", "2", "0"}}, {}, MessageKey::warning_invalid},
        CollectCase{"processing time minus zero", {{"1", "-0", "3"}}, {}, MessageKey::warning_invalid},
        CollectCase{"job number zero", {{"0", "2", "3"}}, {{0, 2, 3}}, {}},
        CollectCase{"job number negative", {{"-5", "2", "3"}}, {{-5, 2, 3}}, {}},
        CollectCase{"same job number twice", {{"1", "2", "3"}, {"1", "2", "3"}}, {{1, 2, 3}, {1, 2, 3}}, {}},
        CollectCase{"white space and persian digits",
                    {{" \u06F1\u06F2 ", "\u00A0+7", "1_000"}},
                    {{12, 7, 1000}},
                    {}},
        CollectCase{"largest values", {{"9223372036854775807", "9223372036854775807", "9223372036854775807"}},
                    {{int64_max, int64_max, int64_max}}, {}},
        CollectCase{"smallest job number", {{"-9223372036854775808", "1", "1"}}, {{int64_min, 1, 1}}, {}},
        CollectCase{"processing time beyond 64 bits", {{"1", "9223372036854775808", "5"}}, {},
                    MessageKey::warning_invalid},
        CollectCase{"job number beyond 64 bits", {{"-9223372036854775809", "1", "5"}}, {},
                    MessageKey::warning_invalid},
        CollectCase{"blank field is not empty", {{"1", " ", "3"}}, {}, MessageKey::warning_invalid},
        CollectCase{"empty field", {{"1", "", "3"}}, {}, MessageKey::warning_empty},
        CollectCase{"empty test comes before parsing within a row", {{"", "abc", "3"}}, {},
                    MessageKey::warning_empty},
        CollectCase{"invalid job number before an empty due date", {{"x", "2", ""}}, {},
                    MessageKey::warning_empty},
        CollectCase{"first failing row decides (invalid first)", {{"1", "abc", "3"}, {"2", "3", ""}}, {},
                    MessageKey::warning_invalid},
        CollectCase{"first failing row decides (empty first)", {{"1", "", "3"}, {"x", "y", "z"}}, {},
                    MessageKey::warning_empty},
        CollectCase{"blank rows at the end are no jobs",
                    {{"1", "2", "3"}, {"4", "5", "6"}, {"", "", ""}, {" ", "\t", "\u3000"}},
                    {{1, 2, 3}, {4, 5, 6}}, {}},
        CollectCase{"only blank rows", {{"", "", ""}, {"", " ", ""}}, {}, {}},
        CollectCase{"an empty row between filled rows", {{"1", "2", "3"}, {"", "", ""}, {"4", "5", "6"}}, {},
                    MessageKey::warning_empty},
        CollectCase{"a partly filled row at the end", {{"1", "2", "3"}, {"", "5", ""}}, {},
                    MessageKey::warning_empty},
        CollectCase{"a blank row before a partly filled one", {{"1", "2", "3"}, {"", "", ""}, {"", "", "6"}}, {},
                    MessageKey::warning_empty},
        CollectCase{"malformed UTF-8 in the due date", {{"1", "2", "3\xC3"}}, {}, MessageKey::warning_invalid},
        CollectCase{"malformed UTF-8 in the job number", {{"\xFF", "2", "3"}}, {}, MessageKey::warning_invalid}),
    [](const auto& case_info) { return test_name(case_info.param.label); });

// The window marks the field a warning comes from: the first failing row,
// within it the first empty field, else the first that is no whole number,
// else the first that is not above 0.
TEST(CollectJobs, NamesTheRowAndFieldAtFault) {
    using hodgson::JobColumn;
    // The row is a zero-based index into rows, and the column is the field that must be named.
    struct Case {
        std::vector<JobFields> rows;
        std::size_t row;
        JobColumn column;
    };
    // Each check runs over the whole row before the next one starts. In x, 2 and an empty field
    // the due date is named although the job number is also wrong, because the search for empty
    // fields comes first. In 1, 0, 0 both times fail the same check, so the leftmost is named. The
    // last case has three good rows before the bad one, so the index must count those as well.
    const Case cases[] = {
        {{{"", "", ""}, {"1", "2", "3"}}, 0, JobColumn::j},
        {{{"1", "", ""}}, 0, JobColumn::tj},
        {{{"x", "2", ""}}, 0, JobColumn::dj},
        {{{"1", "2", "3"}, {"x", "y", "z"}}, 1, JobColumn::j},
        {{{"1", "2", "3"}, {"4", "y", "z"}}, 1, JobColumn::tj},
        {{{"1", "2", "3"}, {"4", "5", "z"}}, 1, JobColumn::dj},
        {{{"1", "0", "0"}}, 0, JobColumn::tj},
        {{{"1", "2", "-3"}}, 0, JobColumn::dj},
        {{{"1", "0", "x"}}, 0, JobColumn::dj},  // not a number goes before not above 0
        {{{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {"1", " ", "3"}}, 3, JobColumn::tj},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.row) + " " + c.rows[c.row].j + "|" + c.rows[c.row].tj + "|" +
                     c.rows[c.row].dj);
        const auto result = hodgson::collect_jobs(c.rows);
        // A case that gives no warning at all stops the test here, before row and column are
        // compared.
        ASSERT_TRUE(result.warning.has_value());
        EXPECT_EQ(result.row, c.row);
        EXPECT_EQ(result.column, c.column);
        // The row checked on its own must name the same column, so collect_jobs and validate_row
        // can't drift apart in their order of checks. This also holds for the blank first row,
        // which validate_row, seeing no other rows, reports at its first field.
        EXPECT_EQ(hodgson::validate_row(c.rows[c.row]).column, c.column);
    }
    // Without a warning, row and column stay empty, so a caller can't mistake row 0 for a fault.
    const auto fine = hodgson::collect_jobs(std::vector<JobFields>{{"1", "2", "3"}});
    EXPECT_FALSE(fine.row.has_value());
    EXPECT_FALSE(fine.column.has_value());
}

}  // namespace
