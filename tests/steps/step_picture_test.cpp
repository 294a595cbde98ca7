// SPDX-License-Identifier: GPL-3.0-or-later

// Where a step's picture puts things, measured with a font in which every
// byte is 7 pixels wide: the sentence cut to its lines, the row of cards
// scrolled and mirrored in Persian, the row scrolled by the user to any of
// its cards, the notes, and the list of late jobs keeping the newest.

#include "hodgson/steps/step_model.h"
#include "hodgson/steps/step_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using hodgson::Job;
using hodgson::Language;
using hodgson::steps::StepModel;
using hodgson::steps::StepPicture;

class FixedMeasure final : public hodgson::chart::TextMeasure {
public:
    double width(std::string_view utf8, hodgson::chart::TextRole) const override {
        return 7.0 * static_cast<double>(utf8.size());
    }
};

StepPicture picture_at(const StepModel& model, std::size_t step, Language language, double width = 1000) {
    const FixedMeasure measure;
    return hodgson::steps::lay_out_step(model, model.state(step), model.sentence(step, language), language, width,
                                        600, measure);
}

// n jobs of time 1 all due at n / 2: every pass drops the first job.
std::vector<Job> halving(std::int64_t n) {
    std::vector<Job> jobs;
    for (std::int64_t k = 1; k <= n; ++k) jobs.push_back({k, 1, n / 2});
    return jobs;
}

TEST(StepPicture, LongSentenceIsCutToTwoLinesWithAnEllipsis) {
    const StepModel model(halving(200));
    const StepPicture picture = picture_at(model, 0, Language::english, 600);
    ASSERT_EQ(picture.sentence.size(), 2U);
    EXPECT_EQ(picture.sentence[0].text.rfind("Initial Sequence (EDD): [1, 2, ", 0), 0U);
    const std::string& last = picture.sentence[1].text;
    EXPECT_EQ(last.substr(last.size() - 3), "\u2026");
    const FixedMeasure measure;
    for (const auto& line : picture.sentence) {
        EXPECT_LE(measure.width(line.text, line.role), 600 - 2 * 16);
    }
    // A short one is one line, whole.
    const StepPicture short_one = picture_at(model, 1, Language::english, 600);
    ASSERT_EQ(short_one.sentence.size(), 1U);
    EXPECT_EQ(short_one.sentence[0].text, "Processing: Job 1 with tj=1 and due date 100, cumulative time = 1");
}

TEST(StepPicture, RowScrollsToTheCurrentJobAndCountsTheRest) {
    const StepModel model(halving(200));
    // Step 80 places job 80 in the first pass.
    const StepPicture picture = picture_at(model, 80, Language::english);
    ASSERT_FALSE(picture.cards.empty());
    EXPECT_LT(picture.cards.size(), 20U);
    EXPECT_EQ(picture.hidden_before + picture.cards.size() + picture.hidden_after, 200U);
    const auto current = std::find_if(picture.cards.begin(), picture.cards.end(), [](const auto& c) { return c.current; });
    ASSERT_NE(current, picture.cards.end());
    EXPECT_EQ(current->number.text, "80");
    // In the middle of what is shown.
    const auto index = static_cast<std::size_t>(current - picture.cards.begin());
    EXPECT_EQ(index, picture.cards.size() / 2);
    EXPECT_EQ(picture.more_before->text, std::to_string(picture.hidden_before) + " more");
    EXPECT_EQ(picture.more_after->text, std::to_string(picture.hidden_after) + " more");
    // Every card to the left of the current one was placed; none after it.
    for (std::size_t i = 0; i < picture.cards.size(); ++i) EXPECT_EQ(picture.cards[i].placed, i <= index);
    // The time line reaches the picture's side where placed jobs are left out.
    ASSERT_TRUE(picture.time_line.has_value());
    EXPECT_LT(picture.time_line->x, picture.cards.front().rect.x);
    EXPECT_DOUBLE_EQ(picture.time_line->right(), current->dot_x);
}

