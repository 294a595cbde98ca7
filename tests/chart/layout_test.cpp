// SPDX-License-Identifier: GPL-3.0-or-later

// The chart's layout: bars at the times of their jobs on a linear axis of
// round ticks, lanes, late runs, due-date marks, labels that fit, legend and
// summary, in English and Persian, from one job to 2,000 and up to times past
// 64 bits. Expected times and counts are worked out by hand from the tables;
// positions are checked against the axis's own ticks (a bar starting at time
// 2 starts at the tick labelled 2).

#include "fixed_measure.h"

#include "hodgson/chart/chart_texts.h"
#include "hodgson/chart/layout.h"
#include "hodgson/chart/schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using hodgson::CompletionTime;
using hodgson::Job;
using hodgson::Language;
using hodgson::chart::Align;
using hodgson::chart::BarRef;
using hodgson::chart::ChartLayout;
using hodgson::chart::Lane;
using hodgson::chart::LaneLayout;
using hodgson::chart::Schedule;
using hodgson::chart::Swatch;
using hodgson::chart::TextRole;
using hodgson_test::FixedMeasure;

constexpr double near = 1e-6;
constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();

const std::vector<Job> first_example{{1, 2, 3}, {2, 4, 5}, {3, 3, 7}, {4, 1, 8}};

ChartLayout lay_out(const std::vector<Job>& table, Language language, double width = 1000, double height = 400) {
    return hodgson::chart::lay_out_chart(Schedule(table), language, width, height, FixedMeasure());
}

// The x of the tick whose value is `value`; fails the test when there is none.
double tick_x(const ChartLayout& layout, std::uint64_t value) {
    for (const auto& tick : layout.axis.ticks) {
        if (tick.value == CompletionTime(value)) return tick.x;
    }
    ADD_FAILURE() << "no tick at " << value;
    return std::nan("");
}

std::vector<std::string> label_texts(const LaneLayout& lane) {
    std::vector<std::string> texts;
    for (const auto& bar : lane.bars) texts.push_back(bar.label ? bar.label->text : "");
    return texts;
}

std::vector<std::int64_t> due_dates(const LaneLayout& lane) {
    std::vector<std::int64_t> dates;
    for (const auto& mark : lane.due_marks) dates.push_back(mark.due_date);
    return dates;
}

// Decimal text of a 128-bit value, written here so that tick labels are not
// checked with the formatter that made them.
__extension__ typedef unsigned __int128 Wide;
std::string decimal(Wide value) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return digits;
}
Wide wide(CompletionTime time) { return static_cast<Wide>(time.high()) << 64 | time.low(); }

bool is_round(Wide step) {
    while (step % 10 == 0) step /= 10;
    return step == 1 || step == 2 || step == 5;
}

