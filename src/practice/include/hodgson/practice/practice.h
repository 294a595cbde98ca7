// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Practice: the student runs Hodgson's algorithm and every answer is graded.
//
// How the parts fit
// -----------------
// An Exercise is built once from a job table (at most max_jobs jobs). It
// works the algorithm out with a StepModel (hodgson/steps/step_model.h) and
// turns it into the questions a student answers, in the order the trace
// goes:
//   order       "Put the jobs in due-date order"            job numbers
//   finish      "Job 4 starts at 6. When does it finish?"   a number
//   on_time     "Is job 4 on time?"                         on time / late
//   goes        "Job 3 finishes late. Which job goes?"      a job number
//   final       "Which jobs are on time, in order?"         job numbers
//   late        "Which jobs are late?"                      job numbers, any order
// A pass after the first asks nothing about the jobs before the one dropped:
// they keep their times and are shown as given.
//
// grade() reads a typed answer (job numbers as Check an Answer reads them;
// "o"/"l", "on time"/"late" or their Persian words) and says whether it is
// right, and when it is not, which rule it breaks (a Hint, put into words by
// hint_text in either language; a hint names the rule, never the answer).
// An answer that cannot be read as an answer to the question at all is
// `unreadable`: the window asks again without counting a try; the companion,
// which grades first tries only, counts it as a mistake.
//
// A Session walks the questions as the window does: a right answer moves on,
// a wrong one gives the hint, a second wrong one reveals the answer, counts a
// mistake of the question's kind and moves on. It records every answer given,
// for the score, the mistakes by kind and the practice record.
//
// Everything here is plain data and text: the Practice window, its record
// PDF and hodgson-trace --practice-questions / --grade-practice all use it.

#include "hodgson/completion_time.h"
#include "hodgson/jobs.h"
#include "hodgson/steps/step_model.h"
#include "hodgson/texts.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hodgson::practice {

// The longest table practice takes: a longer one is refused with a message.
inline constexpr std::size_t max_jobs = 30;

enum class QuestionKind { order, finish, on_time, goes, final_on_time, final_late };

// "order", "finish", "on_time", "goes", "final", "late": the kind's name where
// a program reads it (the companion's JSON).
std::string_view kind_name(QuestionKind kind);

// What a mistake counts as in the score.
enum class MistakeKind { order, completion_time, on_time_or_late, job_that_goes, final_answer };
inline constexpr std::size_t mistake_kind_count = 5;
MistakeKind mistake_kind(QuestionKind kind);

struct Question {
    QuestionKind kind = QuestionKind::order;
    // The job asked about, as an EDD index (StepModel's numbering): the job
    // placed (finish, on_time), the late job (goes); none for the rest.
    std::optional<std::size_t> job;
    // The step of the StepModel whose state the question stands at: the
    // picture shows that state with what the question asks hidden.
    //   order: 0; finish and on_time: the processing step placing `job`;
    //   goes: the processing step where `job` finished late (the delay step
    //   is the next one); final: step_count() - 2; late: step_count() - 1.
    std::size_t step = 0;

    // The right answer, by kind.
    std::vector<std::size_t> jobs;  // order, final_on_time, final_late (EDD indices; late: in the order dropped)
    CompletionTime start;           // finish, on_time: when `job` starts
    CompletionTime finish;          // finish, on_time: when it finishes
    bool on_time = false;           // on_time
    std::size_t goes = 0;           // goes: EDD index of the job that goes
};

enum class Outcome { right, wrong, unreadable };

// The rule a wrong answer breaks; what hint_text says.
enum class Hint {
    none,                   // right
    // unreadable
    expected_jobs,          // "Type job numbers separated by spaces or commas"
    expected_number,        // "Type a number"
    expected_on_time_late,  // "Type o (on time) or l (late)"
    unknown_job,            // `first`: a number that is no job of the table
    repeated_job,           // `first`: named twice
    // wrong
    order_missing_jobs,     // the order leaves out jobs (or names too few)
    order_due_dates,        // `first` (due x) comes after `second` (due y) with y < x
    order_ties,             // equal due dates keep the table's order: `first` before `second`
    finish_rule,            // a job finishes at its start plus its processing time
    on_time_rule,           // on time when it finishes by its due date (Cj <= dj)
    goes_rule,              // the longest job placed so far in this pass, the first of equals; need not be the late job
    final_rule,             // the on-time jobs are those of the last pass, in due-date order
    late_rule,              // the late jobs are exactly the ones dropped
};

struct Grade {
    Outcome outcome = Outcome::unreadable;
    Hint hint = Hint::none;
    // The jobs a hint names (EDD indices), when it names any.
    std::optional<std::size_t> first;
    std::optional<std::size_t> second;
    // A number the answer held that is not a job of the table (unknown_job).
    std::optional<std::int64_t> number;
};

class Exercise {
public:
    // `table` as the table holds it; at most max_jobs jobs, every job valid
    // (the caller refuses a faulty table as Calculate does).
    explicit Exercise(std::span<const Job> table);

    const steps::StepModel& model() const { return model_; }
    const std::vector<Question>& questions() const { return questions_; }

    // The question in words: "Job 4 starts at 6. When does it finish?"
    std::string question_text(const Question& question, Language language) const;
    // The right answer as the companion prints it and the record shows it:
    // job numbers joined by ", ", a number, or "on time" / "late" in
    // `language`.
    std::string answer_text(const Question& question, Language language) const;
    // The table row (from 1) of an EDD index, and the job's number.
    std::size_t row_of(std::size_t edd_index) const;
    std::int64_t number_of(std::size_t edd_index) const;

    Grade grade(const Question& question, std::string_view typed) const;
    // The hint in words; empty for a right answer.
    std::string hint_text(const Question& question, const Grade& grade, Language language) const;

private:
    steps::StepModel model_;
    std::vector<Question> questions_;
};

// One question as the student went through it.
struct AnswerRecord {
    std::vector<std::string> given;  // the readable answers, in order (unreadable ones are not kept)
    bool right_first = false;        // right at the first try
    bool revealed = false;           // answered wrong twice: the answer was shown
};

class Session {
public:
    explicit Session(const Exercise& exercise);

    const Exercise& exercise() const { return *exercise_; }
    bool finished() const { return current_ == exercise_->questions().size(); }
    std::size_t current_index() const { return current_; }
    const Question& current() const;  // not when finished()

    // Grades `typed` against the current question and moves on when it is
    // right or has been wrong twice.
    struct Reply {
        Grade grade;
        bool moved_on = false;
        bool revealed = false;  // wrong the second time: the answer is shown
    };
    Reply answer(std::string_view typed);

    std::size_t done() const { return current_; }
    std::size_t total() const { return exercise_->questions().size(); }
    // Right at the first try.
    std::size_t score() const;
    std::array<std::size_t, mistake_kind_count> mistakes() const;
    const std::vector<AnswerRecord>& records() const { return records_; }

private:
    const Exercise* exercise_;
    std::size_t current_ = 0;
    std::size_t tries_ = 0;
    std::vector<AnswerRecord> records_;
};

}  // namespace hodgson::practice
