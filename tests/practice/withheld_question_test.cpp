// SPDX-License-Identifier: GPL-3.0-or-later

// What Practice shows at each question, checked as data: the picture and
// the lines a screen reader reads of it, for every question of 300 seeded
// tables in both languages, against the answer to that question and to
// every later one (withholding_check.h). The check itself is shown to catch
// a picture that withholds nothing, and the lines to hold what each
// question needs.

#include "hodgson/exercises/random.h"
#include "hodgson/practice/practice.h"
#include "hodgson/practice/practice_view.h"
#include "hodgson/steps/shown_step.h"
#include "hodgson/steps/step_picture.h"
#include "withholding_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using hodgson::Job;
using hodgson::Language;
using hodgson::practice::Exercise;
using hodgson::practice::QuestionKind;
using hodgson::steps::StepPicture;
using hodgson_test::facts_of_lines;
using hodgson_test::facts_of_picture;
using hodgson_test::LeakCheck;

class FixedMeasure final : public hodgson::chart::TextMeasure {
public:
    double width(std::string_view utf8, hodgson::chart::TextRole) const override {
        return 7.0 * static_cast<double>(utf8.size());
    }
};

// Wide enough for 30 cards, so that every card of the row is laid out.
constexpr double wide = 2600;

StepPicture question_picture(const Exercise& exercise, std::size_t index, Language language, double width = wide) {
    const FixedMeasure measure;
    const auto picture = hodgson::practice::question_picture(exercise.questions()[index]);
    const auto& model = exercise.model();
    return hodgson::steps::lay_out_step(model, model.state(picture.step), "", language, width, 600, measure,
                                        picture.withheld);
}

std::vector<std::string> question_lines(const Exercise& exercise, std::size_t index, Language language) {
    return hodgson::steps::shown_step_lines(
        exercise.model(), hodgson::practice::question_shown(exercise, exercise.questions()[index]), language);
}

std::string joined(const std::vector<std::string>& found) {
    std::string text;
    for (const std::string& line : found) text += line + "\n";
    return text;
}

// Tables of 1 to 30 jobs numbered up or down the table, some with equal due
// dates, short and long processing times, from tight to loose due dates.
std::vector<Job> seeded_table(std::uint64_t seed) {
    hodgson::exercises::SplitMix64 random(seed);
    const auto n = static_cast<std::size_t>(hodgson::exercises::draw_between(random, 1, 30));
    const std::int64_t max_time = hodgson::exercises::draw_between(random, 1, seed % 3 == 0 ? 40 : 9);
    std::vector<Job> jobs;
    std::int64_t total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t tj = hodgson::exercises::draw_between(random, 1, max_time);
        total += tj;
        const std::size_t number = seed % 2 == 0 ? i + 1 : n - i;
        jobs.push_back({static_cast<std::int64_t>(number + (seed % 5 == 0 ? 100 : 0)), tj, 0});
    }
    const std::int64_t spread = std::max<std::int64_t>(1, total * static_cast<std::int64_t>(seed % 4 + 1) / 4);
    for (Job& job : jobs) job.dj = hodgson::exercises::draw_between(random, 1, seed % 7 == 0 ? 3 : spread);
    return jobs;
}

TEST(WithheldQuestion, NoPictureOrReadingGivesAwayAnAnswerNotYetGiven) {
    std::size_t questions_checked = 0;
    std::size_t drops = 0;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        const std::vector<Job> table = seeded_table(seed);
        const Exercise exercise(table);
        ASSERT_EQ(exercise.refusal(), hodgson::practice::Refusal::none) << "seed " << seed;
        const LeakCheck check(exercise);
        const auto leaks = [&check](std::size_t index, const hodgson_test::ShownFacts& facts) {
            return check.leaks(index, facts);
        };
        drops += exercise.model().dropped().size();
        for (std::size_t index = 0; index < exercise.questions().size(); ++index) {
            for (const Language language : {Language::english, Language::persian}) {
                SCOPED_TRACE("seed " + std::to_string(seed) + ", question " + std::to_string(index + 1) +
                             (language == Language::english ? ", English" : ", Persian"));
                const StepPicture picture = question_picture(exercise, index, language);
                ASSERT_EQ(picture.hidden_before + picture.hidden_after, 0U);
                EXPECT_EQ(joined(leaks(index, facts_of_picture(exercise, picture))), "");
                // A narrow picture shows less of the same.
                EXPECT_EQ(joined(leaks(index, facts_of_picture(exercise, question_picture(exercise, index,
                                                                                                     language, 500)))),
                          "");
                EXPECT_EQ(joined(leaks(index, facts_of_lines(question_lines(exercise, index, language),
                                                                        language))),
                          "");
            }
            ++questions_checked;
        }
    }
    // The tables drop jobs often enough for every kind of question to be met.
    EXPECT_GT(drops, 300U);
    EXPECT_GT(questions_checked, 5000U);
}