// Properties every laid-out chart has, whatever its table and size: round
// ticks from 0 to the end, evenly spaced, labels apart; bars back to back in
// time order inside the axis; labels inside their bars and apart.
void expect_well_formed(const ChartLayout& layout, const Schedule& schedule) {
    const auto& axis = layout.axis;
    ASSERT_GE(axis.ticks.size(), 2u);
    EXPECT_TRUE(is_round(wide(axis.step))) << decimal(wide(axis.step));
    EXPECT_EQ(axis.ticks.front().value, CompletionTime());
    EXPECT_EQ(axis.ticks.back().value, axis.end);
    EXPECT_NEAR(axis.ticks.front().x, axis.left, near);
    EXPECT_NEAR(axis.ticks.back().x, axis.right, near);
    const double spacing = axis.ticks[1].x - axis.ticks[0].x;
    for (std::size_t i = 0; i < axis.ticks.size(); ++i) {
        const auto& tick = axis.ticks[i];
        EXPECT_EQ(wide(tick.value), wide(axis.step) * i);
        EXPECT_EQ(tick.label.text, decimal(wide(tick.value)));
        EXPECT_NEAR(tick.x, axis.left + spacing * static_cast<double>(i), 1e-6 * axis.right);
        EXPECT_EQ(tick.label.align, Align::centre);
        if (i > 0) {
            const double half_widths = (FixedMeasure().width(axis.ticks[i - 1].label.text, TextRole::label) +
                                        FixedMeasure().width(tick.label.text, TextRole::label)) / 2;
            EXPECT_GT(tick.x - axis.ticks[i - 1].x, half_widths) << "tick labels " << i - 1 << " and " << i << " touch";
        }
    }
    // The axis ends at the first multiple of the step that holds every time.
    Wide latest = wide(schedule.total_time());
    latest = std::max(latest, static_cast<Wide>(schedule.latest_due_date()));
    EXPECT_GE(wide(axis.end), latest);
    EXPECT_LT(wide(axis.end) - wide(axis.step), latest);

    ASSERT_EQ(layout.lanes.size(), 2u);
    EXPECT_EQ(layout.lanes[0].lane, Lane::edd_order);
    EXPECT_EQ(layout.lanes[1].lane, Lane::hodgson_schedule);
    EXPECT_LE(layout.lanes[0].strip.bottom(), layout.lanes[1].marker_top);
    EXPECT_LE(layout.lanes[1].strip.bottom(), axis.y);
    for (const LaneLayout& lane : layout.lanes) {
        SCOPED_TRACE(lane.lane == Lane::edd_order ? "EDD order" : "Hodgson's schedule");
        const auto& jobs = schedule.lane(lane.lane);
        ASSERT_EQ(lane.bars.size(), jobs.size());
        double previous_label_right = -1;
        for (std::size_t i = 0; i < lane.bars.size(); ++i) {
            const auto& bar = lane.bars[i];
            EXPECT_EQ(bar.position, i);
            EXPECT_EQ(bar.late, jobs[i].late);
            EXPECT_GE(bar.rect.x, axis.left - near);
            EXPECT_LE(bar.rect.right(), axis.right + near);
            EXPECT_GE(bar.rect.width, 0);
            EXPECT_EQ(bar.rect.y, lane.strip.y);
            EXPECT_EQ(bar.rect.height, lane.strip.height);
            if (i > 0) {
                EXPECT_GE(bar.rect.x, lane.bars[i - 1].rect.right() - near);
            }
            if (bar.label) {
                const double w = FixedMeasure().width(bar.label->text, TextRole::label);
                EXPECT_GE(bar.label->x - w / 2, bar.rect.x) << "label " << i << " sticks out";
                EXPECT_LE(bar.label->x + w / 2, bar.rect.right()) << "label " << i << " sticks out";
                EXPECT_GT(bar.label->x - w / 2, previous_label_right);
                previous_label_right = bar.label->x + w / 2;
            }
        }
    }
}

std::vector<Job> many_jobs(std::size_t count) {
    // A mix of short and long jobs with due dates spread over the horizon.
    std::vector<Job> jobs;
    std::int64_t horizon = 0;
    for (std::size_t i = 0; i < count; ++i) horizon += 1 + static_cast<std::int64_t>((i * 37) % 50);
    for (std::size_t i = 0; i < count; ++i) {
        const auto tj = 1 + static_cast<std::int64_t>((i * 37) % 50);
        const auto dj = tj + static_cast<std::int64_t>((i * 7919) % static_cast<std::size_t>(horizon / 2));
        jobs.push_back({static_cast<std::int64_t>(i + 1), tj, dj});
    }
    return jobs;
}

