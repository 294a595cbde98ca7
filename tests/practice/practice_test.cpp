// SPDX-License-Identifier: GPL-3.0-or-later

// Practice on worked examples: every question with its step, its words and
// its right answer, worked out by hand from Hodgson's algorithm; the hint of
// each kind of wrong answer; answers typed in Persian; sessions as the
// Practice window runs them; and the tables practice refuses.

#include "hodgson/practice/practice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using hodgson::Job;
using hodgson::Language;
using hodgson::practice::Exercise;
using hodgson::practice::Grade;
using hodgson::practice::Hint;
using hodgson::practice::MistakeKind;
using hodgson::practice::Outcome;
using hodgson::practice::QuestionKind;
using hodgson::practice::Refusal;
using hodgson::practice::Session;

using K = QuestionKind;

// One expected question, listed in the order the exercise must ask it. A table row is checked by
// expect_questions for its kind, its job, its step in the run and its English words, and its
// answer is then fed back to the grader. The job number and the row must be given together or both
// left empty, because the helper dereferences both after comparing only whether a job is present.
struct Expected {
    QuestionKind kind;
    std::optional<std::int64_t> job;  // the job number asked about
    std::optional<std::size_t> row;   // its table row, from 1
    // Counts every step of the run, not just those with a question, so the values can jump where a
    // delay or a job that keeps its times takes a step unasked.
    std::size_t step;
    std::string text;
    // Serves twice: as the text the exercise must print for the right answer, and as typed input
    // that must be graded right.
    std::string answer;
};

// Builds the exercise and walks its questions beside the expected ones. The fatal checks come
// before the accesses that rely on them: the sizes must agree before anything is indexed, and both
// sides must have a job or both lack one before the optionals are dereferenced. A fatal failure
// leaves this helper only, not the test that called it.
void expect_questions(const std::vector<Job>& table, const std::vector<Expected>& expected) {
    const Exercise exercise(table);
    ASSERT_EQ(exercise.refusal(), Refusal::none);
    const auto& questions = exercise.questions();
    ASSERT_EQ(questions.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Numbered from 1 in failure messages, while the index into the questions starts at 0.
        SCOPED_TRACE("question " + std::to_string(i + 1));
        const auto& question = questions[i];
        EXPECT_EQ(question.kind, expected[i].kind);
        ASSERT_EQ(question.job.has_value(), expected[i].job.has_value());
        if (question.job) {
            // The question holds the exercise's own handle for a job, which has to be turned into
            // the number printed in the table and into the table row. The two differ as soon as
            // the jobs are not numbered by row.
            EXPECT_EQ(exercise.number_of(*question.job), *expected[i].job);
            EXPECT_EQ(exercise.row_of(*question.job), *expected[i].row);
        }
        EXPECT_EQ(question.step, expected[i].step);
        EXPECT_EQ(exercise.question_text(question, Language::english), expected[i].text);
        EXPECT_EQ(exercise.answer_text(question, Language::english), expected[i].answer);
        // The right answer, typed as the companion prints it, is right.
        EXPECT_EQ(exercise.grade(question, expected[i].answer).outcome, Outcome::right);
    }
}

// 1,2,3 2,4,5 3,3,7 4,1,8 5,2,9 6,3,12. Already in due-date order.
// Pass 1: job 1 runs 0-2 (due 3), job 2 runs 2-6 (due 5): late; the longest
// so far is job 2 (4 against 2), which goes. Pass 2: job 1 keeps 0-2 and is
// not asked; job 3 runs 2-5 (due 7), job 4 5-6 (8), job 5 6-8 (9), job 6
// 8-11 (12), all on time. Steps: 0 the initial sequence, 1-2 pass 1, 3 its
// delay, 4-8 pass 2, 9 and 10 the final lines.
const std::vector<Job> six_jobs = {{1, 2, 3}, {2, 4, 5}, {3, 3, 7}, {4, 1, 8}, {5, 2, 9}, {6, 3, 12}};