TEST(StepPicture, PersianMirrorsTheRowAndNotTheStrip) {
    const StepModel model(std::vector<Job>{{1, 2, 3}, {2, 4, 5}, {3, 3, 7}, {4, 1, 8}});
    const StepPicture english = picture_at(model, 2, Language::english);
    const StepPicture persian = picture_at(model, 2, Language::persian);
    ASSERT_EQ(english.cards.size(), 4U);
    ASSERT_EQ(persian.cards.size(), 4U);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(persian.cards[i].rect.x, 1000 - english.cards[i].rect.right());
        EXPECT_EQ(persian.cards[i].number.text, english.cards[i].number.text);
    }
    EXPECT_GT(persian.cards[0].rect.x, persian.cards[3].rect.x);
    EXPECT_TRUE(persian.pass.right_to_left);
    EXPECT_TRUE(persian.late_note->right_to_left);
    // The strip's bars stand where they do in English.
    ASSERT_EQ(persian.strip.lane.bars.size(), 2U);
    EXPECT_DOUBLE_EQ(persian.strip.lane.bars[0].rect.x, english.strip.lane.bars[0].rect.x);
    // The notes are over the late card, which also goes.
    EXPECT_DOUBLE_EQ(english.late_note->x, english.cards[1].rect.centre_x());
    EXPECT_DOUBLE_EQ(english.goes_note->x, english.cards[1].rect.centre_x());
    EXPECT_LT(english.late_note->baseline, english.goes_note->baseline);
    EXPECT_LT(english.goes_note->baseline, english.cards[1].rect.y);
}

TEST(StepPicture, LateListKeepsTheNewestAndCountsTheOthers) {
    const StepModel model(halving(200));
    const std::size_t last = model.step_count() - 1;
    const StepPicture picture = picture_at(model, last, Language::english);
    ASSERT_FALSE(picture.chips.empty());
    EXPECT_LT(picture.chips.size(), 100U);
    EXPECT_EQ(picture.late_heading.text, "Late jobs (100):");
    EXPECT_EQ(picture.more_late->text, std::to_string(100 - picture.chips.size()) + " more");
    // Dropped in order 1, 2, ..., 100: the last ones are shown, oldest first.
    EXPECT_EQ(picture.chips.back().number.text, "100");
    EXPECT_EQ(picture.chips.front().number.text, std::to_string(100 - picture.chips.size() + 1));
    for (const auto& chip : picture.chips) {
        EXPECT_FALSE(chip.newest);
        EXPECT_LE(chip.rect.right(), 1000 - 16);
    }
    // At a drop the job just dropped is the newest.
    const StepPicture drop = picture_at(model, model.drop_steps()[4], Language::english);
    ASSERT_EQ(drop.chips.size(), 5U);
    EXPECT_TRUE(drop.chips.back().newest);
    EXPECT_EQ(drop.chips.back().number.text, "5");
    EXPECT_FALSE(drop.more_late.has_value());
}

const hodgson::steps::JobCard* card_numbered(const StepPicture& picture, const std::string& number) {
    for (const auto& card : picture.cards) {
        if (card.number.text == number) return &card;
    }
    return nullptr;
}