TEST(ChartLayout, FirstExampleBarsStandAtTheirTimes) {
    const ChartLayout layout = lay_out(first_example, Language::english);
    expect_well_formed(layout, Schedule(first_example));
    // Ten time units fit one tick each.
    EXPECT_EQ(layout.axis.step, CompletionTime(1));
    EXPECT_EQ(layout.axis.end, CompletionTime(10));

    struct Expected {
        std::uint64_t start;
        std::uint64_t completion;
        bool late;
        std::string label;
    };
    const std::vector<Expected> edd{{0, 2, false, "1"}, {2, 6, true, "2"}, {6, 9, true, "3"}, {9, 10, true, "4"}};
    const std::vector<Expected> hodgson{{0, 2, false, "1"}, {2, 5, false, "3"}, {5, 6, false, "4"}, {6, 10, true, "2"}};
    for (const auto& [lane, expected] : {std::pair{Lane::edd_order, edd}, std::pair{Lane::hodgson_schedule, hodgson}}) {
        const LaneLayout& lane_layout = layout.lane(lane);
        ASSERT_EQ(lane_layout.bars.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const auto& bar = lane_layout.bars[i];
            SCOPED_TRACE(i);
            EXPECT_NEAR(bar.rect.x, tick_x(layout, expected[i].start), near);
            // Wide bars leave a one-pixel gap before the next one.
            EXPECT_NEAR(bar.rect.right(), tick_x(layout, expected[i].completion) - 1, near);
            EXPECT_EQ(bar.late, expected[i].late);
            ASSERT_TRUE(bar.label.has_value());
            EXPECT_EQ(bar.label->text, expected[i].label);
            EXPECT_NEAR(bar.label->x, bar.rect.centre_x(), near);
            EXPECT_EQ(layout.bar_at(bar.rect.centre_x(), bar.rect.centre_y()), (BarRef{lane, i}));
        }
        // Every job's due date is marked on its lane, once per date.
        EXPECT_EQ(due_dates(lane_layout), (std::vector<std::int64_t>{3, 5, 7, 8}));
        for (const auto& mark : lane_layout.due_marks) {
            EXPECT_NEAR(mark.x, tick_x(layout, static_cast<std::uint64_t>(mark.due_date)), near);
        }
        EXPECT_TRUE(lane_layout.due_lines);
    }
    // Late bars next to each other share one hatched area.
    ASSERT_EQ(layout.lane(Lane::edd_order).late_runs.size(), 1u);
    EXPECT_NEAR(layout.lane(Lane::edd_order).late_runs[0].x, tick_x(layout, 2), near);
    EXPECT_NEAR(layout.lane(Lane::edd_order).late_runs[0].right(), tick_x(layout, 10) - 1, near);
    ASSERT_EQ(layout.lane(Lane::hodgson_schedule).late_runs.size(), 1u);
    EXPECT_NEAR(layout.lane(Lane::hodgson_schedule).late_runs[0].x, tick_x(layout, 6), near);

    EXPECT_EQ(layout.lane(Lane::edd_order).name.text, "EDD order");
    EXPECT_EQ(layout.lane(Lane::hodgson_schedule).name.text, "Hodgson's schedule");
    EXPECT_EQ(layout.summary.text,
              "Jobs: 4 · Late in EDD order: 3 · Late in Hodgson's schedule: 1 (the fewest possible)");
    EXPECT_FALSE(layout.note.has_value());

    // Away from the bars there is no bar.
    const auto& strip = layout.lane(Lane::edd_order).strip;
    EXPECT_FALSE(layout.bar_at(strip.centre_x(), strip.y - 20).has_value());
    EXPECT_FALSE(layout.bar_at(layout.axis.left - 5, strip.centre_y()).has_value());
}

TEST(ChartLayout, LegendAndCaptionsReadFromTheLeftInEnglish) {
    const ChartLayout layout = lay_out(first_example, Language::english);
    ASSERT_EQ(layout.legend.size(), 3u);
    EXPECT_EQ(layout.legend[0].swatch, Swatch::on_time);
    EXPECT_EQ(layout.legend[1].swatch, Swatch::late);
    EXPECT_EQ(layout.legend[2].swatch, Swatch::due_date);
    EXPECT_EQ(layout.legend[0].text.text, "On time");
    EXPECT_EQ(layout.legend[1].text.text, "Late");
    EXPECT_EQ(layout.legend[2].text.text, "Due date");
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& entry = layout.legend[i];
        EXPECT_FALSE(entry.text.right_to_left);
        EXPECT_EQ(entry.text.align, Align::left);
        EXPECT_GT(entry.text.x, entry.box.right());
        if (i > 0) {
            const auto& before = layout.legend[i - 1];
            EXPECT_GT(entry.box.x, before.text.x + FixedMeasure().width(before.text.text, TextRole::caption));
        }
    }
    EXPECT_NEAR(layout.legend[0].box.x, layout.axis.left, near);
    for (const auto* text : {&layout.lanes[0].name, &layout.lanes[1].name, &layout.summary}) {
        EXPECT_EQ(text->align, Align::left);
        EXPECT_NEAR(text->x, layout.axis.left, near);
        EXPECT_FALSE(text->right_to_left);
    }
    EXPECT_EQ(layout.lanes[0].name.role, TextRole::heading);
}

