// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Calculate's answer, shared by the bindings that hand over the whole trace
// and those that keep it in the module for the page to read a window at a
// time.

#include "hodgson/jobs.h"
#include "hodgson/texts.h"

#include <string>
#include <vector>

namespace hodgson::web {

// Calculate on valid jobs in table order: the sentence a screen reader
// hears; the final sequence and the late jobs, as numbers and as the trace's
// last two lines ("outcome"); and "line_count", how many lines the results
// show: the trace's, or one line, the note that takes the place of a trace
// longer than the window shows ("note"), or the no-data line of an empty
// table. With `all_lines` the answer holds those lines too ("lines");
// without, they stay in the module for trace_lines to hand out.
std::string calculation(std::vector<Job> jobs, Language language, bool all_lines);

}  // namespace hodgson::web