TEST(StepPicture, AtADropTheLineNamesBothJobsUnderTheSentence) {
    // 10 (tj 3, dj 6), 11 (2, 6), 15 (3, 7): step 3 places 15, which ends at
    // 8 > 7; job 10 goes at step 4.
    const StepModel model(std::vector<Job>{{10, 3, 6}, {11, 2, 6}, {15, 3, 7}});
    const std::string english =
        "Job 15 finishes at 8, after its due date 7. The longest job so far, job 10 (tj = 3), goes.";
    for (const std::size_t step : {3U, 4U}) {
        SCOPED_TRACE("step " + std::to_string(step));
        const StepPicture picture = picture_at(model, step, Language::english);
        ASSERT_EQ(picture.sentence.size(), 1U);
        ASSERT_EQ(picture.explanation.size(), 1U);
        EXPECT_EQ(picture.explanation[0].text, english);
        // The line right under the sentence, from the same margin, above the notes and cards.
        EXPECT_GT(picture.explanation[0].baseline, picture.sentence[0].baseline);
        EXPECT_DOUBLE_EQ(picture.explanation[0].x, picture.sentence[0].x);
        EXPECT_LT(picture.explanation[0].baseline, picture.cards[0].rect.y - 30);
    }
    // Narrow, it takes two lines, cut between words.
    const StepPicture narrow = picture_at(model, 4, Language::english, 480);
    ASSERT_EQ(narrow.explanation.size(), 2U);
    EXPECT_EQ(narrow.explanation[0].text + " " + narrow.explanation[1].text, english);
    // In Persian (two bytes a letter, so two lines here) it starts at the right.
    const StepPicture persian = picture_at(model, 4, Language::persian);
    ASSERT_EQ(persian.explanation.size(), 2U);
    for (const auto& line : persian.explanation) {
        EXPECT_TRUE(line.right_to_left);
        EXPECT_EQ(line.align, hodgson::chart::Align::right);
        EXPECT_DOUBLE_EQ(line.x, 1000 - 16);
    }
    EXPECT_EQ(persian.explanation[0].text.rfind("\u06A9\u0627\u0631 15 ", 0), 0U);  // "کار 15 "
    // Elsewhere there is no line, and the cards stand where they do at a drop.
    const StepPicture first = picture_at(model, 1, Language::english);
    EXPECT_TRUE(first.explanation.empty());
    EXPECT_DOUBLE_EQ(first.cards[0].rect.y, picture_at(model, 4, Language::english).cards[0].rect.y);
    // A calculation without drops keeps no room for it.
    const StepModel on_time(std::vector<Job>{{10, 3, 6}, {11, 2, 6}});
    EXPECT_LT(picture_at(on_time, 1, Language::english).cards[0].rect.y, first.cards[0].rect.y);
}

TEST(StepPicture, AtTheDropCardsAndStripShowTheTimesAfterIt) {
    const StepModel model(std::vector<Job>{{10, 3, 6}, {11, 2, 6}, {15, 3, 7}});
    // Step 3, as the pass ran: 10, 11 and 15 end at 3, 5 and 8; 15 is late
    // and 10 goes.
    const StepPicture before = picture_at(model, 3, Language::english);
    ASSERT_EQ(before.cards.size(), 3U);
    EXPECT_EQ(before.cards[0].completion->text, "3");
    EXPECT_EQ(before.cards[1].completion->text, "5");
    EXPECT_EQ(before.cards[2].completion->text, "8");
    EXPECT_TRUE(before.cards[2].late);
    EXPECT_EQ(before.late_note->text, "late: Cj=8 > dj=7");
    EXPECT_EQ(before.goes_note->text, "longest: goes");
    EXPECT_FALSE(before.on_time_note.has_value());
    ASSERT_EQ(before.strip.lane.bars.size(), 3U);
    EXPECT_TRUE(before.strip.lane.bars[2].late);

    // Step 4, the drop: 10 has left; 11 ends at 2 and 15 at 5, on time.
    const StepPicture after = picture_at(model, 4, Language::english);
    ASSERT_EQ(after.cards.size(), 2U);
    const auto* eleven = card_numbered(after, "11");
    const auto* fifteen = card_numbered(after, "15");
    ASSERT_TRUE(eleven && fifteen);
    EXPECT_TRUE(eleven->placed && fifteen->placed);
    EXPECT_EQ(eleven->completion->text, "2");
    EXPECT_EQ(fifteen->completion->text, "5");
    EXPECT_FALSE(fifteen->late);
    EXPECT_FALSE(after.late_note.has_value());
    EXPECT_FALSE(after.goes_note.has_value());
    ASSERT_TRUE(after.on_time_note.has_value());
    EXPECT_EQ(after.on_time_note->text, "on time now: Cj=5 \u2264 dj=7");
    EXPECT_DOUBLE_EQ(after.on_time_note->x, fifteen->rect.centre_x());
    // The strip holds the same two jobs at the same times, none late: its
    // bars end where 2 and 5 stand on its axis.
    ASSERT_EQ(after.strip.lane.bars.size(), 2U);
    EXPECT_FALSE(after.strip.lane.bars[0].late);
    EXPECT_FALSE(after.strip.lane.bars[1].late);
    const auto& was = before.strip.lane.bars;
    EXPECT_NEAR(after.strip.lane.bars[0].rect.x, was[0].rect.x, 0.5);
    EXPECT_NEAR(after.strip.lane.bars[0].rect.right(), was[0].rect.x + was[1].rect.width, 0.5);
    EXPECT_NEAR(after.strip.lane.bars[1].rect.right(), was[1].rect.right(), 0.5);

    // When the late job is the one that goes, nothing stands over a card.
    const StepModel six(std::vector<Job>{{1, 2, 3}, {2, 4, 5}, {3, 3, 7}, {4, 1, 8}, {5, 2, 9}, {6, 3, 12}});
    const StepPicture drop = picture_at(six, 3, Language::english);
    EXPECT_FALSE(drop.on_time_note.has_value());
    EXPECT_FALSE(drop.late_note.has_value());
    EXPECT_EQ(card_numbered(drop, "1")->completion->text, "2");
    for (const char* number : {"3", "4", "5", "6"}) EXPECT_FALSE(card_numbered(drop, number)->completion.has_value());
    ASSERT_EQ(drop.strip.lane.bars.size(), 1U);
}

