// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/steps/pass_strip.h"

namespace hodgson::steps {

// Turns a step's schedule into chart bars with a flag for each completion after the due date, and
// works out an end for the strip that depends on the model alone, so it is the same at every step.
std::vector<chart::ScheduledJob> pass_bars(const StepModel& model, const StepState& state) {
    std::vector<chart::ScheduledJob> bars;
    bars.reserve(state.schedule().size());
    for (const PlacedJob& placed : state.schedule()) {
        const Job& job = model.edd_jobs()[placed.job];
        bars.push_back({model.rows()[placed.job], job, placed.start, placed.completion, placed.completion.is_after(job.dj)});
    }
    return bars;
}

// Processing times 3 and 4 with a last due date of 10 give 10; with a last due date of 5 they give
// 7.
CompletionTime strip_end(const StepModel& model) {
    CompletionTime end;
    for (const Job& job : model.edd_jobs()) end += job.tj;
    // In due-date order the last job has the latest due date.
    if (!model.edd_jobs().empty() && end < CompletionTime(static_cast<std::uint64_t>(model.edd_jobs().back().dj))) {
        end = CompletionTime(static_cast<std::uint64_t>(model.edd_jobs().back().dj));
    }
    return end;
}

}  // namespace hodgson::steps