// Pass 1 stops at job 2, so jobs 3 to 6 are first asked about in pass 2. The step goes from 2 to 5
// there: step 3 is the delay and step 4 is job 1, placed again with unchanged times. Job 3 then
// starts at 2, where job 1 finished, and not at 6, because the time of the dropped job is gone.
TEST(PracticeQuestions, SixJobsOneDrop) {
    expect_questions(six_jobs, {
        {K::order, {}, {}, 0, "Put the jobs in due-date order (equal due dates keep the table's order)", "1, 2, 3, 4, 5, 6"},
        {K::finish, 1, 1, 1, "Job 1 starts at 0. When does it finish?", "2"},
        {K::on_time, 1, 1, 1, "Is job 1 on time?", "on time"},
        {K::finish, 2, 2, 2, "Job 2 starts at 2. When does it finish?", "6"},
        {K::on_time, 2, 2, 2, "Is job 2 on time?", "late"},
        {K::goes, 2, 2, 2, "Job 2 finishes late. Which job goes?", "2"},
        {K::finish, 3, 3, 5, "Job 3 starts at 2. When does it finish?", "5"},
        {K::on_time, 3, 3, 5, "Is job 3 on time?", "on time"},
        {K::finish, 4, 4, 6, "Job 4 starts at 5. When does it finish?", "6"},
        {K::on_time, 4, 4, 6, "Is job 4 on time?", "on time"},
        {K::finish, 5, 5, 7, "Job 5 starts at 6. When does it finish?", "8"},
        {K::on_time, 5, 5, 7, "Is job 5 on time?", "on time"},
        {K::finish, 6, 6, 8, "Job 6 starts at 8. When does it finish?", "11"},
        {K::on_time, 6, 6, 8, "Is job 6 on time?", "on time"},
        {K::final_on_time, {}, {}, 9, "Which jobs are on time, in order?", "1, 3, 4, 5, 6"},
        {K::final_late, {}, {}, 10, "Which jobs are late?", "2"},
    });
}

// 1,4,6 2,3,7 3,2,8 4,5,9 5,1,10. Pass 1: 1 runs 0-4, 2 4-7 (on time at
// its due date), 3 7-9 > 8: late, and job 1, the longest (4), goes. Pass 2:
// job 1 was first, so every job is asked again: 2 runs 0-3, 3 3-5, 4 5-10
// > 9: late, and job 4 (5) goes, the late job itself. Pass 3: jobs 2 and 3
// stood before job 4 and keep their times; 5 runs 5-6.
// Steps: 1-3 pass 1, 4 delay, 5-7 pass 2, 8 delay, 9-11 pass 3, 12, 13.
TEST(PracticeQuestions, TheJobThatGoesNeedNotBeTheLateOne) {
    // Dropping job 1 moves every later job forward, so jobs 2 and 3 are asked about twice with
    // different times: job 3 finishes at 9 in pass 1 and at 5 in pass 2. Dropping job 4 moves
    // nothing before it, so pass 3 asks only about job 5, at step 11, after steps 9 and 10 place
    // jobs 2 and 3 unasked. It starts at 3 + 2 = 5.
    expect_questions({{1, 4, 6}, {2, 3, 7}, {3, 2, 8}, {4, 5, 9}, {5, 1, 10}}, {
        {K::order, {}, {}, 0, "Put the jobs in due-date order (equal due dates keep the table's order)", "1, 2, 3, 4, 5"},
        {K::finish, 1, 1, 1, "Job 1 starts at 0. When does it finish?", "4"},
        {K::on_time, 1, 1, 1, "Is job 1 on time?", "on time"},
        {K::finish, 2, 2, 2, "Job 2 starts at 4. When does it finish?", "7"},
        {K::on_time, 2, 2, 2, "Is job 2 on time?", "on time"},
        {K::finish, 3, 3, 3, "Job 3 starts at 7. When does it finish?", "9"},
        {K::on_time, 3, 3, 3, "Is job 3 on time?", "late"},
        {K::goes, 3, 3, 3, "Job 3 finishes late. Which job goes?", "1"},
        {K::finish, 2, 2, 5, "Job 2 starts at 0. When does it finish?", "3"},
        {K::on_time, 2, 2, 5, "Is job 2 on time?", "on time"},
        {K::finish, 3, 3, 6, "Job 3 starts at 3. When does it finish?", "5"},
        {K::on_time, 3, 3, 6, "Is job 3 on time?", "on time"},
        {K::finish, 4, 4, 7, "Job 4 starts at 5. When does it finish?", "10"},
        {K::on_time, 4, 4, 7, "Is job 4 on time?", "late"},
        {K::goes, 4, 4, 7, "Job 4 finishes late. Which job goes?", "4"},
        {K::finish, 5, 5, 11, "Job 5 starts at 5. When does it finish?", "6"},
        {K::on_time, 5, 5, 11, "Is job 5 on time?", "on time"},
        {K::final_on_time, {}, {}, 12, "Which jobs are on time, in order?", "2, 3, 5"},
        {K::final_late, {}, {}, 13, "Which jobs are late?", "1, 4"},
    });
}

