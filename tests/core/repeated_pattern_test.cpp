// SPDX-License-Identifier: GPL-3.0-or-later

// A converter that meets many lines differing only in their numbers, as in a
// long trace, must convert each as ICU converts that line alone. The oracle
// here calls ICU directly, line by line, with nothing remembered between
// lines.

#include "utf8_codec.h"

#include "hodgson/unicode.h"
#include "hodgson/visual_form.h"

#include <gtest/gtest.h>
#include <unicode/ubidi.h>
#include <unicode/ushape.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// One paragraph without line separators: shape, then reorder with mirroring.
std::u32string icu_visual_form(std::u32string_view logical) {
    const std::u16string text = hodgson::utf8_to_utf16(hodgson_test::encode_utf8(logical));
    std::u16string shaped(text.size() + 16, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t shaped_length = u_shapeArabic(
        text.data(), static_cast<int32_t>(text.size()), shaped.data(), static_cast<int32_t>(shaped.size()),
        U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL | U_SHAPE_LENGTH_GROW_SHRINK |
            U_SHAPE_PRESERVE_PRESENTATION,
        &status);
    EXPECT_TRUE(U_SUCCESS(status));
    shaped.resize(static_cast<std::size_t>(shaped_length));

    const std::unique_ptr<UBiDi, decltype(&ubidi_close)> bidi(ubidi_open(), &ubidi_close);
    ubidi_setPara(bidi.get(), shaped.data(), shaped_length, UBIDI_DEFAULT_LTR, nullptr, &status);
    std::u16string visual(shaped.size(), u'\0');
    const int32_t visual_length = ubidi_writeReordered(bidi.get(), visual.data(), static_cast<int32_t>(visual.size()),
                                                       UBIDI_DO_MIRRORING, &status);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    visual.resize(static_cast<std::size_t>(visual_length));
    return hodgson_test::decode_utf8(hodgson::utf16_to_utf8(visual)).value_or(U"(invalid)");
}

// Lines written with '#' where a number goes.
std::u32string with_numbers(std::u32string_view pattern, const std::vector<std::u32string>& numbers) {
    std::u32string line;
    std::size_t next = 0;
    for (const char32_t c : pattern) {
        if (c == U'#') {
            line += numbers[next++ % numbers.size()];
        } else {
            line += c;
        }
    }
    return line;
}

const std::vector<std::vector<std::u32string>> number_sets = {
    {U"1"}, {U"42", U"7"}, {U"1000", U"999", U"5"}, {U"18446744073709551615", U"0", U"31"}, {U"3", U"1234567"}};

// Each holds what could move a number: Arabic letters (before which a number
// reads as an Arabic number), presentation forms, Latin words, separators
// between numbers, terminators next to them, brackets, embeddings and
// isolates, marks, Persian digits, a number first in the line.
const std::u32string_view patterns[] = {
    U"\u062F\u0631 \u062D\u0627\u0644 \u067E\u0631\u062F\u0627\u0632\u0634: \u06A9\u0627\u0631 # \u0628\u0627 tj=# "
    U"\u0648 \u0645\u0648\u0639\u062F \u062A\u062D\u0648\u06CC\u0644 #\u060C \u0632\u0645\u0627\u0646 = #",
    U"# = \uFBFD\uFECC\uFEE4\uFEA0\uFE97 \uFEE5\uFE8E\uFEE3\uFEAF \u060C# \uFEDE\uFBFE\uFEEE\uFEA4\uFE97 tj=# \uFE8E\uFE91 #",
    U"\uFE8E\uFEEB\uFEAD\uFE8E\uFB8F: [#, #, #, #]",
    U"Processing job # with tj=# and dj=#, cumulative time = #",
    U"#,# #.# #:# #/# -# +# #-#",
    U"\uFEB3\uFEE0\uFE8E\uFEE1 #,# #.# #:# #/# -# +#",
    U"\uFEB3\uFEE0 #% $# #\u00B0 \u066A# ##",
    U"(#) [\uFEB3#] {# \uFEB3} <#>",
    U"#",
    U"# \uFEB3",
    U"# abc \uFEB3 #",
    U"\u202B#, #\u202C \u202A\uFEB3 #\u202C \u202E# ab #\u202C",
    U"\u2067# a\u2069 \u2066\uFEB3 #\u2069 \u2068# \uFEB3\u2069",
    U"\uFEB3 #\u0651 #\u064B a#\u0300",
    U"\u06F1\u06F2# \u0661# #\u0662 \uFEB3",
    U"\u0627\u0644#\u0644\u0627 \u0644#\u0627",
    U"abc #   ",
    U"\uFEB3 #   \t#  ",
};

// The pattern with each set of numbers in turn, all through one converter,
// each line compared with ICU's conversion of it alone.
testing::AssertionResult converts_each_as_alone(hodgson::VisualFormConverter& converter,
                                                std::u32string_view pattern) {
    for (const auto& numbers : number_sets) {
        const std::u32string line = with_numbers(pattern, numbers);
        std::string converted;
        converter.append(hodgson_test::encode_utf8(line), converted);
        const std::u32string expected = icu_visual_form(line);
        if (hodgson_test::decode_utf8(converted).value_or(U"(invalid)") != expected) {
            return testing::AssertionFailure() << hodgson_test::encode_utf8(line) << " became " << converted
                                               << ", not " << hodgson_test::encode_utf8(expected);
        }
    }
    return testing::AssertionSuccess();
}

TEST(RepeatedPatterns, LinesThatDifferInTheirNumbersConvertAsEachAlone) {
    hodgson::VisualFormConverter converter;
    for (const std::u32string_view pattern : patterns) EXPECT_TRUE(converts_each_as_alone(converter, pattern));
}

TEST(RepeatedPatterns, RandomLinesConvertAsEachAlone) {
    // Characters of every bidirectional class that a line can hold, and
    // letters that shaping joins.
    const std::u32string alphabet =
        U"aZ \t05,.:/-+%$#()[]<>!\u00A0\u00B2\u060C\u061F\u0621\u0627\u0628\u0644\u0645\u0647\u067E\u06A9\u06CC"
        U"\u064B\u0651\u0640\u0661\u06F5\u05D0\u05D1\u200C\u200D\u200E\u200F\u202A\u202B\u202C\u202D\u202E\u2066"
        U"\u2067\u2068\u2069\uFB58\uFE8E\uFEB3\uFEFB\U0001D7CE\U00010900";
    std::mt19937 random(20261216);
    hodgson::VisualFormConverter converter;
    for (int round = 0; round < 20000; ++round) {
        std::u32string pattern;
        const auto length = std::uniform_int_distribution<int>(1, 24)(random);
        for (int i = 0; i < length; ++i) {
            pattern += std::uniform_int_distribution<int>(0, 3)(random) == 0
                           ? U'#'
                           : alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
        }
        // Text with nothing right-to-left and no Arabic letter is left as it
        // is, without asking ICU; a right-to-left letter anywhere makes ICU
        // convert every line.
        const std::u32string_view right_to_left = U"\u05D0\uFEB3\u0628";
        pattern.insert(std::uniform_int_distribution<std::size_t>(0, pattern.size())(random), 1,
                       right_to_left[std::uniform_int_distribution<std::size_t>(0, 2)(random)]);
        ASSERT_TRUE(converts_each_as_alone(converter, pattern));
    }
}

}  // namespace
