// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the Practice window shows, worked out without a widget toolkit so that
// tests read it as the window does.
//
// How the parts fit
// -----------------
// The window walks a Session (practice.h). For the question at hand,
// question_picture() names the step of the Exercise's StepModel whose state
// the picture draws and what the picture withholds (steps::Withheld,
// step_picture.h): the picture is Step by Step's, drawn by the same layout
// and painter, less whatever the question asks. Every text the window says
// (the reply to an answer, the progress, the summary at the end) is put
// into words here in either language; the window only shows it and has a
// screen reader say it.

#include "hodgson/practice/practice.h"
#include "hodgson/steps/step_picture.h"
#include "hodgson/texts.h"

#include <chrono>
#include <cstddef>
#include <string>

namespace hodgson::practice {

// The picture of a question: the state of `step`, less `withheld`.
struct QuestionPicture {
    std::size_t step = 0;
    steps::Withheld withheld;
};

// The order question shows the jobs in table order; a placement shows its
// step with the asked time or mark left out; the job that goes, its late
// step without the note on the one that goes; the final questions, the jobs
// in table order with nothing of the passes. No picture tells how many
// passes there are.
QuestionPicture question_picture(const Question& question);

// What the window says after `reply` to `asked` (the question it answered):
// "Right.", the hint for a wrong or unreadable answer, or the right answer
// when it has been revealed.
std::string reply_text(const Exercise& exercise, const Question& asked, const Session::Reply& reply,
                       Language language);

// "3 of 16 questions done".
std::string progress_text(const Session& session, Language language);

// The end of a session, one line each: the score (right at the first try,
// out of all questions), the mistakes by kind and the time taken.
std::string summary_text(const Session& session, std::chrono::seconds taken, Language language);

}  // namespace hodgson::practice
