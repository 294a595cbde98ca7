// SPDX-License-Identifier: GPL-3.0-or-later

#include "ticks.h"

#include "wide.h"

namespace hodgson::chart::detail {

// Tries the steps 1, 2, 5, 10, 20, 50 and on, smallest first, and returns the first whose end
// label and gap fit one interval; a single interval is taken whatever its width, which ends the
// loop.
TickScale choose_ticks(CompletionTime latest, double axis_width, double min_gap,
                       const std::function<double(const std::string&)>& label_width) {
    const Wide last = to_wide(latest) == 0 ? 1 : to_wide(latest);
    Wide power = 1;
    for (;;) {
        for (const unsigned multiple : {1U, 2U, 5U}) {
            const Wide step = power * multiple;
            // Rounded up: last 23 and step 10 give 3 intervals, ending at 30.
            const Wide intervals = (last + step - 1) / step;
            const Wide end = intervals * step;
            const double spacing = axis_width / static_cast<double>(intervals);
            if (intervals == 1 || spacing >= label_width(format_number(to_time(end))) + min_gap) {
                return {to_time(step), to_time(end)};
            }
        }
        power *= 10;
    }
}

}  // namespace hodgson::chart::detail
