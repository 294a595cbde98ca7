// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The chart's words, from the second text table (hodgson/extra_texts.h),
// filled in for a schedule: the summary line and the description of one bar
// (a tooltip in the window, a title in SVG files).

#include "hodgson/chart/layout.h"
#include "hodgson/chart/schedule.h"
#include "hodgson/texts.h"

#include <cstddef>
#include <string>

namespace hodgson::chart {

std::string summary_text(const Schedule& schedule, Language language);

// The bar's table row, job number, processing time, due date, start,
// completion and whether it is late, on separate lines.
std::string bar_description(const Schedule& schedule, Lane lane, std::size_t position, Language language);

// Whose due date a mark is: "Due date 7: job 2, 5".
std::string due_mark_description(const DueMark& mark, Language language);

}  // namespace hodgson::chart
