// SPDX-License-Identifier: GPL-3.0-or-later

// The message catalogue, placeholder substitution and the writing of numbers
// and sequences.

#include "expected_texts.h"
#include "files.h"

#include "hodgson/jobs.h"
#include "hodgson/completion_time.h"
#include "hodgson/texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

using hodgson::Language;
using hodgson::MessageKey;
using hodgson_test::code_points;
using hodgson_test::decode_utf8;
using hodgson_test::expected_catalogue;

// Each stored text is decoded from UTF-8 and compared as code points with the test's own table, so
// letters that look the same on screen but have different numbers count as different. A change to
// a catalogue text needs the same change in expected_catalogue.
TEST(Catalogue, EveryTextMatchesCodePointForCodePoint) {
    const hodgson::Texts texts;
    for (const auto& expected : expected_catalogue) {
        for (const Language language : {Language::english, Language::persian}) {
            SCOPED_TRACE(std::string(expected.name) + " / " + std::string(hodgson::language_name(language)));
            const auto actual = decode_utf8(texts(language, expected.key));
            // This is an ASSERT because the comparison below dereferences the optional. It ends
            // the whole test, so entries after an undecodable text are not checked in that run.
            ASSERT_TRUE(actual.has_value()) << "stored text is not valid UTF-8";
            const std::u32string_view want =
                language == Language::persian ? expected.persian : expected.english;
            EXPECT_EQ(code_points(*actual), code_points(want));
        }
    }
}

// The two sizes at the end work together. A key listed twice while another is left out would keep
// the table's length right, but the set would drop the repeated name and come out one short.
TEST(Catalogue, KeysHaveTheirOwnNamesAndAreAllDistinct) {
    std::set<std::string_view> names;
    for (const auto& expected : expected_catalogue) {
        EXPECT_EQ(hodgson::key_name(expected.key), expected.name);
        names.insert(hodgson::key_name(expected.key));
    }
    EXPECT_EQ(names.size(), hodgson::message_key_count);
    EXPECT_EQ(expected_catalogue.size(), hodgson::message_key_count);
}

// U+200C (zero-width non-joiner) and U+200D (zero-width joiner) are invisible, so a stray one
// can't be seen when reading a text. They are counted here for both languages.
TEST(Catalogue, OnlyNoDataAndDelayedJobsHoldJoinerCharacters) {
    const hodgson::Texts texts;
    for (const auto& expected : expected_catalogue) {
        for (const Language language : {Language::english, Language::persian}) {
            // A text that fails to decode counts as empty here. Rejecting invalid UTF-8 is the job
            // of EveryTextMatchesCodePointForCodePoint.
            const auto text = decode_utf8(texts(language, expected.key)).value_or(U"");
            const auto zwnj = static_cast<long>(std::count(text.begin(), text.end(), U'\u200C'));
            const auto zwj = static_cast<long>(std::count(text.begin(), text.end(), U'\u200D'));
            // True for two Persian texts, which must hold exactly one non-joiner; the other texts,
            // and the English forms of these two, must hold none. A new text that needs a
            // non-joiner has to be added to this condition.
            const bool holds_one = language == Language::persian &&
                                   (expected.key == MessageKey::no_data || expected.key == MessageKey::delayed_jobs);
            SCOPED_TRACE(expected.name);
            EXPECT_EQ(zwnj, holds_one ? 1 : 0);
            EXPECT_EQ(zwj, 0);
            EXPECT_EQ(text.find(U'\u00A0'), std::u32string::npos) << "no text holds a no-break space";
        }
    }
}

TEST(Catalogue, LanguageIdentifiers) {
    EXPECT_EQ(hodgson::language_name(Language::english), "English");
    EXPECT_EQ(hodgson::language_name(Language::persian), "Persian");
    EXPECT_EQ(hodgson::language_from_name("English"), Language::english);
    EXPECT_EQ(hodgson::language_from_name("Persian"), Language::persian);
    // The lookup takes the exact name: other letter case, another word for the language, a
    // trailing blank and an empty name give no language, not a default one.
    for (const char* other : {"", "english", "PERSIAN", "Farsi", "English "}) {
        EXPECT_FALSE(hodgson::language_from_name(other).has_value()) << other;
    }
}

TEST(FixedTexts, DialogTitlesRowLabelsAndWindowTitle) {
    namespace fixed = hodgson::fixed_text;
    const hodgson::Texts texts;
    // Ties the fixed window title to the English catalogue title, so changing one without the
    // other fails here.
    EXPECT_EQ(fixed::window_title, texts(Language::english, MessageKey::title));
    EXPECT_EQ(fixed::language_label, "Language:");
    EXPECT_EQ(fixed::job_column, "j");
    EXPECT_EQ(fixed::interrupted, "Program terminated by user.");
    EXPECT_EQ(fixed::warning_title(Language::english), "Warning");
    EXPECT_EQ(fixed::info_title(Language::english), "Info");
    // Persian titles are compared by code point. A failed decode becomes an empty text, which
    // can't equal the non-empty one wanted.
    EXPECT_EQ(code_points(decode_utf8(fixed::warning_title(Language::persian)).value_or(U"")),
              code_points(U"\u0647\u0634\u062F\u0627\u0631"));
    EXPECT_EQ(code_points(decode_utf8(fixed::info_title(Language::persian)).value_or(U"")),
              code_points(U"\u0627\u0637\u0644\u0627\u0639\u0627\u062A"));
    // The hash sign stands before the number in English and after it in Persian. This is the order
    // of the stored characters, whatever a right-to-left display makes of it.
    EXPECT_EQ(fixed::row_label(Language::english, 3), "#3");
    EXPECT_EQ(fixed::row_label(Language::persian, 3), "3#");
    EXPECT_EQ(fixed::row_label(Language::english, 12), "#12");
}

