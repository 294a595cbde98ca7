// SPDX-License-Identifier: GPL-3.0-or-later

// Display form: Arabic shaping to presentation forms, then bidirectional
// reordering paragraph by paragraph.

#include "expected_texts.h"
#include "files.h"
#include "worked_examples.h"

#include "hodgson/scheduler.h"
#include "hodgson/unicode.h"
#include "hodgson/visual_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using hodgson::Language;
using hodgson::MessageKey;
using hodgson_test::code_points;
using hodgson_test::decode_utf8;
using hodgson_test::encode_utf8;

std::u32string visual(std::u32string_view logical) {
    const auto result = decode_utf8(hodgson::visual_form(encode_utf8(logical)));
    EXPECT_TRUE(result.has_value()) << "visual_form gave invalid UTF-8";
    return result.value_or(U"");
}

// Whether brackets are mirrored in right-to-left runs is the reorderer's
// business; compare positions only.
std::u32string ignoring_mirroring(std::u32string text) {
    for (char32_t& c : text) {
        if (c == U')') c = U'(';
        if (c == U']') c = U'[';
    }
    return text;
}

struct PersianLetter {
    const char* name;
    char32_t letter;
    char32_t isolated;
    char32_t final_form;
    char32_t initial;
    char32_t medial;
};

constexpr char32_t beh = U'\u0628';
constexpr char32_t beh_initial = U'\uFE91';
constexpr char32_t beh_final = U'\uFE90';

class PersianLetterShaping : public testing::TestWithParam<PersianLetter> {};

TEST_P(PersianLetterShaping, EveryPositionGetsItsPresentationForm) {
    const PersianLetter& p = GetParam();
    // Right-to-left paragraphs: the visual order is the shaped text reversed.
    EXPECT_EQ(code_points(visual(std::u32string{p.letter})), code_points(std::u32string{p.isolated}));
    EXPECT_EQ(code_points(visual(std::u32string{p.letter, beh})),
              code_points(std::u32string{beh_final, p.initial}));
    EXPECT_EQ(code_points(visual(std::u32string{beh, p.letter, beh})),
              code_points(std::u32string{beh_final, p.medial, beh_initial}));
    EXPECT_EQ(code_points(visual(std::u32string{beh, p.letter})),
              code_points(std::u32string{p.final_form, beh_initial}));
}

