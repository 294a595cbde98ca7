// SPDX-License-Identifier: GPL-3.0-or-later

// A step's picture with what a question asks left out: each case against the
// picture of the same step as Step by Step draws it, which keeps everything
// else where it was. Measured with a font in which every byte is 7 pixels
// wide.

#include "hodgson/steps/step_model.h"
#include "hodgson/steps/step_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using hodgson::Job;
using hodgson::Language;
using hodgson::steps::StepModel;
using hodgson::steps::StepPicture;
using hodgson::steps::Withheld;

class FixedMeasure final : public hodgson::chart::TextMeasure {
public:
    double width(std::string_view utf8, hodgson::chart::TextRole) const override {
        return 7.0 * static_cast<double>(utf8.size());
    }
};

StepPicture picture_at(const StepModel& model, std::size_t step, const Withheld& withheld,
                       Language language = Language::english) {
    const FixedMeasure measure;
    return hodgson::steps::lay_out_step(model, model.state(step), "", language, 1000, 600, measure, withheld);
}

// One thing withheld, the rest shown.
Withheld completion_of(std::size_t job) {
    Withheld withheld;
    withheld.completion_of = job;
    return withheld;
}
Withheld lateness_of(std::size_t job) {
    Withheld withheld;
    withheld.lateness_of = job;
    return withheld;
}
Withheld only(bool Withheld::*part) {
    Withheld withheld;
    withheld.*part = true;
    return withheld;
}

std::vector<std::string> card_numbers(const StepPicture& picture) {
    std::vector<std::string> numbers;
    for (const auto& card : picture.cards) numbers.push_back(card.number.text);
    return numbers;
}

// Jobs 1 to 4 in due-date order. Step 2 places job 2, which finishes at 6,
// after its due date 5; job 2 (tj=4) is also the longest so far and goes.
const std::vector<Job> four_jobs{{1, 2, 3}, {2, 4, 5}, {3, 3, 7}, {4, 1, 8}};

TEST(WithheldPicture, AskedCompletionHidesTheTimeAndAllThatFollowsFromIt) {
    const StepModel model(four_jobs);
    const StepPicture shown = picture_at(model, 2, {});
    // As Step by Step shows it.
    ASSERT_EQ(shown.cards.size(), 4U);
    ASSERT_TRUE(shown.cards[1].completion.has_value());
    EXPECT_EQ(shown.cards[1].completion->text, "6");
    EXPECT_TRUE(shown.cards[1].late);
    EXPECT_TRUE(shown.cards[1].chosen);
    ASSERT_TRUE(shown.late_note.has_value());
    ASSERT_TRUE(shown.goes_note.has_value());
    ASSERT_EQ(shown.strip.lane.bars.size(), 2U);

    const StepPicture asked = picture_at(model, 2, completion_of(1));
    ASSERT_EQ(asked.cards.size(), 4U);
    const auto& card = asked.cards[1];
    EXPECT_EQ(card.number.text, "2");
    EXPECT_FALSE(card.completion.has_value());
    EXPECT_FALSE(card.late);
    EXPECT_FALSE(card.chosen);
    // Still the job placed at this step, framed, on the time line.
    EXPECT_TRUE(card.current);
    EXPECT_TRUE(card.placed);
    EXPECT_FALSE(asked.late_note.has_value());
    EXPECT_FALSE(asked.goes_note.has_value());
    // The job before keeps its time, and its bar where it was.
    ASSERT_TRUE(asked.cards[0].completion.has_value());
    EXPECT_EQ(asked.cards[0].completion->text, "2");
    ASSERT_EQ(asked.strip.lane.bars.size(), 1U);
    EXPECT_DOUBLE_EQ(asked.strip.lane.bars[0].rect.x, shown.strip.lane.bars[0].rect.x);
    EXPECT_DOUBLE_EQ(asked.strip.lane.bars[0].rect.width, shown.strip.lane.bars[0].rect.width);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(asked.cards[i].rect.x, shown.cards[i].rect.x);
        EXPECT_EQ(asked.cards[i].placed, shown.cards[i].placed);
    }
    EXPECT_TRUE(asked.time_line.has_value());
}