TEST(ChartLayout, PersianTextsReadFromTheRightOnTheSameAxis) {
    const ChartLayout english = lay_out(first_example, Language::english);
    const ChartLayout persian = lay_out(first_example, Language::persian);
    // "ترتیب EDD", "زمان‌بندی هاجسون"
    EXPECT_EQ(persian.lanes[0].name.text, "\u062A\u0631\u062A\u06CC\u0628 EDD");
    EXPECT_EQ(persian.lanes[1].name.text, "\u0632\u0645\u0627\u0646\u200C\u0628\u0646\u062F\u06CC "
                                          "\u0647\u0627\u062C\u0633\u0648\u0646");
    // "به‌موقع", "با تأخیر", "موعد تحویل"
    ASSERT_EQ(persian.legend.size(), 3u);
    EXPECT_EQ(persian.legend[0].text.text, "\u0628\u0647\u200C\u0645\u0648\u0642\u0639");
    EXPECT_EQ(persian.legend[1].text.text, "\u0628\u0627 \u062A\u0623\u062E\u06CC\u0631");
    EXPECT_EQ(persian.legend[2].text.text, "\u0645\u0648\u0639\u062F \u062A\u062D\u0648\u06CC\u0644");
    // The first entry stands at the right end and the others follow leftwards,
    // each swatch to the right of its text.
    EXPECT_NEAR(persian.legend[0].box.right(), persian.axis.right, near);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& entry = persian.legend[i];
        EXPECT_TRUE(entry.text.right_to_left);
        EXPECT_EQ(entry.text.align, Align::right);
        EXPECT_LT(entry.text.x, entry.box.x);
        if (i > 0) {
            const auto& before = persian.legend[i - 1];
            EXPECT_LT(entry.box.right(), before.text.x - FixedMeasure().width(before.text.text, TextRole::caption));
        }
    }
    for (const auto* text : {&persian.lanes[0].name, &persian.lanes[1].name, &persian.summary}) {
        EXPECT_EQ(text->align, Align::right);
        EXPECT_NEAR(text->x, persian.axis.right, near);
        EXPECT_TRUE(text->right_to_left);
    }
    // "تعداد کارها: 4 · با تأخیر در ترتیب EDD: 3 · با تأخیر در زمان‌بندی هاجسون: 1 (کمترین تعداد ممکن)"
    EXPECT_EQ(persian.summary.text,
              "\u062A\u0639\u062F\u0627\u062F \u06A9\u0627\u0631\u0647\u0627: 4 \u00B7 "
              "\u0628\u0627 \u062A\u0623\u062E\u06CC\u0631 \u062F\u0631 \u062A\u0631\u062A\u06CC\u0628 EDD: 3 \u00B7 "
              "\u0628\u0627 \u062A\u0623\u062E\u06CC\u0631 \u062F\u0631 \u0632\u0645\u0627\u0646\u200C\u0628\u0646\u062F\u06CC "
              "\u0647\u0627\u062C\u0633\u0648\u0646: 1 (\u06A9\u0645\u062A\u0631\u06CC\u0646 \u062A\u0639\u062F\u0627\u062F "
              "\u0645\u0645\u06A9\u0646)");
    // Time runs left to right in both languages: bars and ticks stand where
    // they stand in English.
    ASSERT_EQ(persian.axis.ticks.size(), english.axis.ticks.size());
    for (std::size_t i = 0; i < english.axis.ticks.size(); ++i) {
        EXPECT_NEAR(persian.axis.ticks[i].x, english.axis.ticks[i].x, near);
        EXPECT_EQ(persian.axis.ticks[i].label.text, english.axis.ticks[i].label.text);
    }
    for (std::size_t lane = 0; lane < 2; ++lane) {
        for (std::size_t i = 0; i < english.lanes[lane].bars.size(); ++i) {
            EXPECT_NEAR(persian.lanes[lane].bars[i].rect.x, english.lanes[lane].bars[i].rect.x, near);
        }
    }
}