TEST(FormatSequence, WritesNumbersInListOrder) {
    struct Case {
        std::vector<std::int64_t> numbers;
        std::string expected;
    };
    // The cases fix the separator as a comma and one blank, keep the given order and repeated
    // numbers, and write an empty list as bare brackets. The last case covers both ends of the
    // 64-bit range.
    const std::vector<Case> cases{
        {{3, 1, 2}, "[3, 1, 2]"},
        {{}, "[]"},
        {{-4}, "[-4]"},
        {{0}, "[0]"},
        {{1, 1}, "[1, 1]"},
        {{std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()},
         "[-9223372036854775808, 9223372036854775807]"},
    };
    for (const Case& c : cases) EXPECT_EQ(hodgson::format_sequence(c.numbers), c.expected);
}

TEST(FormatNumber, PlainDecimalAtTheLimits) {
    EXPECT_EQ(hodgson::format_number(std::int64_t{0}), "0");
    EXPECT_EQ(hodgson::format_number(std::int64_t{-7}), "-7");
    EXPECT_EQ(hodgson::format_number(std::int64_t{1000000}), "1000000");
    EXPECT_EQ(hodgson::format_number(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    constexpr std::int64_t max64 = std::numeric_limits<std::int64_t>::max();
    // The sum starts from a CompletionTime so that each addition, taken left to right, is done in
    // the wide type; max64 + max64 on its own would overflow a signed 64-bit integer. Twice 2^63 -
    // 1 is 2^64 - 2, which still fits the low half, while three times it is 27670116110564327421
    // and needs a carry into the high half.
    EXPECT_EQ(hodgson::format_number(hodgson::CompletionTime() + max64 + max64), "18446744073709551614");
    EXPECT_EQ(hodgson::format_number(hodgson::CompletionTime() + max64 + max64 + max64), "27670116110564327421");
    // 2^64 and the largest value the two halves hold.
    EXPECT_EQ(hodgson::format_number(hodgson::CompletionTime(1, 0)), "18446744073709551616");
    // The complement is taken before the shift, so the high half has its top bit clear and the low
    // half has all bits set: 2^127 - 1.
    EXPECT_EQ(hodgson::format_number(hodgson::CompletionTime(~std::uint64_t{0} >> 1, ~std::uint64_t{0})),
              "170141183460469231731687303715884105727");
}

TEST(Substitute, EnglishProcessingTemplate) {
    const hodgson::Texts texts;
    // The name j is also the last letter of tj and dj, and "tj" stays in the result as a label
    // beside its value. Substitution must therefore replace whole placeholders, not any matching
    // letters.
    EXPECT_EQ(hodgson::substitute(texts(Language::english, MessageKey::processing),
                                  {{"j", "2"}, {"tj", "4"}, {"dj", "5"}, {"time", "6"}}),
              "Processing: Job 2 with tj=4 and due date 5, cumulative time = 6");
}

TEST(Substitute, DelayTemplateWhateverTheOrderOfTheValues) {
    const hodgson::Texts texts;
    const std::string_view tmpl = texts(Language::english, MessageKey::delay);
    const std::string expected = "Delay: Job 1 with tj=4 removed because Cj=9 > dj=6.";
    std::vector<hodgson::Placeholder> values{{"dj", "6"}, {"j", "1"}, {"time", "9"}, {"tj", "4"}};
    // next_permutation stops when it wraps round to sorted order, so starting from any other order
    // would skip some. It must also use the same comparison as this sort.
    std::sort(values.begin(), values.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    // The body runs before the first step, so the sorted order is tested too. Four distinct names
    // give 4! = 24 orders.
    do {
        EXPECT_EQ(hodgson::substitute(tmpl, values), expected);
    } while (std::next_permutation(values.begin(), values.end(),
                                   [](const auto& a, const auto& b) { return a.name < b.name; }));
}

TEST(Substitute, PersianTemplatesPlaceTheValuesByName) {
    const hodgson::Texts texts;
    const std::string got = hodgson::substitute(texts(Language::persian, MessageKey::delay),
                                                {{"time", "9"}, {"dj", "6"}, {"tj", "4"}, {"j", "1"}});
    // The wanted line comes from the test's own template and helper, not from the code under test.
    // The two calls also list the values in different orders, so matching by position would fail.
    const auto want = hodgson_test::fill(std::u32string(hodgson_test::expected_text(Language::persian, MessageKey::delay)),
                                         {{U"j", "1"}, {U"tj", "4"}, {U"time", "9"}, {U"dj", "6"}});
    EXPECT_EQ(code_points(decode_utf8(got).value_or(U"")), code_points(want));
}

TEST(Substitute, NumbersTypedInPersianDigitsAreWrittenInAscii) {
    const auto j = hodgson::parse_whole_number("\u06F1\u06F2");  // Persian 1 2
    // An empty result fails this comparison and ends the test, so j can be dereferenced below.
    ASSERT_EQ(j, 12);
    const std::vector<std::int64_t> sequence{*j};
    EXPECT_EQ(hodgson::format_sequence(sequence), "[12]");
    const hodgson::Texts texts;
    const std::string line = hodgson::substitute(
        texts(Language::english, MessageKey::processing),
        {{"j", hodgson::format_number(*j)}, {"tj", "1"}, {"dj", "2"}, {"time", "1"}});
    EXPECT_EQ(line, "Processing: Job 12 with tj=1 and due date 2, cumulative time = 1");
}

}  // namespace