// Rows 5,2,4 3,1,4 8,2,3 1,3,6: due-date order 8 (due 3), then 5 and 3, both
// due 4, in table order, then 1. Pass 1: 8 runs 0-2, 5 2-4, 3 4-5 > 4:
// late; 8 and 5 are the longest (2) and 8, the first of them, goes. Pass 2:
// 8 was first, so 5 runs 0-2, 3 2-3 and 1 3-6, all on time.
const std::vector<Job> equal_due_dates = {{5, 2, 4}, {3, 1, 4}, {8, 2, 3}, {1, 3, 6}};

// In this table no job number equals its row: job 8 stands in row 3 and job 5 in row 1. A mix-up
// of number and row therefore shows here, while in the six-job table the two are the same. Job 5
// finishing at 4 with due date 4 also fixes that meeting the due date exactly is on time.
TEST(PracticeQuestions, EqualDueDatesAndEqualLengthsKeepTheTableOrder) {
    expect_questions(equal_due_dates, {
        {K::order, {}, {}, 0, "Put the jobs in due-date order (equal due dates keep the table's order)", "8, 5, 3, 1"},
        {K::finish, 8, 3, 1, "Job 8 starts at 0. When does it finish?", "2"},
        {K::on_time, 8, 3, 1, "Is job 8 on time?", "on time"},
        {K::finish, 5, 1, 2, "Job 5 starts at 2. When does it finish?", "4"},
        {K::on_time, 5, 1, 2, "Is job 5 on time?", "on time"},
        {K::finish, 3, 2, 3, "Job 3 starts at 4. When does it finish?", "5"},
        {K::on_time, 3, 2, 3, "Is job 3 on time?", "late"},
        {K::goes, 3, 2, 3, "Job 3 finishes late. Which job goes?", "8"},
        {K::finish, 5, 1, 5, "Job 5 starts at 0. When does it finish?", "2"},
        {K::on_time, 5, 1, 5, "Is job 5 on time?", "on time"},
        {K::finish, 3, 2, 6, "Job 3 starts at 2. When does it finish?", "3"},
        {K::on_time, 3, 2, 6, "Is job 3 on time?", "on time"},
        {K::finish, 1, 4, 7, "Job 1 starts at 3. When does it finish?", "6"},
        {K::on_time, 1, 4, 7, "Is job 1 on time?", "on time"},
        {K::final_on_time, {}, {}, 8, "Which jobs are on time, in order?", "5, 3, 1"},
        {K::final_late, {}, {}, 9, "Which jobs are late?", "8"},
    });
}

// 2,1,5 1,2,4: job 1 (due 4) runs 0-2, job 2 (due 5) 2-3; nothing is late.
const std::vector<Job> none_late = {{2, 1, 5}, {1, 2, 4}};

// With nothing late there is a single pass, no question about a job that goes and no delay step,
// so the final questions follow at steps 3 and 4. The empty late list must print as "none", and
// the grader must take that same word back. The jobs stand in the table in reverse due-date order,
// so job 1 is in row 2.
TEST(PracticeQuestions, NoJobLate) {
    expect_questions(none_late, {
        {K::order, {}, {}, 0, "Put the jobs in due-date order (equal due dates keep the table's order)", "1, 2"},
        {K::finish, 1, 2, 1, "Job 1 starts at 0. When does it finish?", "2"},
        {K::on_time, 1, 2, 1, "Is job 1 on time?", "on time"},
        {K::finish, 2, 1, 2, "Job 2 starts at 2. When does it finish?", "3"},
        {K::on_time, 2, 1, 2, "Is job 2 on time?", "on time"},
        {K::final_on_time, {}, {}, 3, "Which jobs are on time, in order?", "1, 2"},
        {K::final_late, {}, {}, 4, "Which jobs are late?", "none"},
    });
}

// 7,5,4: the only job runs 0-5 > 4 and goes; the last pass places nothing.
TEST(PracticeQuestions, EveryJobLate) {
    // The smallest table that loses every job. Step 2 is the delay, and the pass after it has
    // nothing to place and takes no step, so the final questions stand at 3 and 4. Here the list
    // of jobs on time is the empty one, and it prints as "none" just as an empty late list does.
    expect_questions({{7, 5, 4}}, {
        {K::order, {}, {}, 0, "Put the jobs in due-date order (equal due dates keep the table's order)", "7"},
        {K::finish, 7, 1, 1, "Job 7 starts at 0. When does it finish?", "5"},
        {K::on_time, 7, 1, 1, "Is job 7 on time?", "late"},
        {K::goes, 7, 1, 1, "Job 7 finishes late. Which job goes?", "7"},
        {K::final_on_time, {}, {}, 3, "Which jobs are on time, in order?", "none"},
        {K::final_late, {}, {}, 4, "Which jobs are late?", "7"},
    });
}