// Pass 1 places job 1 (step 1) and job 2 (step 2), which finishes at 6 after
// its due date 5 and goes; pass 2 places jobs 3 to 6 after job 1.
const std::vector<Job> six_jobs{{1, 2, 3}, {2, 4, 5}, {3, 3, 7}, {4, 1, 8}, {5, 2, 9}, {6, 3, 12}};

TEST(WithheldQuestion, TheCheckCatchesAPictureThatWithholdsNothing) {
    const Exercise exercise(six_jobs);
    const LeakCheck check(exercise);
    const auto leaks = [&check](std::size_t index, const hodgson_test::ShownFacts& facts) {
        return check.leaks(index, facts);
    };
    const FixedMeasure measure;
    const auto& model = exercise.model();
    // Question 4, "Job 2 starts at 2. When does it finish?", on Step by Step's
    // own picture of its step: the time, the marks, the line under the drop.
    ASSERT_EQ(exercise.questions()[3].kind, QuestionKind::finish);
    const StepPicture full = hodgson::steps::lay_out_step(model, model.state(2), "", Language::english, wide, 600, measure);
    const std::string found = joined(leaks(3, facts_of_picture(exercise, full)));
    for (const char* what : {"question 4: the completion time of job 2", "question 4: the bar of job 2",
                             "question 5: the late mark on job 2", "question 6: the mark on the job that goes",
                             "question 6: the note on the job that goes", "the number of passes",
                             "the number of steps", "the text \"Job 2 finishes at 6, after its due date 5."}) {
        EXPECT_NE(found.find(what), std::string::npos) << what << " not found in\n" << found;
    }
    // The withheld picture of the same question, with only the line under the
    // drop put back, is caught by that line alone.
    StepPicture withheld = question_picture(exercise, 3, Language::english);
    const StepPicture full_at_width =
        hodgson::steps::lay_out_step(model, model.state(2), "", Language::english, wide, 600, measure);
    withheld.explanation = full_at_width.explanation;
    ASSERT_FALSE(withheld.explanation.empty());
    EXPECT_NE(joined(leaks(3, facts_of_picture(exercise, withheld))).find("question 4: the text"),
              std::string::npos);
    // The reading of Step by Step's state at question 6, "Which job goes?".
    const auto lines = hodgson::steps::shown_step_lines(model, hodgson::steps::shown_step(model, model.state(2), {}),
                                                        Language::persian);
    EXPECT_NE(joined(leaks(5, facts_of_lines(lines, Language::persian))).find("the mark on the job that goes"),
              std::string::npos);
}

