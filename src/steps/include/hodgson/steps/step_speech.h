// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a screen reader is given for a step of the Step by Step window, where
// the window shows a picture: the step's state in short words, said after
// the step's sentence at every step ("Pass 2 of 3, step 5 of 9; placed 3,
// dropped 1; job 4 late: 9 > 8; longest job 1 goes"), and the details the
// picture shows besides (the list of late jobs, the jobs this pass has
// placed with their times, as the strip draws them). Toolkit-free, so that
// every window that shows a step, and the tests, say the same words, in
// English or Persian (logical order, unshaped, with ASCII digits as the
// trace has them).

#include "hodgson/steps/step_model.h"
#include "hodgson/texts.h"

#include <cstddef>
#include <string>

namespace hodgson::steps {

// The pass and step, the counts, and at a step with a late job that job
// with its completion time against its due date and the job chosen to go.
std::string step_state_text(const StepModel& model, const StepState& state, Language language);

// The details, one line each, without a line break at the end: the late jobs
// so far, by job number in the order dropped ("Late jobs: 2, 5"), and the
// jobs this pass has placed with their start and completion ("This pass: job
// 1 from 0 to 2, job 3 from 2 to 5"). Each list names at most `listed` jobs
// and then how many more there are; a line with nothing to list is left out.
std::string step_details_text(const StepModel& model, const StepState& state, Language language,
                              std::size_t listed = 20);

// What is said when a step is shown: its sentence, then its state.
std::string step_speech(const std::string& sentence, const std::string& state);

// All a screen reader reads of a step: the sentence, the state and the
// details, one per line, the empty ones left out.
std::string step_reading(const std::string& sentence, const std::string& state, const std::string& details);

}  // namespace hodgson::steps
