// SPDX-License-Identifier: GPL-3.0-or-later

#include "expected_texts.h"

#include <regex>

namespace hodgson_test {

// Matches an English trace line against five patterns, captures its numbers as text and fills them
// into the template of the chosen language. The captures are never parsed, so digits come through
// unchanged whatever their size. A line that fits no pattern throws.
std::string translate_trace_line(const std::string& english, hodgson::Language language) {
    using hodgson::MessageKey;
    // Static, so that each pattern is compiled once and not again for each line of a long trace.
    static const std::regex initial(R"(Initial Sequence \(EDD\): (\[.*\]))");
    static const std::regex processing(
        R"(Processing: Job (-?\d+) with tj=(\d+) and due date (\d+), cumulative time = (\d+))");
    static const std::regex delay(R"(Delay: Job (-?\d+) with tj=(\d+) removed because Cj=(\d+) > dj=(\d+)\.)");
    static const std::regex final_sequence(R"(Final Sequence: (\[.*\]))");
    static const std::regex delayed_jobs(R"(Delayed Jobs: (\[.*\]))");
    std::smatch m;
    const auto in = [language](MessageKey key) { return std::u32string(expected_text(language, key)); };
    std::u32string out;
    if (std::regex_match(english, m, initial)) {
        out = fill(in(MessageKey::initial_sequence), {{U"seq", m[1]}});
    } else if (std::regex_match(english, m, processing)) {
        out = fill(in(MessageKey::processing), {{U"j", m[1]}, {U"tj", m[2]}, {U"dj", m[3]}, {U"time", m[4]}});
    } else if (std::regex_match(english, m, delay)) {
        // Time comes before the due date here, the reverse of the processing line: "Cj=12 > dj=9"
        // gives time 12 from m[3] and dj 9 from m[4].
        out = fill(in(MessageKey::delay), {{U"j", m[1]}, {U"tj", m[2]}, {U"time", m[3]}, {U"dj", m[4]}});
    } else if (std::regex_match(english, m, final_sequence)) {
        out = fill(in(MessageKey::final_sequence), {{U"seq", m[1]}});
    } else if (std::regex_match(english, m, delayed_jobs)) {
        out = fill(in(MessageKey::delayed_jobs), {{U"seq", m[1]}});
    } else {
        throw std::logic_error("not a trace line: " + english);
    }
    const std::string utf8 = encode_utf8(out);
    // English must come back unchanged, which catches a pattern and a template that have drifted
    // apart.
    if (language == hodgson::Language::english && utf8 != english) {
        throw std::logic_error("English template mismatch for: " + english);
    }
    return utf8;
}

}  // namespace hodgson_test