TEST(WithheldPicture, AskedLatenessShowsTheTimeAndHidesTheMarks) {
    const StepModel model(four_jobs);
    // Job 2, late: the time is shown, what follows from it is not.
    const StepPicture late = picture_at(model, 2, lateness_of(1));
    ASSERT_TRUE(late.cards[1].completion.has_value());
    EXPECT_EQ(late.cards[1].completion->text, "6");
    EXPECT_FALSE(late.cards[1].late);
    EXPECT_FALSE(late.cards[1].chosen);
    EXPECT_FALSE(late.late_note.has_value());
    EXPECT_FALSE(late.goes_note.has_value());
    EXPECT_EQ(late.strip.lane.bars.size(), 1U);
    // Job 1, on time: nothing is marked either way, and its bar is not drawn.
    const StepPicture on_time = picture_at(model, 1, lateness_of(0));
    ASSERT_TRUE(on_time.cards[0].completion.has_value());
    EXPECT_EQ(on_time.cards[0].completion->text, "2");
    EXPECT_FALSE(on_time.cards[0].late);
    EXPECT_TRUE(on_time.strip.lane.bars.empty());
}

TEST(WithheldPicture, AskedJobThatGoesKeepsTheLateJobAndHidesTheOneThatGoes) {
    const StepModel model(four_jobs);
    const StepPicture picture = picture_at(model, 2, only(&Withheld::goes));
    EXPECT_TRUE(picture.cards[1].late);
    ASSERT_TRUE(picture.late_note.has_value());
    EXPECT_EQ(picture.late_note->text, "late: Cj=6 > dj=5");
    EXPECT_FALSE(picture.goes_note.has_value());
    for (const auto& card : picture.cards) EXPECT_FALSE(card.chosen) << card.number.text;
    EXPECT_EQ(picture.strip.lane.bars.size(), 2U);
}

