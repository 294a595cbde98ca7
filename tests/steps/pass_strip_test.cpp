// SPDX-License-Identifier: GPL-3.0-or-later

// A step's pass as chart bars, and the strip's fixed axis end.

#include "hodgson/steps/pass_strip.h"
#include "hodgson/steps/step_model.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using hodgson::CompletionTime;
using hodgson::Job;
using hodgson::chart::ScheduledJob;
using hodgson::steps::StepModel;

TEST(PassStrip, BarsOfTheStepThatFindsTheLateJob) {
    // Jobs 1..5 (tj 4, 3, 2, 5, 1; dj 6, 7, 8, 9, 10); step 3 places job 3,
    // which ends at 9 > 8.
    const StepModel model(std::vector<Job>{{1, 4, 6}, {2, 3, 7}, {3, 2, 8}, {4, 5, 9}, {5, 1, 10}});
    EXPECT_EQ(hodgson::steps::pass_bars(model, model.state(3)),
              (std::vector<ScheduledJob>{
                  {0, Job{1, 4, 6}, CompletionTime(0), CompletionTime(4), false},
                  {1, Job{2, 3, 7}, CompletionTime(4), CompletionTime(7), false},
                  {2, Job{3, 2, 8}, CompletionTime(7), CompletionTime(9), true},
              }));
    // The last pass: 2, 3, 5, all on time.
    EXPECT_EQ(hodgson::steps::pass_bars(model, model.state(model.step_count() - 1)),
              (std::vector<ScheduledJob>{
                  {1, Job{2, 3, 7}, CompletionTime(0), CompletionTime(3), false},
                  {2, Job{3, 2, 8}, CompletionTime(3), CompletionTime(5), false},
                  {4, Job{5, 1, 10}, CompletionTime(5), CompletionTime(6), false},
              }));
    EXPECT_TRUE(hodgson::steps::pass_bars(model, model.state(0)).empty());
    // All processing times add up to 15, past the latest due date, 10.
    EXPECT_EQ(hodgson::steps::strip_end(model), CompletionTime(15));
}

TEST(PassStrip, AtADropTheBarsAreThoseTheDropKeeps) {
    // The same jobs: at the drop (step 4) job 1 (tj 4) leaves, and jobs 2 and
    // 3 move 4 earlier, to 0-3 and 3-5; job 3 is on time now (5 <= 8).
    const StepModel model(std::vector<Job>{{1, 4, 6}, {2, 3, 7}, {3, 2, 8}, {4, 5, 9}, {5, 1, 10}});
    EXPECT_EQ(hodgson::steps::pass_bars(model, model.state(4)),
              (std::vector<ScheduledJob>{
                  {1, Job{2, 3, 7}, CompletionTime(0), CompletionTime(3), false},
                  {2, Job{3, 2, 8}, CompletionTime(3), CompletionTime(5), false},
              }));
}

TEST(PassStrip, BarsNameTheirTableRows) {
    // Job 6 (row 1) is due first and placed first.
    const StepModel model(std::vector<Job>{{5, 2, 9}, {6, 1, 3}});
    EXPECT_EQ(hodgson::steps::pass_bars(model, model.state(2)),
              (std::vector<ScheduledJob>{
                  {1, Job{6, 1, 3}, CompletionTime(0), CompletionTime(1), false},
                  {0, Job{5, 2, 9}, CompletionTime(1), CompletionTime(3), false},
              }));
    // The latest due date, 9, is past the total time, 3.
    EXPECT_EQ(hodgson::steps::strip_end(model), CompletionTime(9));
}

}  // namespace