// 30 jobs of time 1, all due at 100: pass 1 places job k at step k, on time.
std::vector<Job> thirty_on_time() {
    std::vector<Job> jobs;
    for (std::int64_t k = 1; k <= 30; ++k) jobs.push_back({k, 1, 100});
    return jobs;
}

StepPicture scrolled_to(const StepModel& model, std::size_t step, std::size_t first_card, Language language) {
    const FixedMeasure measure;
    return hodgson::steps::lay_out_step(model, model.state(step), "", language, 1000, 600, measure, first_card);
}

// At 1000 pixels with 7-pixel characters the English row keeps 16 pixels of
// margin and 49 + 8 for "30 more" at each end: 11 cards of 70 with gaps of
// 8, the first at x = 73, the last ending at 73 + 10 * 78 + 70 = 923; the
// counts stand 49 pixels wide at the margins, from 16 and to 984.
TEST(StepPicture, ScrolledRowShowsFromTheCardAskedForAndReachesBothEnds) {
    const StepModel model(thirty_on_time());
    struct Case {
        std::size_t step;
        std::size_t first_card;
        std::string first_number;
        std::string last_number;
        std::size_t hidden_before;
        std::size_t hidden_after;
        std::optional<std::pair<double, double>> time_line;  // x and width
    };
    const Case cases[] = {
        // Jobs 1 to 20 placed: the line runs on past card 11 to the room after it.
        {20, 0, "1", "11", 0, 19, std::pair{108.0, 931.0 - 108.0}},
        // Placed jobs left out on both sides: from the room before to the room after.
        {20, 5, "6", "16", 5, 14, std::pair{65.0, 931.0 - 65.0}},
        // From the room before the cards to the centre of card 20, the last placed.
        {20, 15, "16", "26", 15, 4, std::pair{65.0, 73.0 + 4 * 78 + 35 - 65.0}},
        // The last card can be reached: the row ends at it, and the line
        // comes in from the placed jobs before.
        {20, 19, "20", "30", 19, 0, std::pair{65.0, 108.0 - 65.0}},
        // Past the end the row stops at the last card.
        {20, 500, "20", "30", 19, 0, std::pair{65.0, 108.0 - 65.0}},
        // Nothing placed among the cards shown: no time line.
        {5, 19, "20", "30", 19, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step) + " from card " + std::to_string(c.first_card));
        const StepPicture picture = scrolled_to(model, c.step, c.first_card, Language::english);
        ASSERT_EQ(picture.cards.size(), 11U);
        EXPECT_EQ(picture.cards.front().number.text, c.first_number);
        EXPECT_EQ(picture.cards.back().number.text, c.last_number);
        EXPECT_DOUBLE_EQ(picture.cards.front().rect.x, 73);
        EXPECT_DOUBLE_EQ(picture.cards.back().rect.right(), 923);
        EXPECT_EQ(picture.hidden_before, c.hidden_before);
        EXPECT_EQ(picture.hidden_after, c.hidden_after);
        EXPECT_EQ(picture.more_before.has_value(), c.hidden_before > 0);
        EXPECT_EQ(picture.more_after.has_value(), c.hidden_after > 0);
        EXPECT_EQ(picture.more_before_area.has_value(), c.hidden_before > 0);
        EXPECT_EQ(picture.more_after_area.has_value(), c.hidden_after > 0);
        if (picture.more_before) {
            EXPECT_EQ(picture.more_before->text, std::to_string(c.hidden_before) + " more");
            EXPECT_DOUBLE_EQ(picture.more_before_area->x, 16);
            EXPECT_DOUBLE_EQ(picture.more_before_area->width, 73 - 8 - 16);
        }
        if (picture.more_after) {
            EXPECT_EQ(picture.more_after->text, std::to_string(c.hidden_after) + " more");
            EXPECT_DOUBLE_EQ(picture.more_after_area->x, 984 - 49);
            EXPECT_DOUBLE_EQ(picture.more_after_area->right(), 984);
        }
        ASSERT_EQ(picture.time_line.has_value(), c.time_line.has_value());
        if (c.time_line) {
            EXPECT_DOUBLE_EQ(picture.time_line->x, c.time_line->first);
            EXPECT_DOUBLE_EQ(picture.time_line->width, c.time_line->second);
        }
    }
    // Without a card asked for, the row is centred on the job placed, as before.
    const FixedMeasure measure;
    const StepPicture centred =
        hodgson::steps::lay_out_step(model, model.state(20), "", Language::english, 1000, 600, measure);
    EXPECT_EQ(centred.cards.front().number.text, "15");
    EXPECT_EQ(centred.cards[5].number.text, "20");
}