TEST(WithheldPicture, TableOrderPutsTheCardsInTheTableRowsPlaces) {
    // Due-date order 8, 9, 7; table order 7, 8, 9.
    const StepModel model(std::vector<Job>{{7, 1, 9}, {8, 2, 3}, {9, 1, 5}});
    const StepPicture edd = picture_at(model, 0, {});
    EXPECT_EQ(card_numbers(edd), (std::vector<std::string>{"8", "9", "7"}));
    for (const Language language : {Language::english, Language::persian}) {
        const StepPicture shown = picture_at(model, 0, {}, language);
        const StepPicture table = picture_at(model, 0, only(&Withheld::table_order), language);
        EXPECT_EQ(card_numbers(table), (std::vector<std::string>{"7", "8", "9"}));
        // The same places, in the reading direction.
        for (std::size_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(table.cards[i].rect.x, shown.cards[i].rect.x);
        EXPECT_EQ(table.cards[0].rect.x < table.cards[2].rect.x, language == Language::english);
        // A card still names its own job.
        EXPECT_EQ(table.cards[0].due.text, "dj=9");
        EXPECT_EQ(*table.job_at(table.cards[0].rect.centre_x(), table.cards[0].rect.centre_y()), 2U);
    }
}

TEST(WithheldPicture, TableOrderKeepsTheJobPlacedInView) {
    // 30 jobs whose table order is the reverse of their due-date order; at
    // step 10 the job due 10th (job 10, in table row 21) is placed. Its card
    // stands in the middle of the row in table order too.
    std::vector<Job> jobs;
    for (std::int64_t k = 30; k >= 1; --k) jobs.push_back({k, 1, 100 + k});
    const StepModel model(jobs);
    const StepPicture table = picture_at(model, 10, only(&Withheld::table_order));
    ASSERT_LT(table.cards.size(), 30U);
    const auto current = std::find_if(table.cards.begin(), table.cards.end(), [](const auto& c) { return c.current; });
    ASSERT_NE(current, table.cards.end());
    EXPECT_EQ(current->number.text, "10");
    EXPECT_EQ(static_cast<std::size_t>(current - table.cards.begin()), table.cards.size() / 2);
}

TEST(WithheldPicture, AskedJobThatGoesDoesNotMoveTheRow) {
    // Jobs 1 to 30 due at j + 10, all of time 1 but job 3 (10) and job 16
    // (3): job 16 finishes at 15 + 9 + 3 = 27 after its due date 26, and job
    // 3, the longest, goes. At 1400 pixels 16 cards fit, the two jobs 14
    // cards apart: Step by Step shows both, from job 2 (one card before job
    // 3 and one after job 16); the question which job goes shows the row
    // centred on the late job alone, from job 8.
    std::vector<Job> jobs;
    for (std::int64_t k = 1; k <= 30; ++k) jobs.push_back({k, k == 3 ? 10 : k == 16 ? 3 : 1, k + 10});
    const StepModel model(jobs);
    std::size_t drop = 0;
    while (!model.state(drop).late) ++drop;
    const FixedMeasure measure;
    const auto at_drop = [&](const Withheld& withheld) {
        return hodgson::steps::lay_out_step(model, model.state(drop), "", Language::english, 1400, 600, measure,
                                            withheld);
    };
    const StepPicture steps = at_drop({});
    ASSERT_EQ(steps.cards.size(), 16U);
    EXPECT_EQ(steps.cards.front().number.text, "2");
    EXPECT_TRUE(steps.cards[1].chosen);
    EXPECT_TRUE(steps.cards[14].late);
    const StepPicture asked = at_drop(only(&Withheld::goes));
    EXPECT_EQ(asked.cards.front().number.text, "8");
    EXPECT_TRUE(asked.cards[8].late);
    for (const auto& card : asked.cards) EXPECT_FALSE(card.chosen);
}

TEST(WithheldPicture, TotalsAndPassesAreLeftOut) {
    // Pass 1 drops job 2; step 5 places job 3 in pass 2, the last.
    const StepModel model(std::vector<Job>{{1, 2, 3}, {2, 4, 5}, {3, 3, 7}, {4, 1, 8}, {5, 2, 9}, {6, 3, 12}});
    const StepPicture shown = picture_at(model, 5, {});
    EXPECT_EQ(shown.pass.text, "Pass 2 of 2");
    EXPECT_EQ(shown.step.text, "Step 6 of 11");
    EXPECT_EQ(shown.late_heading.text, "Late jobs (1):");
    ASSERT_EQ(shown.chips.size(), 1U);

    const StepPicture totals = picture_at(model, 5, only(&Withheld::totals));
    EXPECT_EQ(totals.pass.text, "Pass 2");
    EXPECT_DOUBLE_EQ(totals.pass.x, shown.pass.x);
    EXPECT_EQ(totals.step.text, "");
    EXPECT_EQ(totals.counts.text, shown.counts.text);
    EXPECT_EQ(totals.chips.size(), 1U);
    // In Persian: "دور 2".
    EXPECT_EQ(picture_at(model, 5, only(&Withheld::totals), Language::persian).pass.text, "\u062F\u0648\u0631 2");
    // Before the first pass there is no count to leave out.
    EXPECT_EQ(picture_at(model, 0, only(&Withheld::totals)).pass.text, "Before the first pass");

    const StepPicture passes = picture_at(model, 5, only(&Withheld::passes));
    for (const auto* item : {&passes.pass, &passes.step, &passes.counts, &passes.late_heading}) {
        EXPECT_EQ(item->text, "");
    }
    EXPECT_TRUE(passes.chips.empty());
    EXPECT_FALSE(passes.more_late.has_value());
    EXPECT_EQ(passes.cards.size(), shown.cards.size());
}

}  // namespace
