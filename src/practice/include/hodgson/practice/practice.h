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
// Each pass asks finish and on_time for every job it places, then, when the
// last of them finishes late, goes. A pass after the first asks nothing
// about the jobs before the one dropped (in due-date order): they keep their
// times and are shown as given; the jobs after it are asked again, as their
// times moved.
//
// Which tables practice takes
// ---------------------------
// Answers name jobs by their numbers (Job::j), so a table whose job numbers
// repeat cannot be practised: the jobs could not be told apart. Nor can a
// table of more than max_jobs jobs, nor an empty one. refusal() says so for
// such a table and questions() is empty (a Session on it is finished at
// once); refusal_text() puts it into words, in the manner of Check an
// Answer's table_repeats. Nothing here throws for a table's contents.
//
// grade() reads a typed answer (job numbers as Check an Answer reads them,
// read_answer in hodgson/exercises/answer_check.h, Persian digits and "،"
// included; a finish time read exactly, however many digits, as the key
// prints sums past 64 bits; "o"/"l", "on time"/"late" or their Persian words
// "به\u200cموقع" / "با تأخیر", short "دیر") and says whether it is right, and when it is not,
// which rule it breaks (a Hint, put into words by hint_text in either
// language; a hint names the rule, never the answer). An answer that cannot
// be read as an answer to the question at all is `unreadable`: the window
// asks again without counting a try; the companion, which grades first
// tries only, counts it as a mistake.
//
// One rule for every question: only a readable answer is a try. An empty
// answer, gibberish, a number that is no job of the table or a job named
// twice is unreadable, so that Enter pressed by mistake costs no try. A list
// of no jobs (a final question on a table where nothing, or everything, is
// late) is given as "none" / "هیچ" / "هیچ\u200cکدام". The order question wants
// every job, each once, and says that equal due dates keep the table's
// order; the late jobs may come in any order.
//
// A Session walks the questions as the window does: a right answer moves on,
// a wrong one gives the hint and counts a mistake of the question's kind, a
// second wrong one reveals the answer and moves on. It records every answer given,
// for the score, the mistakes by kind and the practice record.
//
// Everything here is plain data and text: the Practice window, its record
// PDF and hodgson-trace --practice-questions / --grade-practice all use it.
// The words are in the second text table (extra_texts.h, practice_*).

#include "hodgson/completion_time.h"
#include "hodgson/jobs.h"
#include "hodgson/steps/step_model.h"
#include "hodgson/texts.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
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
    // The pass the question belongs to (from 0); none for order, final, late.
    std::optional<std::size_t> pass;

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
    expected_jobs,          // "Expected job numbers separated by spaces or commas"
    expected_number,        // "Expected a number"
    expected_on_time_late,  // "Expected o (on time) or l (late)"
    unknown_job,            // `number`: a number that is no job of the table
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
    // unreadable, added after the first draft of this header
    expected_one_job,       // "Expected one job number" (goes)
    // the rule of a question, for an answer that was never given (the companion's missing lines)
    order_rule,             // due dates first, earliest first; equal due dates keep the table's order
    // unreadable: an empty answer to a final question ("none" is the answer for no job)
    expected_jobs_or_none,  // "Expected job numbers, or none when there is no job"
};

// The hint that states the rule of a kind of question: order_rule,
// finish_rule, on_time_rule, goes_rule, final_rule, late_rule.
Hint rule_hint(QuestionKind kind);

struct Grade {
    Outcome outcome = Outcome::unreadable;
    Hint hint = Hint::none;
    // The jobs a hint names (EDD indices), when it names any.
    std::optional<std::size_t> first;
    std::optional<std::size_t> second;
    // A number the answer held that is not a job of the table (unknown_job).
    std::optional<std::int64_t> number;
};

// Why a table cannot be practised.
enum class Refusal {
    none,
    no_jobs,          // an empty table
    too_many_jobs,    // more than max_jobs
    repeated_job,     // a job number appears twice: `repeated_number`
};

class Exercise {
public:
    // `table` as the table holds it, every job valid (the caller refuses a
    // faulty table as Calculate does). A table that practice does not take
    // gives no questions and a refusal (see above).
    explicit Exercise(std::span<const Job> table);

    Refusal refusal() const { return refusal_; }
    // The first job number that appears twice (repeated_job).
    std::int64_t repeated_number() const { return repeated_number_; }
    // "Practice takes at most 30 jobs; this table has 31.", ...; empty when
    // the table is taken.
    std::string refusal_text(Language language) const;

    const steps::StepModel& model() const { return model_; }
    const std::vector<Question>& questions() const { return questions_; }

    // The question in words: "Job 4 starts at 6. When does it finish?"
    std::string question_text(const Question& question, Language language) const;
    // The right answer as the companion prints it and the record shows it:
    // job numbers joined by ", ", a number, or "on time" / "late" in
    // `language`; "none" ("هیچ\u200cکدام") for a list of no jobs.
    std::string answer_text(const Question& question, Language language) const;
    // The table row (from 1) of an EDD index, and the job's number.
    std::size_t row_of(std::size_t edd_index) const;
    std::int64_t number_of(std::size_t edd_index) const;

    Grade grade(const Question& question, std::string_view typed) const;
    // The hint in words; empty for a right answer (Hint::none).
    std::string hint_text(const Question& question, const Grade& grade, Language language) const;

private:
    steps::StepModel model_;
    std::vector<Question> questions_;
    Refusal refusal_ = Refusal::none;
    std::int64_t repeated_number_ = 0;
    std::size_t table_size_ = 0;
    std::map<std::int64_t, std::size_t> index_of_number_;  // job number -> EDD index
};

// One question as the student went through it.
struct AnswerRecord {
    std::vector<std::string> given;  // the readable answers, in order (unreadable ones are not kept)
    bool right_first = false;        // right at the first try
    bool revealed = false;           // answered wrong twice: the answer was shown
};

class Session {
public:
    // The exercise must outlive the session.
    explicit Session(const Exercise& exercise);

    const Exercise& exercise() const { return *exercise_; }
    bool finished() const { return current_ == exercise_->questions().size(); }
    std::size_t current_index() const { return current_; }
    const Question& current() const;  // not when finished(): throws std::out_of_range

    // Grades `typed` against the current question and moves on when it is
    // right or has been wrong twice. An unreadable answer changes nothing.
    // When finished(), the reply is unreadable and nothing changes.
    struct Reply {
        Grade grade;
        bool moved_on = false;
        bool revealed = false;  // wrong the second time: the answer is shown
    };
    Reply answer(std::string_view typed);

    std::size_t done() const { return current_; }
    std::size_t total() const { return exercise_->questions().size(); }
    // How many wrong tries the current question has had (0 or 1).
    std::size_t tries() const { return tries_; }
    // Right at the first try.
    std::size_t score() const;
    // The questions whose first try was wrong, by MistakeKind: with score(),
    // every question answered is counted once.
    std::array<std::size_t, mistake_kind_count> mistakes() const;
    // One record per question, in order; those not reached yet are empty.
    const std::vector<AnswerRecord>& records() const { return records_; }

private:
    const Exercise* exercise_;
    std::size_t current_ = 0;
    std::size_t tries_ = 0;
    std::vector<AnswerRecord> records_;
};

}  // namespace hodgson::practice
