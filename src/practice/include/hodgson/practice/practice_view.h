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
#include "hodgson/steps/shown_step.h"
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

// What the picture of a question shows, as data (hodgson/steps/shown_step.h):
// the state after the last question answered, with nothing of the question
// asked or of any later one. The picture and its reading are both made from
// it.
steps::ShownStep question_shown(const Exercise& exercise, const Question& question);

// What a screen reader reads of the picture, one line each: the question,
// then what the picture shows (shown_step_lines): the pass, every job with
// its processing time, due date and what is known of it so far, and the
// late jobs so far.
std::string picture_reading(const Exercise& exercise, const Question& question, Language language);
// The same when the session is over: the outcome in full.
std::string outcome_reading(const Exercise& exercise, Language language);

// The question as it is said when it appears, with what answering it needs
// from the picture: "Job 2 starts at 2. When does it finish? Job 2 has
// processing time 3." A finish question adds the job's processing time; an
// on-time question its completion time (already answered) and due date; the
// job that goes, the processing times of the jobs placed in the pass; the
// order question, every job's due date in table order.
std::string question_speech(const Exercise& exercise, const Question& question, Language language);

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
