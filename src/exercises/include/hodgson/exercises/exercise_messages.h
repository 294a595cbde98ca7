// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The words for what the exercise library reports, from the second text
// table (hodgson/extra_texts.h), in logical order: a checked answer's verdict
// with its reason, and why no table was generated.

#include "hodgson/exercises/answer_check.h"
#include "hodgson/exercises/exercise.h"
#include "hodgson/texts.h"

#include <cstddef>
#include <limits>
#include <string>

namespace hodgson::exercises {

// The verdict and its reason in one paragraph, for a student.
// A list of jobs in the message names at most `jobs_listed` of them, then
// how many more there are: the window keeps a verdict on a large table short
// enough to show at once, the companion names them all.
std::string answer_message(const AnswerCheck& check, Language language,
                           std::size_t jobs_listed = std::numeric_limits<std::size_t>::max());

// Why generate_exercise made no table; empty for a generated one. An invalid
// parameter is named by its label in the New Exercise dialog.
std::string generation_message(const GenerationResult& result, const ExerciseParameters& parameters,
                               Language language);

}  // namespace hodgson::exercises