TEST(ChartLayout, OneJob) {
    const std::vector<Job> table{{5, 1, 1}};
    const ChartLayout layout = lay_out(table, Language::english);
    expect_well_formed(layout, Schedule(table));
    EXPECT_EQ(layout.axis.end, CompletionTime(1));
    ASSERT_EQ(layout.axis.ticks.size(), 2u);
    for (const LaneLayout& lane : layout.lanes) {
        ASSERT_EQ(lane.bars.size(), 1u);
        EXPECT_NEAR(lane.bars[0].rect.x, layout.axis.left, near);
        EXPECT_FALSE(lane.bars[0].late);
        EXPECT_TRUE(lane.late_runs.empty());
        ASSERT_EQ(lane.due_marks.size(), 1u);
        EXPECT_NEAR(lane.due_marks[0].x, layout.axis.right, near);
        ASSERT_TRUE(lane.bars[0].label.has_value());
        EXPECT_EQ(lane.bars[0].label->text, "5");
    }
    EXPECT_EQ(layout.summary.text, "Jobs: 1 · Late in EDD order: 0 · Late in Hodgson's schedule: 0 (the fewest possible)");
}

TEST(ChartLayout, DueDateBeyondTheLastCompletionWidensTheAxis) {
    const std::vector<Job> table{{1, 2, 40}, {2, 3, 6}};
    const ChartLayout layout = lay_out(table, Language::english);
    expect_well_formed(layout, Schedule(table));
    EXPECT_FALSE(layout.axis.end < CompletionTime(40));
    EXPECT_NEAR(layout.lanes[0].due_marks.back().x, tick_x(layout, 40), near);
    EXPECT_LT(layout.lanes[0].bars.back().rect.right(), tick_x(layout, 10));
}

TEST(ChartLayout, EqualDueDatesShareOneMark) {
    const std::vector<Job> table{{9, 1, 5}, {2, 1, 4}, {4, 1, 5}};
    const ChartLayout layout = lay_out(table, Language::english);
    expect_well_formed(layout, Schedule(table));
    EXPECT_EQ(label_texts(layout.lane(Lane::edd_order)), (std::vector<std::string>{"2", "9", "4"}));
    for (const LaneLayout& lane : layout.lanes) {
        EXPECT_EQ(due_dates(lane), (std::vector<std::int64_t>{4, 5}));
    }
}

