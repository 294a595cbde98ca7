// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The line that a step's picture (and the Practice window) puts under the
// trace sentence at a drop. The trace's delay line keeps its fixed wording,
// which sets the late job's completion time against the due date of the job
// that goes; this line names both jobs: "Job 15 finishes at 8, after its due
// date 7. The longest job so far, job 10 (tj = 3), goes."
//
// It stands at the two steps that show a drop: the processing step that
// places the late job (where the picture already marks the job that goes)
// and the delay step after it. Worked out from the model's pass records in
// O(log passes), without the step's state.

#include "hodgson/steps/step_model.h"
#include "hodgson/texts.h"

#include <cstddef>
#include <string>

namespace hodgson::steps {

// The line in `language`, in logical order; empty at every other step.
// Throws std::out_of_range for a step beyond the last, as the model does.
std::string drop_explanation(const StepModel& model, std::size_t step, Language language);

}  // namespace hodgson::steps