// Checks the Persian wording on the six-job questions, picking them by index from 0: 0 is the
// order, 2 and 4 ask whether jobs 1 and 2 are on time, 5 is the job that goes, 8 is the completion
// of job 4, and 14 and 15 are the final questions. A change in which questions are asked shifts
// these indices.
TEST(PracticeQuestions, PersianTexts) {
    const Exercise exercise(six_jobs);
    const auto& q = exercise.questions();
    const auto persian = [&](std::size_t i) { return exercise.question_text(q[i], Language::persian); };
    EXPECT_EQ(persian(0), "کارها را به ترتیب موعد تحویل بنویسید (موعدهای برابر ترتیب جدول را نگه می\u200cدارند)");
    EXPECT_EQ(persian(8), "کار 4 در زمان 5 شروع می\u200cشود. چه زمانی تمام می\u200cشود؟");
    EXPECT_EQ(persian(4), "آیا کار 2 به\u200cموقع است؟");
    EXPECT_EQ(persian(5), "کار 2 با تأخیر تمام می\u200cشود. کدام کار حذف می\u200cشود؟");
    EXPECT_EQ(persian(14), "کدام کارها به\u200cموقع\u200cاند، به ترتیب اجرا؟");
    EXPECT_EQ(persian(15), "کدام کارها با تأخیرند؟");
    EXPECT_EQ(exercise.answer_text(q[2], Language::persian), "به\u200cموقع");
    EXPECT_EQ(exercise.answer_text(q[4], Language::persian), "با تأخیر");
    // Numbers keep the digits 0 to 9 and the separator ", " in Persian text as well; only the
    // words change with the language.
    EXPECT_EQ(exercise.answer_text(q[14], Language::persian), "1, 3, 4, 5, 6");
    const Exercise none(none_late);
    // The last question asks for the late jobs, and this table has none, so the Persian word for
    // an empty list is printed.
    EXPECT_EQ(none.answer_text(none.questions().back(), Language::persian), "هیچ\u200cکدام");
    // The hint of a wrong completion time.
    const Grade grade = exercise.grade(q[1], "3");
    // Job 1 runs 0-2, so "3" is readable but wrong. The hint text is made from the grade, which
    // carries the hint, together with the question it belongs to.
    EXPECT_EQ(exercise.hint_text(q[1], grade, Language::persian),
              "هر کار در زمان شروعش به\u200cعلاوه زمان پردازشش تمام می\u200cشود");
}

// One typed answer and the grade it must get. Both the hint code and its English sentence are
// stated, since the sentence can name the jobs, due dates or rows involved and so depends on what
// was typed. A right answer has Hint::none and an empty sentence.
struct GradeCase {
    std::size_t question;  // index into the six-job questions, or the equal-due-date ones
    // Selects the equal-due-dates table, where question 7 is the job that goes; in the six-job
    // table that question is number 5.
    bool ties_table;
    std::string typed;
    Outcome outcome;
    Hint hint;
    std::string hint_text;
};