// In Persian "30 کار دیگر" is 18 bytes, 126 pixels: 9 cards fit, the first
// in reading order at the right, from 1000 - 150 - 70 = 780.
TEST(StepPicture, ScrolledRowIsMirroredInPersian) {
    const StepModel model(thirty_on_time());
    const StepPicture start = scrolled_to(model, 20, 0, Language::persian);
    ASSERT_EQ(start.cards.size(), 9U);
    EXPECT_EQ(start.cards.front().number.text, "1");
    EXPECT_DOUBLE_EQ(start.cards.front().rect.x, 780);
    EXPECT_DOUBLE_EQ(start.cards.back().rect.x, 780 - 8 * 78);
    EXPECT_EQ(start.hidden_after, 21U);
    EXPECT_FALSE(start.more_before_area.has_value());
    // The count of the later cards, and where a click on it lands, at the left.
    ASSERT_TRUE(start.more_after_area.has_value());
    EXPECT_DOUBLE_EQ(start.more_after_area->x, 16);
    EXPECT_DOUBLE_EQ(start.more_after_area->right(), 16 + 126);
    EXPECT_DOUBLE_EQ(start.more_after->x, 16);

    const StepPicture end = scrolled_to(model, 20, 100, Language::persian);
    EXPECT_EQ(end.cards.front().number.text, "22");
    EXPECT_EQ(end.cards.back().number.text, "30");
    EXPECT_EQ(end.hidden_before, 21U);
    EXPECT_EQ(end.hidden_after, 0U);
    ASSERT_TRUE(end.more_before_area.has_value());
    EXPECT_DOUBLE_EQ(end.more_before_area->x, 1000 - 150 + 8);
    EXPECT_DOUBLE_EQ(end.more_before_area->right(), 984);

    // Cards 16 to 24, jobs 16 to 20 placed: the line runs from the room
    // before the cards, at the right (reading 142, so 858), to the centre of
    // card 20 (reading 150 + 4 * 78 + 35 = 497, so 503).
    const StepPicture middle = scrolled_to(model, 20, 15, Language::persian);
    EXPECT_EQ(middle.cards.front().number.text, "16");
    ASSERT_TRUE(middle.time_line.has_value());
    EXPECT_DOUBLE_EQ(middle.time_line->x, 503);
    EXPECT_DOUBLE_EQ(middle.time_line->right(), 858);
}

TEST(StepPicture, EmptyWindowHasOnlyTheNote) {
    const FixedMeasure measure;
    const StepPicture picture = hodgson::steps::lay_out_empty_steps(Language::english, 800, 400, measure);
    ASSERT_TRUE(picture.note.has_value());
    EXPECT_EQ(picture.note->text, "Nothing to show yet: press Calculate in the main window.");
    EXPECT_TRUE(picture.cards.empty());
    EXPECT_FALSE(picture.job_at(400, 200).has_value());
}

}  // namespace