TEST(ChartLayout, DueMarksSayWhoseDueDateTheyAre) {
    // Jobs 9 and 4 share due date 5, in table order; job 2 is due at 4.
    const std::vector<Job> table{{9, 1, 5}, {2, 1, 4}, {4, 1, 5}};
    const ChartLayout layout = lay_out(table, Language::english);
    for (const LaneLayout& lane : layout.lanes) {
        SCOPED_TRACE(static_cast<int>(lane.lane));
        ASSERT_EQ(lane.due_marks.size(), 2u);
        EXPECT_EQ(lane.due_marks[0].jobs, (std::vector<std::int64_t>{2}));
        EXPECT_EQ(lane.due_marks[1].jobs, (std::vector<std::int64_t>{9, 4}));
        ASSERT_TRUE(lane.due_marks[0].label && lane.due_marks[1].label);
        EXPECT_EQ(lane.due_marks[0].label->text, "d2");
        EXPECT_EQ(lane.due_marks[1].label->text, "d9,4");
        // The label stands above its triangle, which hangs above the bars.
        EXPECT_NEAR(lane.due_marks[1].label->x, lane.due_marks[1].x, near);
        EXPECT_LT(lane.due_marks[1].label->baseline, lane.marker_top + 1);
        EXPECT_GT(lane.due_marks[1].label->baseline, lane.label_top);
        // Pointing at the triangle or the label finds the mark; beside them, nothing.
        const hodgson::chart::DueMarkRef second{lane.lane, 1};
        EXPECT_EQ(layout.due_mark_at(lane.due_marks[1].x, lane.marker_top + 2), second);
        EXPECT_EQ(layout.due_mark_at(lane.due_marks[1].x + 10, lane.label_top + 5), second);
        EXPECT_FALSE(layout.due_mark_at(lane.due_marks[1].x + 30, lane.marker_top + 2).has_value());
    }
    EXPECT_EQ(hodgson::chart::due_mark_description(layout.lanes[0].due_marks[1], Language::english),
              "Due date 5: job 9, 4");
    // "موعد تحویل 5: کار 9, 4"
    EXPECT_EQ(hodgson::chart::due_mark_description(layout.lanes[0].due_marks[1], Language::persian),
              "\u0645\u0648\u0639\u062F \u062A\u062D\u0648\u06CC\u0644 5: \u06A9\u0627\u0631 9, 4");
}

TEST(ChartLayout, DueMarkLabelsOnlyWhereTheyHaveRoom) {
    // Thirty due dates spread over 400 pixels: some labels must give way,
    // and those shown never touch each other or leave the chart.
    const std::vector<Job> table = many_jobs(30);
    const ChartLayout layout = lay_out(table, Language::english, 400, 300);
    for (const LaneLayout& lane : layout.lanes) {
        std::size_t shown = 0;
        double last_right = -1;
        for (const auto& mark : lane.due_marks) {
            if (!mark.label) continue;
            ++shown;
            const double width = FixedMeasure().width(mark.label->text, TextRole::label);
            EXPECT_GT(mark.label->x - width / 2, last_right);
            EXPECT_LE(mark.label->x + width / 2, layout.width);
            last_right = mark.label->x + width / 2;
        }
        EXPECT_GT(shown, 0u);
        EXPECT_LT(shown, lane.due_marks.size());
    }
}

TEST(ChartLayout, LabelsThatDoNotFitAreLeftOut) {
    // At 400 pixels some of 30 bars are too narrow for their numbers.
    const std::vector<Job> table = many_jobs(30);
    const ChartLayout layout = lay_out(table, Language::english, 400, 300);
    expect_well_formed(layout, Schedule(table));
    std::size_t shown = 0;
    std::size_t left_out = 0;
    for (const LaneLayout& lane : layout.lanes) {
        for (const auto& bar : lane.bars) {
            const std::string number = std::to_string(Schedule(table).lane(lane.lane)[bar.position].job.j);
            if (bar.label) {
                ++shown;
                EXPECT_EQ(bar.label->text, number);
            } else {
                ++left_out;
                // Left out only when the number is wider than the bar.
                EXPECT_GT(FixedMeasure().width(number, TextRole::label), bar.rect.width - 6);
            }
        }
    }
    EXPECT_GT(shown, 0u);
    EXPECT_GT(left_out, 0u);
}