INSTANTIATE_TEST_SUITE_P(
    Letters, PersianLetterShaping,
    testing::Values(PersianLetter{"Peh", U'\u067E', U'\uFB56', U'\uFB57', U'\uFB58', U'\uFB59'},
                    PersianLetter{"Tcheh", U'\u0686', U'\uFB7A', U'\uFB7B', U'\uFB7C', U'\uFB7D'},
                    PersianLetter{"Keheh", U'\u06A9', U'\uFB8E', U'\uFB8F', U'\uFB90', U'\uFB91'},
                    PersianLetter{"Gaf", U'\u06AF', U'\uFB92', U'\uFB93', U'\uFB94', U'\uFB95'},
                    PersianLetter{"FarsiYeh", U'\u06CC', U'\uFBFC', U'\uFBFD', U'\uFBFE', U'\uFBFF'}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(VisualForm, WordOfPersianLetters) {
    // peh tcheh keheh gaf farsi-yeh joined in one word, then reversed.
    EXPECT_EQ(code_points(visual(U"\u067E\u0686\u06A9\u06AF\u06CC")),
              code_points(U"\uFBFD\uFB95\uFB91\uFB7D\uFB58"));
}

TEST(VisualForm, PersianNoDataText) {
    // The zero-width non-joiner keeps heh and alef apart; the full stop ends
    // the right-to-left line on its left.
    const std::u32string expected =
        U".\uFE96\uFEB3\uFE8D \uFEE9\uFEAA\uFEB8\uFEE7 \uFEA9\uFEAD\uFE8D\uFEED \uFBFC\uFE8D\u200C\uFEE9\uFEA9\uFE8D"
        U"\uFEA9 \uFB7B\uFBFF\uFEEB";
    EXPECT_EQ(code_points(visual(hodgson_test::expected_text(Language::persian, MessageKey::no_data))),
              code_points(expected));
}

TEST(VisualForm, PersianTraceLineWithNumbersAndBrackets) {
    // "ترتیب اولیه (EDD): [1, 2, 3, 4]": the Latin word and the list of numbers
    // keep their own order inside the right-to-left line.
    const std::u32string logical =
        U"\u062A\u0631\u062A\u06CC\u0628 \u0627\u0648\u0644\u06CC\u0647 (EDD): [1, 2, 3, 4]";
    const std::u32string expected =
        U"[1, 2, 3, 4] :(EDD) \uFEEA\uFBFF\uFEDF\uFEED\uFE8D \uFE90\uFBFF\uFE97\uFEAE\uFE97";
    EXPECT_EQ(code_points(ignoring_mirroring(visual(logical))), code_points(ignoring_mirroring(expected)));
}

TEST(VisualForm, ParagraphDirectionComesFromTheFirstStrongLetter) {
    struct Case {
        std::u32string logical;
        std::u32string expected;
    };
    const std::vector<Case> cases{
        {U"abc \u067E\u0686 def", U"abc \uFB7B\uFB58 def"},    // left to right, Persian run reversed
        {U"x \u067E\u0686", U"x \uFB7B\uFB58"},                // left to right
        {U"\u067E\u0686 x", U"x \uFB7B\uFB58"},                // right to left
        {U"12 \u067E", U"\uFB56 12"},                          // digits are not strong: right to left
        {U"\u06A9\u0627\u0631 12", U"12 \uFEAD\uFE8E\uFB90"},  // number stays readable
    };
    for (const Case& c : cases) {
        EXPECT_EQ(code_points(visual(c.logical)), code_points(c.expected)) << encode_utf8(c.logical);
    }
}

TEST(VisualForm, EveryLineBreakEndsAParagraphAndKeepsItsPlace) {
    struct Case {
        std::u32string logical;
        std::u32string expected;
    };
    const std::vector<Case> cases{
        {U"x\n\u067E\u0686 z", U"x\nz \uFB7B\uFB58"},
        {U"\u067E\nx \u067E\u0686", U"\uFB56\nx \uFB7B\uFB58"},
        {U"\u067E\u0686 x\ny", U"x \uFB7B\uFB58\ny"},
        {U"\u067E\u0686 x\r\ny \u067E", U"x \uFB7B\uFB58\r\ny \uFB56"},
        {U"\u067E\u0686 x\ry", U"x \uFB7B\uFB58\ry"},
        {U"\u067E\u0686 x\u2029y", U"x \uFB7B\uFB58\u2029y"},
        {U"\u067E\u0686 x\u0085y", U"x \uFB7B\uFB58\u0085y"},
        {U"\n\n\u067E\u0686\n\n", U"\n\n\uFB7B\uFB58\n\n"},
        {U"\u0628\n\u0628", U"\uFE8F\n\uFE8F"},  // no joining across the break
    };
    for (const Case& c : cases) {
        EXPECT_EQ(code_points(visual(c.logical)), code_points(c.expected)) << encode_utf8(c.logical);
    }
}

TEST(VisualForm, LineSeparatorsAreLineBreaksToo) {
    // U+2028 LINE SEPARATOR, vertical tab and form feed break the line without
    // ending the paragraph: nothing moves across them, and the paragraph's
    // right-to-left direction carries on to the line after, whose two numbers
    // therefore read from right to left (alone they would read "1 2").
    for (const char32_t separator : {U'\u2028', U'\v', U'\f'}) {
        const std::u32string input = std::u32string(U"\u067E\u0686") + separator + U"1 2";
        const std::u32string expected = std::u32string(U"\uFB7B\uFB58") + separator + U"2 1";
        EXPECT_EQ(code_points(visual(input)), code_points(expected)) << static_cast<std::uint32_t>(separator);
    }
}

TEST(VisualForm, WholeTraceConvertsLineByLine) {
    // A whole Persian trace given at once, lines joined by line breaks, gives
    // the line-by-line conversions at the same places.
    for (const auto& example : hodgson_test::worked_examples()) {
        std::vector<hodgson::Job> jobs = example.jobs;
        const auto history = hodgson::build_history(jobs, Language::persian);
        for (const std::string separator : {"\n", "\r\n"}) {
            std::string joined;
            std::string expected;
            for (std::size_t i = 0; i < history.size(); ++i) {
                if (i != 0) {
                    joined += separator;
                    expected += separator;
                }
                joined += history[i];
                expected += hodgson::visual_form(history[i]);
            }
            EXPECT_EQ(hodgson::visual_form(joined), expected) << example.name;
        }
    }
}

TEST(VisualForm, PersianTraceLinesAreFullyShaped) {
    std::vector<hodgson::Job> jobs{{1, 4, 6}, {2, 3, 7}, {3, 2, 8}, {4, 5, 9}, {5, 1, 10}};
    for (const std::string& line : hodgson::build_history(jobs, Language::persian)) {
        const std::u32string shown = visual(decode_utf8(line).value_or(U""));
        for (const char32_t c : shown) {
            EXPECT_FALSE(c >= 0x0621 && c <= 0x06D3 && c != 0x060C && c != 0x064B)
                << "unshaped letter " << code_points(std::u32string{c}) << " in " << line;
        }
    }
}

TEST(VisualForm, TextWithoutArabicOrRightToLeftComesBackByteForByte) {
    std::vector<std::string> texts{
        "",
        "Hodgson's Algorithm",
        "([{<a>}])  \t trailing  ",
        "line one\nline two\r\nline three\r",
        std::string("nul\0inside", 10),
        "\x1C\x1D\x1E controls \x01\x7F",
        "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x99\x82 \xCE\xB1\xCE\xB2 \xD0\xB4\xD0\xB0",
        "Job \xDB\xB1\xDB\xB2",  // Persian digits are numbers, not letters
        "Job \xD9\xA1\xD9\xA2",  // Arabic-Indic digits
        "malformed \xFF\xC0\x80 \xED\xA0\x80 end \xE2\x80",
        "\xE2\x80\xA8 line separator \xC2\x85 next line \xE2\x80\xA9",
    };
    for (const auto& example : hodgson_test::worked_examples()) {
        std::string joined;
        for (const auto& line : example.english_trace) {
            texts.push_back(line);
            joined += line + "\n";
        }
        texts.push_back(joined);
    }
    for (const std::string& text : texts) {
        EXPECT_EQ(hodgson::visual_form(text), text);
    }
}

TEST(VisualForm, MalformedUtf8NextToPersianDoesNotCrash) {
    const std::vector<std::string> texts{
        "\xFF \xD9\xBE",                  // invalid byte, then peh
        "\xD9\xBE\xDB",                   // peh, then a truncated sequence
        "\xED\xA0\x80\xDA\x86 x",         // encoded surrogate, then tcheh
        "\xDA\xA9\xC0\xAF\xDA\xAF",       // keheh, overlong slash, gaf
        "\xD9\xBE \xF4\x90\x80\x80 \xDA\xAF",  // beyond U+10FFFF between two letters
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        std::string result;
        EXPECT_NO_THROW(result = hodgson::visual_form(text));
        const auto decoded = decode_utf8(result);
        ASSERT_TRUE(decoded.has_value()) << "converted text must be valid UTF-8";
        for (const char32_t c : *decoded) {
            EXPECT_FALSE(c == 0x067E || c == 0x0686 || c == 0x06A9 || c == 0x06AF) << "left unshaped";
        }
    }
    // A paragraph with no Arabic keeps its bytes even when another one is converted.
    std::string mixed;
    EXPECT_NO_THROW(mixed = hodgson::visual_form("abc\xFF\n\xD9\xBE\n\xF4\x90\x80\x80"));
    EXPECT_EQ(mixed, "abc\xFF\n\xEF\xAD\x96\n\xF4\x90\x80\x80");
}

TEST(VisualForm, LoneSurrogateFromUtf16DoesNotCrash) {
    const std::u16string text{u'\u067E', static_cast<char16_t>(0xD800), u' ', u'x'};
    std::string result;
    EXPECT_NO_THROW(result = hodgson::visual_form(hodgson::utf16_to_utf8(text)));
    EXPECT_FALSE(result.empty());
}

}  // namespace

TEST(VisualForm, TextAlreadyInVisualFormConvertsAgain) {
    // Saving a Persian trace converts the displayed lines a second time. The
    // Persian warnings hold a shaped mark (fathatan) once converted, which
    // must not make the second conversion fail.
    const hodgson::Texts texts;
    for (std::size_t key = 0; key < hodgson::message_key_count; ++key) {
        const std::string_view stored = texts(Language::persian, static_cast<hodgson::MessageKey>(key));
        const std::string once = hodgson::visual_form(stored);
        std::string twice;
        ASSERT_NO_THROW(twice = hodgson::visual_form(once)) << stored;
        EXPECT_TRUE(hodgson::is_in_visual_form(twice) || !hodgson::is_in_visual_form(once)) << stored;
    }
}

TEST(VisualForm, DisplayTextConvertedAgainOnlyReorders) {
    // Presentation forms are not reshaped: every word keeps the shapes it was
    // shown in and comes back in reading order (the saved Persian text file).
    EXPECT_EQ(hodgson::visual_form(hodgson_test::golden_file("persian-first-example-area.txt")),
              hodgson_test::golden_file("persian-first-example-saved.txt"));
    // The no-data line shown in display form, then converted once more: the
    // letter shapes stay, the order is the stored one again.
    const std::u32string shown(hodgson_test::persian_no_data_shown);
    EXPECT_EQ(code_points(visual(hodgson_test::expected_text(Language::persian, MessageKey::no_data))),
              code_points(shown));
    EXPECT_EQ(code_points(visual(shown)),
              code_points(U"\uFEEB\uFBFF\uFB7B\u0020\uFEA9\uFE8D\uFEA9\uFEE9\u200C\uFE8D\uFBFC\u0020\uFEED\uFE8D"
                          U"\uFEAD\uFEA9\u0020\uFEE7\uFEB8\uFEAA\uFEE9\u0020\uFE8D\uFEB3\uFE96\u002E"));
}