TEST(WithheldQuestion, TheReadingOfTheSixJobTableInBothLanguages) {
    const Exercise exercise(six_jobs);
    using Lines = std::vector<std::string>;
    // "Which job goes?" after job 2 finished late: the times answered, the
    // late mark answered, nothing on the job that goes.
    EXPECT_EQ(question_lines(exercise, 5, Language::english),
              (Lines{"Pass 1", "Job 1: processing time 2, due date 3, placed, finishes at 2",
                     "Job 2: processing time 4, due date 5, placed, finishes at 6, late",
                     "Job 3: processing time 3, due date 7, not placed yet",
                     "Job 4: processing time 1, due date 8, not placed yet",
                     "Job 5: processing time 2, due date 9, not placed yet",
                     "Job 6: processing time 3, due date 12, not placed yet", "Late jobs so far: none"}));
    // "Job 3 starts at 2. When does it finish?" in pass 2, in Persian.
    EXPECT_EQ(question_lines(exercise, 6, Language::persian),
              (Lines{"دور 2", "کار 1: زمان پردازش 2، موعد تحویل 3، جای گرفته، در 2 تمام می\u200cشود",
                     "کار 3: زمان پردازش 3، موعد تحویل 7، اکنون جای می\u200cگیرد، از 2 شروع می\u200cشود",
                     "کار 4: زمان پردازش 1، موعد تحویل 8، هنوز جای نگرفته",
                     "کار 5: زمان پردازش 2، موعد تحویل 9، هنوز جای نگرفته",
                     "کار 6: زمان پردازش 3، موعد تحویل 12، هنوز جای نگرفته", "کارهای با تأخیر تا اینجا: 2"}));
    // The order question: the table's rows, nothing of the passes.
    const Exercise shuffled(std::vector<Job>{{7, 1, 9}, {8, 2, 3}});
    EXPECT_EQ(question_lines(shuffled, 0, Language::english),
              (Lines{"Before the first pass", "Row 1: job 7, processing time 1, due date 9",
                     "Row 2: job 8, processing time 2, due date 3", "Late jobs so far: none"}));
    EXPECT_EQ(hodgson::practice::picture_reading(shuffled, shuffled.questions()[0], Language::english),
              "Put the jobs in due-date order (equal due dates keep the table's order)\nBefore the first pass\n"
              "Row 1: job 7, processing time 1, due date 9\nRow 2: job 8, processing time 2, due date 3\n"
              "Late jobs so far: none");
    // The final questions: the rows again, nothing of the passes.
    EXPECT_EQ(question_lines(shuffled, shuffled.questions().size() - 1, Language::english),
              (Lines{"Row 1: job 7, processing time 1, due date 9", "Row 2: job 8, processing time 2, due date 3"}));
}

TEST(WithheldQuestion, EveryQuestionIsSaidWithWhatItNeeds) {
    const Exercise exercise(six_jobs);
    const auto said = [&exercise](std::size_t index, Language language = Language::english) {
        return hodgson::practice::question_speech(exercise, exercise.questions()[index], language);
    };
    EXPECT_EQ(said(0), "Put the jobs in due-date order (equal due dates keep the table's order) The jobs: job 1 due 3, "
                       "job 2 due 5, job 3 due 7, job 4 due 8, job 5 due 9, job 6 due 12.");
    EXPECT_EQ(said(3), "Job 2 starts at 2. When does it finish? Job 2 has processing time 4.");
    EXPECT_EQ(said(4), "Is job 2 on time? Job 2 finishes at 6; its due date is 5.");
    EXPECT_EQ(said(5), "Job 2 finishes late. Which job goes? Placed in this pass: job 1 processing time 2, "
                       "job 2 processing time 4.");
    EXPECT_EQ(said(14), "Which jobs are on time, in order?");
    EXPECT_EQ(said(3, Language::persian),
              "کار 2 در زمان 2 شروع می\u200cشود. چه زمانی تمام می\u200cشود؟ زمان پردازش کار 2 برابر 4 است.");

    // On the seeded tables, each finish question's reading holds the job's
    // processing time, and each "goes" question's those of every job placed.
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        const Exercise seeded(seeded_table(seed));
        for (std::size_t index = 0; index < seeded.questions().size(); ++index) {
            const auto& question = seeded.questions()[index];
            const auto tj_of = [&seeded](std::size_t job) { return std::to_string(seeded.model().edd_jobs()[job].tj); };
            for (const Language language : {Language::english, Language::persian}) {
                SCOPED_TRACE("seed " + std::to_string(seed) + ", question " + std::to_string(index + 1));
                const auto facts = facts_of_lines(question_lines(seeded, index, language), language);
                if (question.kind == QuestionKind::finish) {
                    const auto shown = facts.processing.find(seeded.number_of(*question.job));
                    ASSERT_NE(shown, facts.processing.end());
                    EXPECT_EQ(shown->second, tj_of(*question.job));
                }
                if (question.kind == QuestionKind::goes) {
                    const auto state = seeded.model().state(question.step);
                    ASSERT_EQ(facts.placed.size(), state.placed.size());
                    for (const auto& placed : state.placed) {
                        EXPECT_TRUE(facts.placed.contains(seeded.number_of(placed.job)));
                        EXPECT_EQ(facts.processing.at(seeded.number_of(placed.job)), tj_of(placed.job));
                    }
                }
            }
        }
    }
}

}  // namespace