TEST(ChartLayout, TwoThousandJobs) {
    const std::vector<Job> table = many_jobs(2000);
    const Schedule schedule(table);
    for (const double width : {600.0, 1000.0, 2400.0}) {
        SCOPED_TRACE(width);
        const ChartLayout layout = hodgson::chart::lay_out_chart(schedule, Language::english, width, 400, FixedMeasure());
        expect_well_formed(layout, schedule);
        // A readable axis: a handful of ticks, not hundreds.
        EXPECT_LE(layout.axis.ticks.size(), static_cast<std::size_t>(width / 40));
        EXPECT_GE(layout.axis.ticks.size(), 3u);
        // Thin bars: the marks are short ticks above them, not lines across.
        EXPECT_FALSE(layout.lanes[0].due_lines);
        const auto& bars = layout.lane(Lane::hodgson_schedule).bars;
        // The last bar ends where the total time is on the axis.
        const double total_x = layout.axis.left + schedule.total_time().approximate() /
                                                       layout.axis.end.approximate() *
                                                       (layout.axis.right - layout.axis.left);
        // (less the gap after a wide bar)
        EXPECT_LE(bars.back().rect.right(), total_x + 1e-6 * width);
        EXPECT_GE(bars.back().rect.right(), total_x - 1 - 1e-6 * width);
        const std::string expected_summary =
            "Jobs: 2000 · Late in EDD order: " + std::to_string(schedule.late_count(Lane::edd_order)) +
            " · Late in Hodgson's schedule: " + std::to_string(schedule.late_count(Lane::hodgson_schedule)) +
            " (the fewest possible)";
        EXPECT_EQ(layout.summary.text, expected_summary);
        EXPECT_LE(schedule.late_count(Lane::hodgson_schedule), schedule.late_count(Lane::edd_order));
        // The final sequence is on time; the dropped jobs after it are late.
        for (std::size_t i = 0; i < bars.size(); ++i) EXPECT_EQ(bars[i].late, i >= schedule.on_time_count());
    }
}

TEST(ChartLayout, LargestTimesHaveExactRoundTicks) {
    // 2,000 jobs of the largest processing time: the axis passes 2^64.
    const std::vector<Job> table(2000, Job{1, max, max});
    const Schedule schedule(table);
    EXPECT_GT(schedule.total_time().high(), 0u);
    for (const double width : {320.0, 960.0}) {
        SCOPED_TRACE(width);
        const ChartLayout layout = hodgson::chart::lay_out_chart(schedule, Language::english, width, 300, FixedMeasure());
        expect_well_formed(layout, schedule);
        EXPECT_GE(layout.axis.ticks.size(), 2u);
        // 2000 * (2^63 - 1) = 18446744073709551614000 has 23 digits.
        EXPECT_EQ(layout.axis.ticks.back().label.text.size(), 23u);
    }
    // Two jobs end just below 2^64.
    const std::vector<Job> two(2, Job{1, max, max});
    const ChartLayout layout = lay_out(two, Language::english);
    expect_well_formed(layout, Schedule(two));
    EXPECT_EQ(layout.lane(Lane::hodgson_schedule).bars.size(), 2u);
    EXPECT_TRUE(layout.lane(Lane::hodgson_schedule).bars[1].late);
}

TEST(ChartLayout, WithoutJobsOnlyTheNote) {
    for (const Language language : {Language::english, Language::persian}) {
        const ChartLayout layout = lay_out({}, language, 800, 300);
        ASSERT_TRUE(layout.note.has_value());
        EXPECT_TRUE(layout.lanes.empty());
        EXPECT_TRUE(layout.legend.empty());
        EXPECT_EQ(layout.note->align, Align::centre);
        EXPECT_NEAR(layout.note->x, 400, near);
        EXPECT_EQ(layout.note->right_to_left, language == Language::persian);
        EXPECT_FALSE(layout.bar_at(400, 150).has_value());
    }
    EXPECT_EQ(lay_out({}, Language::english).note->text, "Nothing to draw yet: press Calculate in the main window.");
}

TEST(ChartLayout, TinySizesGiveFiniteGeometry) {
    for (const double size : {0.0, 10.0, 60.0}) {
        const ChartLayout layout = lay_out(first_example, Language::english, size, size);
        for (const LaneLayout& lane : layout.lanes) {
            for (const auto& bar : lane.bars) {
                EXPECT_TRUE(std::isfinite(bar.rect.x) && std::isfinite(bar.rect.width));
                EXPECT_GE(bar.rect.width, 0);
            }
        }
        EXPECT_GE(layout.axis.right, layout.axis.left);
    }
}

}  // namespace
