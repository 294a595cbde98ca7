// SPDX-License-Identifier: GPL-3.0-or-later

// The second text table: complete in both languages and written with the
// Persian letters.

#include "expected_texts.h"
#include "files.h"

#include "hodgson/extra_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using hodgson::ExtraKey;
using hodgson::Language;

// The cast from a loop index relies on the ExtraKey values running from 0 to extra_key_count - 1
// without gaps.
TEST(ExtraTexts, EveryKeyHasBothLanguagesInValidUtf8) {
    const hodgson::ExtraTexts texts;
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < hodgson::extra_key_count; ++i) {
        const auto key = static_cast<ExtraKey>(i);
        SCOPED_TRACE(std::string(hodgson::key_name(key)));
        // insert reports false in second when the name is already in the set, so a repeated name
        // fails at the key that repeats it.
        EXPECT_TRUE(names.insert(hodgson::key_name(key)).second) << "name used twice";
        for (const Language language : {Language::english, Language::persian}) {
            const auto decoded = hodgson_test::decode_utf8(texts(language, key));
            ASSERT_TRUE(decoded.has_value());
            EXPECT_FALSE(decoded->empty());
        }
        // A text left the same in both languages fails here, so a key whose wording is meant to be
        // shared would need an exception.
        EXPECT_NE(texts(Language::english, key), texts(Language::persian, key));
    }
}

TEST(ExtraTexts, PersianUsesPersianLettersNotArabicLookAlikes) {
    // Arabic kaf, yeh and alef maksura look like the Persian letters but are
    // other characters, and break searching and shaping.
    const hodgson::ExtraTexts texts;
    for (std::size_t i = 0; i < hodgson::extra_key_count; ++i) {
        const auto key = static_cast<ExtraKey>(i);
        const std::u32string persian = *hodgson_test::decode_utf8(texts(Language::persian, key));
        // The Persian counterparts are U+06A9 for kaf and U+06CC for yeh. Searching the decoded
        // text compares whole characters, not bytes.
        for (const char32_t look_alike : {U'\u0643', U'\u064A', U'\u0649'}) {
            EXPECT_EQ(persian.find(look_alike), std::u32string::npos)
                << hodgson::key_name(key) << " holds " << hodgson_test::code_points(std::u32string{look_alike});
        }
    }
}

TEST(ExtraTexts, ChosenTextsWordForWord) {
    const hodgson::ExtraTexts texts;
    EXPECT_EQ(texts(Language::english, ExtraKey::chart_title), "Schedule Chart");
    // The wanted title holds a zero-width non-joiner, U+200C, inside its second word and ends in
    // the Persian yeh, U+06CC. Both are easily lost when the text is retyped.
    EXPECT_EQ(hodgson_test::code_points(*hodgson_test::decode_utf8(texts(Language::persian, ExtraKey::chart_title))),
              hodgson_test::code_points(U"\u0646\u0645\u0648\u062F\u0627\u0631 \u0632\u0645\u0627\u0646\u200C\u0628\u0646\u062F\u06CC"));
}

}  // namespace
