// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a screen reader is given where the window shows something else or
// nothing: the reading order of a line shown in display form, and the short
// sentences spoken after a calculation or a change of language. Toolkit-free,
// so that every front end speaks the same words; the words come from the
// second text table (hodgson/extra_texts.h).

#include "hodgson/jobs.h"
#include "hodgson/texts.h"

#include <span>
#include <string>
#include <string_view>

namespace hodgson {

// The line a display-form line (visual_form's output) was made from, as
// near as the display form tells: the line put back into reading order as a
// right-to-left paragraph (every Persian trace line is one), and the letters
// that shaping turned into presentation forms, ligatures included, become
// the letters themselves again. The bidirectional algorithm has no exact
// inverse (brackets around numbers after a Latin word are one case), so a
// caller that still has the line it showed reads that instead. A line
// without a right-to-left character is returned as it stands. One line,
// without a line break; the result has as many UTF-16 units as
// reading_order_length says.
std::u16string reading_order(std::u16string_view display_line);
// The length in UTF-16 units of reading_order(display_line), found without
// reordering the line: a long trace's offsets are counted from it.
std::size_t reading_order_length(std::u16string_view display_line);

// After Calculate: how many jobs the table has and which are late, by their
// job numbers in the order they were dropped ("6 jobs, 1 late: job 2"). At
// most ten job numbers are named. `table` in table order.
std::string calculation_outcome(std::span<const Job> table, Language language);

// After the language changed: the new language, in its own words.
std::string language_announcement(Language language);

}  // namespace hodgson
