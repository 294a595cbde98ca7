// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Choosing the time axis's ticks: round values (1, 2 or 5 times a power of
// ten) far enough apart that their labels never touch.

#include "hodgson/completion_time.h"

#include <functional>
#include <string>

namespace hodgson::chart::detail {

struct TickScale {
    CompletionTime step;
    CompletionTime end;  // the axis ends at the first multiple of step not below the latest time
};

// The smallest round step for which each interval is at least `min_gap`
// wider than the widest label, the end value's; the label of a value is
// `label_width(value's decimal text)` wide. `latest` is at least 1. When not
// even one interval over the whole width fits, the step covers the latest
// time in one interval.
TickScale choose_ticks(CompletionTime latest, double axis_width, double min_gap,
                       const std::function<double(const std::string&)>& label_width);

}  // namespace hodgson::chart::detail
