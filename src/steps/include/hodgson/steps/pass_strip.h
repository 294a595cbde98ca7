// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Gantt strip of a step: the pass it belongs to, as far as it has got,
// in the chart library's terms, for chart::lay_out_strip (hodgson/chart/
// layout.h) and whatever paints that layout.

#include "hodgson/chart/schedule.h"
#include "hodgson/completion_time.h"
#include "hodgson/steps/step_model.h"

#include <vector>

namespace hodgson::steps {

// The jobs of the state's schedule() as bars, in the same order: table row,
// job, start, completion, and late when the job finishes after its due date
// (in a pass only the job it stops at can). At a delay step they are the
// jobs the drop keeps, as they stand after it: none of them late.
std::vector<chart::ScheduledJob> pass_bars(const StepModel& model, const StepState& state);

// The time the strip's axis reaches at every step of the model, so that it
// keeps one scale as the steps go by: the sum of all processing times or the
// latest due date, whichever is later.
CompletionTime strip_end(const StepModel& model);

}  // namespace hodgson::steps
