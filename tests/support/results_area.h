// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the results area holds after a calculation, put together from trace
// lines written out in the tests, never by the core: every line followed by
// an empty line (as first_example_english_area in worked_examples.h spells
// out), and in Persian every line in display form from GNU FriBidi.

#include "display_oracle.h"

#include "hodgson/texts.h"

#include <string>
#include <vector>

namespace hodgson_test {

// The lines as they stand, each followed by an empty line.
inline std::string results_area(const std::vector<std::string>& lines) {
    std::string content;
    for (const std::string& line : lines) content += line + "\n\n";
    return content;
}

// The area after a calculation in `language` with these trace lines in
// stored form (translate_trace gives the Persian lines of an English trace):
// Persian lines are shown in display form, English lines as they are.
inline std::string shown_results_area(const std::vector<std::string>& stored_lines, hodgson::Language language) {
    if (language != hodgson::Language::persian) return results_area(stored_lines);
    std::vector<std::string> shown;
    shown.reserve(stored_lines.size());
    for (const std::string& line : stored_lines) shown.push_back(fribidi_visual_form(line));
    return results_area(shown);
}

}  // namespace hodgson_test
