// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Every catalogue text written out as code points, and the translation of an
// expected English trace line into the line of another language with the same
// numbers. Nothing here uses the core's own literals or converters, so a lost
// or changed character in the core shows up as a difference.

#include "utf8_codec.h"

#include "hodgson/texts.h"

#include <array>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hodgson {
// Readable parameter names in test output.
inline void PrintTo(Language language, std::ostream* os) { *os << language_name(language); }
}  // namespace hodgson

namespace hodgson_test {

struct ExpectedText {
    hodgson::MessageKey key;
    std::string_view name;
    std::u32string_view english;
    std::u32string_view persian;
};

// Every catalogue text, written with code point escapes. The Persian texts use
// the Persian letters U+067E, U+0686, U+06A9, U+06AF and U+06CC, the Arabic
// comma U+060C, alef followed by U+064B in the two warnings, U+0623 in the
// delay text, and a zero-width non-joiner U+200C in no_data and delayed_jobs.
inline constexpr std::array<ExpectedText, 20> expected_catalogue{{
    {hodgson::MessageKey::title, "title",
     U"Hodgson's Algorithm",
     U"\u0627\u0644\u06AF\u0648\u0631\u06CC\u062A\u0645 \u0647\u0627\u062C\u0633\u0648\u0646"},
    {hodgson::MessageKey::add_row, "add_row",
     U"Add Row",
     U"\u0633\u0637\u0631 \u062C\u062F\u06CC\u062F"},
    {hodgson::MessageKey::calculate, "calculate",
     U"Calculate",
     U"\u0645\u062D\u0627\u0633\u0628\u0647"},
    {hodgson::MessageKey::clear_all, "clear_all",
     U"Clear All",
     U"\u062D\u0630\u0641 \u06A9\u0627\u0645\u0644"},
    {hodgson::MessageKey::save_text, "save_text",
     U"Save Result: Text",
     U"\u0630\u062E\u06CC\u0631\u0647 \u0646\u062A\u06CC\u062C\u0647: \u0645\u062A\u0646"},
    {hodgson::MessageKey::save_pdf, "save_pdf",
     U"Save Result: PDF",
     U"\u0630\u062E\u06CC\u0631\u0647 \u0646\u062A\u06CC\u062C\u0647: PDF"},
    {hodgson::MessageKey::remove, "remove",
     U"Remove",
     U"\u062D\u0630\u0641"},
    {hodgson::MessageKey::job_number, "job_number",
     U"Job #",
     U"\u06A9\u0627\u0631 #"},
    {hodgson::MessageKey::processing_time, "processing_time",
     U"Processing Time (tj)",
     U"\u0632\u0645\u0627\u0646 \u067E\u0631\u062F\u0627\u0632\u0634 (tj)"},
    {hodgson::MessageKey::due_date, "due_date",
     U"Due Date (dj)",
     U"\u0645\u0648\u0639\u062F \u062A\u062D\u0648\u06CC\u0644 (dj)"},
    {hodgson::MessageKey::action, "action",
     U"Action",
     U"\u0639\u0645\u0644\u06CC\u0627\u062A"},
    {hodgson::MessageKey::warning_empty, "warning_empty",
     U"Please enter all values correctly.",
     U"\u0644\u0637\u0641\u0627\u064B \u0647\u0645\u0647 \u0645\u0642\u0627\u062F\u06CC\u0631 \u0631\u0627 \u0628\u0647 \u062F\u0631\u0633\u062A\u06CC \u0648\u0627\u0631\u062F \u0646\u0645\u0627\u06CC\u06CC\u062F."},
    {hodgson::MessageKey::warning_invalid, "warning_invalid",
     U"Please enter valid numeric values.",
     U"\u0644\u0637\u0641\u0627\u064B \u0645\u0642\u0627\u062F\u06CC\u0631 \u0639\u062F\u062F\u06CC \u0645\u0639\u062A\u0628\u0631 \u0648\u0627\u0631\u062F \u06A9\u0646\u06CC\u062F."},
    {hodgson::MessageKey::no_data, "no_data",
     U"No data entered.",
     U"\u0647\u06CC\u0686 \u062F\u0627\u062F\u0647\u200C\u0627\u06CC \u0648\u0627\u0631\u062F \u0646\u0634\u062F\u0647 \u0627\u0633\u062A."},
    {hodgson::MessageKey::initial_sequence, "initial_sequence",
     U"Initial Sequence (EDD): {seq}",
     U"\u062A\u0631\u062A\u06CC\u0628 \u0627\u0648\u0644\u06CC\u0647 (EDD): {seq}"},
    {hodgson::MessageKey::processing, "processing",
     U"Processing: Job {j} with tj={tj} and due date {dj}, cumulative time = {time}",
     U"\u062F\u0631 \u062D\u0627\u0644 \u067E\u0631\u062F\u0627\u0632\u0634: \u06A9\u0627\u0631 {j} \u0628\u0627 tj={tj} \u0648 \u0645\u0648\u0639\u062F \u062A\u062D\u0648\u06CC\u0644 {dj}\u060C \u0632\u0645\u0627\u0646 \u062A\u062C\u0645\u0639\u06CC = {time}"},
    {hodgson::MessageKey::delay, "delay",
     U"Delay: Job {j} with tj={tj} removed because Cj={time} > dj={dj}.",
     U"\u062A\u0623\u062E\u06CC\u0631: \u06A9\u0627\u0631 {j} \u0628\u0627 tj={tj} \u062D\u0630\u0641 \u0634\u062F \u0632\u06CC\u0631\u0627 Cj={time} > dj={dj}."},
    {hodgson::MessageKey::final_sequence, "final_sequence",
     U"Final Sequence: {seq}",
     U"\u0645\u0631\u062D\u0644\u0647 \u0646\u0647\u0627\u06CC\u06CC: \u062A\u0631\u062A\u06CC\u0628 \u06A9\u0627\u0631\u0647\u0627: {seq}"},
    {hodgson::MessageKey::delayed_jobs, "delayed_jobs",
     U"Delayed Jobs: {seq}",
     U"\u06A9\u0627\u0631\u0647\u0627\u06CC \u062D\u0630\u0641\u200C\u0634\u062F\u0647: {seq}"},
    {hodgson::MessageKey::file_saved, "file_saved",
     U"Results saved successfully!",
     U"\u0646\u062A\u0627\u06CC\u062C \u0628\u0627 \u0645\u0648\u0641\u0642\u06CC\u062A \u0630\u062E\u06CC\u0631\u0647 \u0634\u062F\u0646\u062F!"},
}};

inline std::u32string_view expected_text(hodgson::Language language, hodgson::MessageKey key) {
    for (const ExpectedText& text : expected_catalogue) {
        if (text.key == key) return language == hodgson::Language::persian ? text.persian : text.english;
    }
    throw std::logic_error("key missing from the expected catalogue");
}

inline std::string expected_utf8(hodgson::Language language, hodgson::MessageKey key) {
    return encode_utf8(expected_text(language, key));
}

// Fills {name} placeholders in an expected template.
inline std::u32string fill(std::u32string text,
                           const std::vector<std::pair<std::u32string, std::string>>& values) {
    for (const auto& [name, value] : values) {
        const std::u32string placeholder = U"{" + name + U"}";
        const std::u32string replacement(value.begin(), value.end());  // ASCII numbers
        for (std::size_t pos = text.find(placeholder); pos != std::u32string::npos;
             pos = text.find(placeholder, pos + replacement.size())) {
            text.replace(pos, placeholder.size(), replacement);
        }
    }
    return text;
}

// Turns one expected English trace line into the line of the given language
// with the same numbers, using the templates above. English lines come back
// as they are after a check that they have one of the five trace shapes.
// Defined out of line: its regular expressions cost several seconds of
// compiling in every test file that calls it.
std::string translate_trace_line(const std::string& english, hodgson::Language language);

// The Persian no-data line in display form, from GNU FriBidi and checked by
// eye: shaped, and drawn from left to right.
inline constexpr std::u32string_view persian_no_data_shown =
    U"\u002E\uFE96\uFEB3\uFE8D\u0020\uFEE9\uFEAA\uFEB8\uFEE7\u0020\uFEA9\uFEAD\uFE8D\uFEED\u0020\uFBFC\uFE8D"
    U"\u200C\uFEE9\uFEA9\uFE8D\uFEA9\u0020\uFB7B\uFBFF\uFEEB";

inline std::vector<std::string> translate_trace(const std::vector<std::string>& english,
                                                hodgson::Language language) {
    std::vector<std::string> out;
    out.reserve(english.size());
    for (const std::string& line : english) out.push_back(translate_trace_line(line, language));
    return out;
}

}  // namespace hodgson_test