// The cases keep apart answers that cannot be read and answers that are readable but wrong. "-6"
// is a number and so a wrong completion time, while "2 6" is two numbers and unreadable. An
// unknown or repeated job makes a list unreadable, but a list that lacks a job is wrong. In the
// equal-due-dates table job 8 goes: "3" is the late job and "5" is as long as job 8 but placed
// after it, so both get the rule about the longest job.
TEST(PracticeGrading, EachKindOfAnswerGetsItsHint) {
    const Exercise six(six_jobs);
    const Exercise ties(equal_due_dates);
    const GradeCase cases[] = {
        // The order.
        {0, false, "1 2 3 4 5 6", Outcome::right, Hint::none, ""},
        {0, false, "1,2,3,4,5,6", Outcome::right, Hint::none, ""},
        {0, false, "1 2 3 4 5", Outcome::wrong, Hint::order_missing_jobs,
         "The order holds every job of the table, each once"},
        {0, false, "1 3 2 4 5 6", Outcome::wrong, Hint::order_due_dates,
         "Due dates first: job 3 (due 7) comes after job 2 (due 5)"},
        {0, true, "5 8 3 1", Outcome::wrong, Hint::order_due_dates,
         "Due dates first: job 5 (due 4) comes after job 8 (due 3)"},
        {0, true, "8 3 5 1", Outcome::wrong, Hint::order_ties,
         "Equal due dates keep the table's order, as the algorithm does: job 5 (row 1) comes before job 3 (row 2)"},
        {0, false, "", Outcome::unreadable, Hint::expected_jobs, "Expected job numbers separated by spaces or commas"},
        {0, false, "1 2 three", Outcome::unreadable, Hint::expected_jobs,
         "Expected job numbers separated by spaces or commas"},
        {0, false, "1 2 9", Outcome::unreadable, Hint::unknown_job,
         "Expected job numbers of the table: it has no job 9"},
        {0, false, "1 2 2", Outcome::unreadable, Hint::repeated_job, "Expected each job once: job 2 is named twice"},
        // A completion time.
        {3, false, " 6 ", Outcome::right, Hint::none, ""},
        {3, false, "4", Outcome::wrong, Hint::finish_rule, "A job finishes at its start plus its processing time"},
        {3, false, "-6", Outcome::wrong, Hint::finish_rule, "A job finishes at its start plus its processing time"},
        {3, false, "six", Outcome::unreadable, Hint::expected_number, "Expected a number"},
        {3, false, "2 6", Outcome::unreadable, Hint::expected_number, "Expected a number"},
        {3, false, "late", Outcome::unreadable, Hint::expected_number, "Expected a number"},
        // On time or late.
        {4, false, "l", Outcome::right, Hint::none, ""},
        {4, false, " Late ", Outcome::right, Hint::none, ""},
        {4, false, "on time", Outcome::wrong, Hint::on_time_rule,
         "A job is on time when it finishes no later than its due date"},
        {4, false, "O", Outcome::wrong, Hint::on_time_rule,
         "A job is on time when it finishes no later than its due date"},
        {2, false, "On-time", Outcome::right, Hint::none, ""},
        {4, false, "6", Outcome::unreadable, Hint::expected_on_time_late, "Expected o (on time) or l (late)"},
        {4, false, "yes", Outcome::unreadable, Hint::expected_on_time_late, "Expected o (on time) or l (late)"},
        // The job that goes.
        {5, false, "2", Outcome::right, Hint::none, ""},
        {7, true, "3", Outcome::wrong, Hint::goes_rule,
         "The job that goes is the longest job placed so far in this pass, the first of equals, which need not be "
         "the late job"},
        {7, true, "5", Outcome::wrong, Hint::goes_rule,
         "The job that goes is the longest job placed so far in this pass, the first of equals, which need not be "
         "the late job"},
        {5, false, "1 2", Outcome::unreadable, Hint::expected_one_job, "Expected one job number"},
        {5, false, "", Outcome::unreadable, Hint::expected_one_job, "Expected one job number"},
        {5, false, "7", Outcome::unreadable, Hint::unknown_job, "Expected job numbers of the table: it has no job 7"},
        // The final answer.
        {14, false, "1, 3, 4, 5, 6", Outcome::right, Hint::none, ""},
        {14, false, "1, 3, 5, 4, 6", Outcome::wrong, Hint::final_rule,
         "The jobs on time are those the last pass placed, in due-date order"},
        {14, false, "1 2 3 4 5 6", Outcome::wrong, Hint::final_rule,
         "The jobs on time are those the last pass placed, in due-date order"},
        // Enter alone is no try on the final questions either.
        {14, false, "", Outcome::unreadable, Hint::expected_jobs_or_none,
         "Expected job numbers separated by spaces or commas, or none when there is no job"},
        {15, false, " ", Outcome::unreadable, Hint::expected_jobs_or_none,
         "Expected job numbers separated by spaces or commas, or none when there is no job"},
        {14, false, "1 3 3", Outcome::unreadable, Hint::repeated_job, "Expected each job once: job 3 is named twice"},
        {15, false, "2", Outcome::right, Hint::none, ""},
        {15, false, "none", Outcome::wrong, Hint::late_rule,
         "The late jobs are exactly the jobs that went, in any order"},
        {15, false, "2 1", Outcome::wrong, Hint::late_rule,
         "The late jobs are exactly the jobs that went, in any order"},
        {15, false, "2 or so", Outcome::unreadable, Hint::expected_jobs_or_none,
         "Expected job numbers separated by spaces or commas, or none when there is no job"},
    };
    for (const GradeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.question) + ": '" + c.typed + "'");
        const Exercise& exercise = c.ties_table ? ties : six;
        // The access is bounds-checked, so an index past the last question throws instead of
        // reading beyond the list.
        const auto& question = exercise.questions().at(c.question);
        const Grade grade = exercise.grade(question, c.typed);
        EXPECT_EQ(grade.outcome, c.outcome);
        EXPECT_EQ(grade.hint, c.hint);
        // Also holds for right answers, whose expected sentence is empty: asking for the hint of
        // such a grade must give no text.
        EXPECT_EQ(exercise.hint_text(question, grade, Language::english), c.hint_text);
    }
}

