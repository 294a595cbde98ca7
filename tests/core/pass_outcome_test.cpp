// SPDX-License-Identifier: GPL-3.0-or-later

// The passes' outcome worked out in one walk with a heap, against the passes
// run one by one; the number of trace lines from the outcome, against the
// trace itself and the longest trace's closed form; and the note that takes
// the place of a trace too long for the results area.

#include "longest_trace.h"
#include "seeded_random.h"
#include "worked_examples.h"

#include "hodgson/results_content.h"
#include "hodgson/scheduler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

using hodgson::Job;
using hodgson::Language;

using Random = hodgson::testing::SeededRandom;

std::vector<Job> edd(std::vector<Job> jobs) { return hodgson::jobs_by_due_date(jobs).jobs; }

class Walked final : public hodgson::PassObserver {
public:
    void placed(std::size_t, hodgson::CompletionTime) override {}
    void dropped(std::size_t, hodgson::CompletionTime) override {}
};

void expect_same_outcome(const std::vector<Job>& edd_jobs) {
    Walked walked;
    const hodgson::PassesResult by_passes = hodgson::run_passes(edd_jobs, walked);
    const hodgson::PassesResult in_one_walk = hodgson::run_passes(edd_jobs);
    EXPECT_EQ(in_one_walk.on_time, by_passes.on_time);
    EXPECT_EQ(in_one_walk.dropped, by_passes.dropped);
    EXPECT_EQ(in_one_walk.late, by_passes.late);
}

TEST(PassOutcome, OneWalkGivesWhatThePassesGive) {
    for (const auto& example : hodgson_test::worked_examples()) {
        SCOPED_TRACE(example.name);
        expect_same_outcome(edd(example.jobs));
    }
    Random random(20261216);
    for (int table = 0; table < 3000; ++table) {
        // Few distinct processing times, so that equally long jobs compete
        // to be dropped; now and then sums far past 64 bits.
        const bool huge = table % 10 == 0;
        const std::size_t n = 1 + static_cast<std::size_t>(random.below(40));
        std::vector<Job> jobs;
        for (std::size_t i = 0; i < n; ++i) {
            const std::int64_t tj =
                huge ? std::numeric_limits<std::int64_t>::max() - random.below(3) : 1 + random.below(6);
            const std::int64_t dj = huge ? std::numeric_limits<std::int64_t>::max() - random.below(5)
                                         : 1 + random.below(static_cast<std::int64_t>(3 * n));
            jobs.push_back({static_cast<std::int64_t>(i), tj, dj});
        }
        SCOPED_TRACE(table);
        expect_same_outcome(edd(jobs));
    }
}

TEST(PassOutcome, LineCountIsTheTracesLength) {
    for (const auto& example : hodgson_test::worked_examples()) {
        SCOPED_TRACE(example.name);
        std::vector<Job> jobs = example.jobs;
        EXPECT_EQ(hodgson::trace_line_count(hodgson::run_passes(edd(jobs)), jobs.size()),
                  example.english_trace.size());
    }
    Random random(7);
    for (int table = 0; table < 300; ++table) {
        const std::size_t n = 1 + static_cast<std::size_t>(random.below(30));
        std::vector<Job> jobs;
        for (std::size_t i = 0; i < n; ++i) jobs.push_back({1, 1 + random.below(5), 1 + random.below(40)});
        std::vector<Job> copy = jobs;
        const std::size_t lines = hodgson::build_history(copy, Language::english).size();
        EXPECT_EQ(hodgson::trace_line_count(hodgson::run_passes(edd(jobs)), jobs.size()), lines);
    }
    // The longest trace of n jobs: 1 + (n - D)(D + 2) + D + 2 lines, D = n / 2.
    for (const std::int64_t n : {2, 3, 501, 2000, 2826}) {
        const std::int64_t due = n / 2;
        const auto expected = static_cast<std::uint64_t>(1 + (n - due) * (due + 2) + due + 2);
        const std::vector<Job> jobs = hodgson_test::longest_trace_jobs(n);
        EXPECT_EQ(hodgson::trace_line_count(hodgson::run_passes(jobs), jobs.size()), expected) << n;
    }
}

TEST(PassOutcome, ATraceTooLongForTheAreaGivesANoteInstead) {
    // 2,824 jobs give 1,997,983 lines, 2,826 jobs 2,000,811: the budget is 2,000,000.
    EXPECT_FALSE(hodgson::trace_too_long_note(hodgson_test::longest_trace_jobs(2824), Language::english));
    EXPECT_FALSE(hodgson::trace_too_long_note(std::vector<Job>{}, Language::english));
    const auto english = hodgson::trace_too_long_note(hodgson_test::longest_trace_jobs(2826), Language::english);
    ASSERT_TRUE(english);
    EXPECT_EQ(*english,
              "The trace of this table would have 2000811 lines, more than the 2000000 that this window shows. The "
              "schedule is in the chart and the Step by Step window. To have the whole trace, save the table "
              "(Ctrl+S) and run: hodgson-trace --save-text trace.txt TABLE.csv");
    const auto persian = hodgson::trace_too_long_note(hodgson_test::longest_trace_jobs(2826), Language::persian);
    ASSERT_TRUE(persian);
    EXPECT_NE(persian->find("2000811"), std::string::npos);
    EXPECT_NE(persian->find("hodgson-trace --language Persian --save-text trace.txt TABLE.csv"), std::string::npos);
}

}  // namespace
