// SPDX-License-Identifier: GPL-3.0-or-later

// One lane of bars on an axis of its own (the step-by-step view's pass):
// bars at their times on a fixed axis end, late runs, due-date marks, the
// bar under a point.

#include "fixed_measure.h"

#include "hodgson/chart/layout.h"
#include "hodgson/chart/schedule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using hodgson::CompletionTime;
using hodgson::Job;
using hodgson::chart::ScheduledJob;
using hodgson::chart::StripLayout;
using hodgson_test::FixedMeasure;

constexpr double near = 1e-6;

double tick_x(const StripLayout& layout, std::uint64_t value) {
    for (const auto& tick : layout.axis.ticks) {
        if (tick.value == CompletionTime(value)) return tick.x;
    }
    ADD_FAILURE() << "no tick at " << value;
    return std::nan("");
}

// The first pass of the first worked example up to its late job: job 1 from
// 0 to 2 (due 3), job 2 from 2 to 6 (due 5, late).
const std::vector<ScheduledJob> first_pass{
    {0, Job{1, 2, 3}, CompletionTime(0), CompletionTime(2), false},
    {1, Job{2, 4, 5}, CompletionTime(2), CompletionTime(6), true},
};

TEST(StripLayout, BarsStandAtTheirTimesOnTheGivenAxis) {
    // The axis reaches the whole table's time, 10, though the bars end at 6.
    const StripLayout layout = hodgson::chart::lay_out_strip(first_pass, CompletionTime(10), 1000, 120, FixedMeasure());
    EXPECT_EQ(layout.axis.end, CompletionTime(10));
    EXPECT_EQ(layout.axis.step, CompletionTime(1));
    ASSERT_EQ(layout.lane.bars.size(), 2u);
    const std::uint64_t times[][2] = {{0, 2}, {2, 6}};
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& bar = layout.lane.bars[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(bar.position, i);
        EXPECT_NEAR(bar.rect.x, tick_x(layout, times[i][0]), near);
        EXPECT_NEAR(bar.rect.right(), tick_x(layout, times[i][1]) - 1, near);
        EXPECT_EQ(bar.late, i == 1);
        ASSERT_TRUE(bar.label.has_value());
        EXPECT_EQ(bar.label->text, i == 0 ? "1" : "2");
        EXPECT_EQ(layout.bar_at(bar.rect.centre_x(), bar.rect.centre_y()), i);
    }
    ASSERT_EQ(layout.lane.late_runs.size(), 1u);
    EXPECT_NEAR(layout.lane.late_runs[0].x, tick_x(layout, 2), near);
    ASSERT_EQ(layout.lane.due_marks.size(), 2u);
    EXPECT_EQ(layout.lane.due_marks[0].due_date, 3);
    EXPECT_NEAR(layout.lane.due_marks[1].x, tick_x(layout, 5), near);

    // Marks above the strip, the axis below it, all within the height.
    EXPECT_LT(layout.lane.marker_top, layout.lane.strip.y);
    EXPECT_LT(layout.lane.strip.bottom(), layout.axis.y);
    EXPECT_LE(layout.axis.y, 120);
    EXPECT_FALSE(layout.bar_at(tick_x(layout, 8), layout.lane.strip.centre_y()).has_value());
    EXPECT_FALSE(layout.bar_at(tick_x(layout, 1), layout.lane.strip.y - 5).has_value());
}

TEST(StripLayout, NoBarsYetStillDrawsTheAxis) {
    const StripLayout layout = hodgson::chart::lay_out_strip({}, CompletionTime(10), 1000, 120, FixedMeasure());
    EXPECT_TRUE(layout.lane.bars.empty());
    EXPECT_TRUE(layout.lane.due_marks.empty());
    EXPECT_EQ(layout.axis.end, CompletionTime(10));
    EXPECT_FALSE(layout.bar_at(500, layout.lane.strip.centre_y()).has_value());
}

TEST(StripLayout, BarsOrDueDatesBeyondTheEndWidenTheAxis) {
    const StripLayout layout = hodgson::chart::lay_out_strip(first_pass, CompletionTime(4), 1000, 120, FixedMeasure());
    EXPECT_EQ(layout.axis.end, CompletionTime(6));
}

}  // namespace