// Finish times past 2^63 - 1. Both jobs are due at 2^63 - 1, in table
// order: job 1 finishes at 9223372036854775807, on time; job 2 at
// 9223372036854775808, late. A time is read exactly however it is written.
TEST(PracticeGrading, FinishTimesBeyondSixtyFourBits) {
    // The first job uses up the whole signed 64-bit range, and the second adds 1 to it, so its
    // finish time no longer fits in std::int64_t. The questions are the order, then a completion
    // and an on-time question for each job, which puts the two completions at indices 1 and 3.
    const std::vector<Job> table = {{1, 9223372036854775807, 9223372036854775807}, {2, 1, 9223372036854775807}};
    const Exercise exercise(table);
    const auto& questions = exercise.questions();
    // Guards the fixed indices below; without it a shorter list would be read past its end.
    ASSERT_GE(questions.size(), 4u);
    const auto& first = questions[1];
    const auto& second = questions[3];
    ASSERT_EQ(first.kind, K::finish);
    ASSERT_EQ(second.kind, K::finish);
    // The printed answer must be the exact sum. In wrapped 64-bit arithmetic it would come out as
    // -9223372036854775808.
    EXPECT_EQ(exercise.answer_text(second, Language::english), "9223372036854775808");
    struct Case {
        // A reference and not a copy, so the exercise that owns the questions has to outlive the
        // cases, as it does in this test.
        const hodgson::practice::Question& question;
        std::string typed;
        Outcome outcome;
    };
    // Spaces, a line end, underscores between digits and Persian digits do not change the value
    // read. The wrong values include the neighbours on both sides, the negative number that shares
    // its low 64 bits with the right answer, and 2^64 and 2^128. Numbers that large still count as
    // readable and so as wrong, whereas a decimal point or a second number makes the answer
    // unreadable.
    const Case cases[] = {
        {first, "9223372036854775807", Outcome::right},
        {second, "9223372036854775808", Outcome::right},
        {second, "  9_223_372_036_854_775_808\n", Outcome::right},
        {second, "\u06F9\u06F2\u06F2\u06F3\u06F3\u06F7\u06F2\u06F0\u06F3\u06F6\u06F8\u06F5\u06F4\u06F7\u06F7\u06F5"
                 "\u06F8\u06F0\u06F8",
         Outcome::right},
        {second, "9223372036854775807", Outcome::wrong},
        {second, "9223372036854775809", Outcome::wrong},
        {second, "-9223372036854775808", Outcome::wrong},
        {second, "18446744073709551616", Outcome::wrong},
        {second, "340282366920938463463374607431768211456", Outcome::wrong},
        {first, "-9223372036854775807", Outcome::wrong},
        {second, "9223372036854775808.0", Outcome::unreadable},
        {second, "9223372036854775808 1", Outcome::unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const Grade grade = exercise.grade(c.question, c.typed);
        EXPECT_EQ(grade.outcome, c.outcome);
        // Every question here asks for a completion time, so the outcome alone decides the hint.
        EXPECT_EQ(grade.hint, c.outcome == Outcome::right     ? Hint::none
                              : c.outcome == Outcome::wrong ? Hint::finish_rule
                                                            : Hint::expected_number);
    }
}

// The late jobs are compared as a set: "4, 1" is right although the exercise prints "1, 4". The
// other final question does depend on order.
TEST(PracticeGrading, LateJobsInAnyOrderAndNoneAsAWord) {
    const std::vector<Job> table = {{1, 4, 6}, {2, 3, 7}, {3, 2, 8}, {4, 5, 9}, {5, 1, 10}};
    const Exercise two_late(table);
    EXPECT_EQ(two_late.grade(two_late.questions().back(), "4, 1").outcome, Outcome::right);
    const Exercise none(none_late);
    // Letter case, surrounding spaces and the way the Persian word is joined or split make no
    // difference to the word for an empty list.
    for (const std::string typed : {"none", " None ", "هیچ", "هیچ\u200cکدام", "هیچ کدام"}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(none.grade(none.questions().back(), typed).outcome, Outcome::right);
    }
    // Job 2 is in the table, so the answer can be read and is wrong, not unreadable.
    EXPECT_EQ(none.grade(none.questions().back(), "2").outcome, Outcome::wrong);
    // An empty list is said, not left blank: Enter alone is no answer.
    EXPECT_EQ(none.grade(none.questions().back(), "").outcome, Outcome::unreadable);
}

// The grader is not told a language, so the same call that reads English answers has to recognise
// Persian ones.
TEST(PracticeGrading, AnswersTypedInPersian) {
    const Exercise exercise(six_jobs);
    const auto& q = exercise.questions();
    struct Case {
        std::size_t question;
        std::string typed;
        Outcome outcome;
    };
    // Question 2 asks about job 1, which is on time, and question 4 about job 2, which is late, so
    // each Persian phrase is tried where it is right and where it is wrong. Variant spellings
    // count as the same answer, and the Persian comma separates numbers with or without a space
    // after it. A word that means neither on time nor late is unreadable.
    const Case cases[] = {
        {0, "۱، ۲، ۳، ۴، ۵، ۶", Outcome::right},
        {0, "۱،۲،۳،۴،۵،۶", Outcome::right},
        {3, "۶", Outcome::right},
        {3, "۴", Outcome::wrong},
        {2, "به\u200cموقع", Outcome::right},
        {2, "به موقع", Outcome::right},
        {2, "بموقع", Outcome::right},
        {4, "با تأخیر", Outcome::right},
        {4, "با تاخیر", Outcome::right},
        {4, "دیر", Outcome::right},
        {4, "دير", Outcome::right},  // an Arabic yeh, as some keyboards type it
        {4, "به\u200cموقع", Outcome::wrong},
        {2, "دیر", Outcome::wrong},
        {2, "شاید", Outcome::unreadable},
        {5, "۲", Outcome::right},
        {14, "۱ ۳ ۴ ۵ ۶", Outcome::right},
        {15, "۲", Outcome::right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(exercise.grade(q[c.question], c.typed).outcome, c.outcome);
    }
}

// Follows one session through each way a question can end. The answers depend on the order of the
// six-job questions, because every reply that moves on changes which question the next answer is
// graded against.
TEST(PracticeSession, RightWrongRevealedAndUnreadable) {
    const Exercise exercise(six_jobs);
    Session session(exercise);
    // One question for the order, five in pass 1 (two for each of jobs 1 and 2, and the job that
    // goes), eight for jobs 3 to 6 in pass 2, and two final ones: 1 + 5 + 8 + 2 = 16.
    EXPECT_EQ(session.total(), 16u);
    // The order right at once.
    Session::Reply reply = session.answer("1 2 3 4 5 6");
    EXPECT_TRUE(reply.moved_on);
    EXPECT_EQ(session.done(), 1u);
    // Job 1's completion: an unreadable answer is no try, a wrong one gets
    // the hint and stays, and a right one then moves on without a point.
    reply = session.answer("soon");
    EXPECT_EQ(reply.grade.outcome, Outcome::unreadable);
    EXPECT_EQ(reply.grade.hint, Hint::expected_number);
    EXPECT_FALSE(reply.moved_on);
    // Tries count wrong answers to the current question. An unreadable one leaves the count alone,
    // both here at 0 and after the first wrong try, so it cannot bring on the reveal.
    EXPECT_EQ(session.tries(), 0u);
    reply = session.answer("3");
    EXPECT_EQ(reply.grade.outcome, Outcome::wrong);
    EXPECT_EQ(reply.grade.hint, Hint::finish_rule);
    EXPECT_FALSE(reply.moved_on);
    EXPECT_FALSE(reply.revealed);
    EXPECT_EQ(session.tries(), 1u);
    reply = session.answer("x");
    EXPECT_EQ(reply.grade.outcome, Outcome::unreadable);
    EXPECT_EQ(session.tries(), 1u);
    reply = session.answer("2");
    EXPECT_EQ(reply.grade.outcome, Outcome::right);
    EXPECT_TRUE(reply.moved_on);
    EXPECT_EQ(session.done(), 2u);
    // Job 1 on time: wrong twice, so the answer is shown and a mistake counted.
    EXPECT_EQ(session.current().kind, QuestionKind::on_time);
    // Job 1 finishes at 2 and is due at 3, so "l" is wrong. "late" says the same thing again and
    // still counts as the second try, which ends the question.
    reply = session.answer("l");
    EXPECT_FALSE(reply.moved_on);
    reply = session.answer("late");
    EXPECT_TRUE(reply.moved_on);
    EXPECT_TRUE(reply.revealed);
    EXPECT_EQ(reply.grade.hint, Hint::on_time_rule);
    // The job that goes (question 6), wrong twice as well.
    EXPECT_TRUE(session.answer("6").moved_on);
    // Job 2 finishes at 6, past its due date 5, so "l" is the right answer here, unlike for job 1.
    EXPECT_TRUE(session.answer("l").moved_on);
    // Job 2 is the one that goes. Job 3 has not been placed yet in this pass, but it is a job of
    // the table, so "3" is a readable second wrong try and reveals the answer.
    EXPECT_FALSE(session.answer("1").moved_on);
    EXPECT_TRUE(session.answer("3").revealed);
    // The rest right.
    for (const char* typed : {"5", "o", "6", "o", "8", "o", "11", "o", "1 3 4 5 6", "2"}) {
        // These are the completion and on-time answers for jobs 3 to 6, then the two final lists.
        // Only moving on is checked, which a second wrong try would also cause; the score below
        // confirms that they were right.
        EXPECT_TRUE(session.answer(typed).moved_on) << typed;
    }
    EXPECT_TRUE(session.finished());
    // Once the session is finished there is no question left to grade, so even the last right
    // answer typed again comes back as unreadable.
    EXPECT_EQ(session.answer("2").grade.outcome, Outcome::unreadable);
    // 16 questions: one right after a wrong try, two revealed; each of the
    // three is a mistake of its kind, counted once.
    EXPECT_EQ(session.score(), 13u);
    // The counts are indexed by the kind of mistake. Job 1's completion counts although it was
    // answered correctly in the end, since its first try was wrong.
    const auto mistakes = session.mistakes();
    EXPECT_EQ(mistakes[static_cast<std::size_t>(MistakeKind::on_time_or_late)], 1u);
    EXPECT_EQ(mistakes[static_cast<std::size_t>(MistakeKind::job_that_goes)], 1u);
    EXPECT_EQ(mistakes[static_cast<std::size_t>(MistakeKind::completion_time)], 1u);
    EXPECT_EQ(mistakes[static_cast<std::size_t>(MistakeKind::order)], 0u);
    EXPECT_EQ(mistakes[static_cast<std::size_t>(MistakeKind::final_answer)], 0u);
    const auto& records = session.records();
    ASSERT_EQ(records.size(), 16u);
    // A record keeps the graded tries in the order given, the right one included. The unreadable
    // "soon" and "x" were typed at this question too and are not in it.
    EXPECT_EQ(records[1].given, (std::vector<std::string>{"3", "2"}));
    EXPECT_FALSE(records[1].right_first);
    EXPECT_FALSE(records[1].revealed);
    EXPECT_EQ(records[2].given, (std::vector<std::string>{"l", "late"}));
    EXPECT_TRUE(records[2].revealed);
    EXPECT_TRUE(records[0].right_first);
}

// Goes through the three refusals: a repeated job number, too many jobs and no jobs. A refused
// table has no questions, so callers can tell from refusal() before they ask anything.
TEST(PracticeRefusal, TablesPracticeDoesNotTake) {
    // Numbers 1 and 2 both appear twice. Only one is reported, and it is 1, whose second
    // appearance in row 3 comes before that of 2 in row 4.
    const std::vector<Job> table = {{1, 2, 3}, {2, 4, 5}, {1, 1, 9}, {2, 1, 9}};
    const Exercise repeats(table);
    EXPECT_EQ(repeats.refusal(), Refusal::repeated_job);
    EXPECT_EQ(repeats.repeated_number(), 1);
    EXPECT_TRUE(repeats.questions().empty());
    EXPECT_EQ(repeats.refusal_text(Language::english),
              "This table cannot be practised: job number 1 appears more than once, and practice needs every job "
              "number to be unique.");
    EXPECT_EQ(repeats.refusal_text(Language::persian),
              "با این جدول نمی\u200cتوان تمرین کرد: شماره کار 1 بیش از یک بار آمده است و برای تمرین، شماره هر کار "
              "باید یکتا باشد.");
    // A session over a refused table can still be created; with no questions to ask, it is
    // finished from the start.
    Session session(repeats);
    EXPECT_TRUE(session.finished());

    std::vector<Job> many;
    // Thirty-one jobs of length 1, all due at 40, so only the number of jobs can be the ground for
    // refusal.
    for (std::int64_t j = 1; j <= 31; ++j) many.push_back({j, 1, 40});
    const Exercise too_many(many);
    EXPECT_EQ(too_many.refusal(), Refusal::too_many_jobs);
    EXPECT_EQ(too_many.refusal_text(Language::english), "Practice takes at most 30 jobs; this table has 31.");
    // Taking one job off leaves 30, the largest table accepted, which pins the limit from both
    // sides.
    many.pop_back();
    EXPECT_EQ(Exercise(many).refusal(), Refusal::none);

    const Exercise empty(std::vector<Job>{});
    EXPECT_EQ(empty.refusal(), Refusal::no_jobs);
    EXPECT_TRUE(empty.questions().empty());
    // A table that is accepted has an empty refusal text.
    EXPECT_EQ(Exercise(six_jobs).refusal_text(Language::english), "");
}

}  // namespace
