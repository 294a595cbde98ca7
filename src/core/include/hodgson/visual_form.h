// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Text for a display that lays glyphs out strictly left to right (the PDF
// writer, or a text area told to draw characters as they stand): Arabic-script
// letters are replaced by their contextual presentation forms, then every
// paragraph is reordered from logical to visual order by the Unicode
// bidirectional algorithm, its direction taken from its first strong letter.
// Presentation forms are already shaped and stay as they are: converting text
// that is in display form again only reorders it, which puts its words back
// into reading order with the shapes they were shown in.

#include <memory>
#include <string>
#include <string_view>

namespace hodgson {

// Each paragraph separator (LF, CR, CR LF, NEL, U+2029) ends a paragraph and
// keeps its place. A line separator (U+2028, vertical tab, form feed) keeps
// its place too: nothing moves across it, though the paragraph's direction
// carries on past it. Text with no Arabic-script letters and no
// right-to-left characters is returned byte for byte. Malformed UTF-8 in a line
// that needs converting is read as U+FFFD.
std::string visual_form(std::string_view utf8);

// visual_form for many texts in a row, such as the lines of a long trace: the
// converter keeps its buffers and its bidirectional state from one text to the
// next instead of setting them up for every line. Not for use by several
// threads at once.
class VisualFormConverter {
public:
    VisualFormConverter();
    ~VisualFormConverter();
    VisualFormConverter(const VisualFormConverter&) = delete;
    VisualFormConverter& operator=(const VisualFormConverter&) = delete;

    // Appends visual_form(utf8) to `out`.
    void append(std::string_view utf8, std::string& out);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// True when the line is already display-ready: it holds Arabic presentation
// forms and no Arabic-script letter that is still unshaped.
bool is_in_visual_form(std::string_view utf8_line);

}  // namespace hodgson
