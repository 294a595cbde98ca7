// SPDX-License-Identifier: GPL-3.0-or-later

// The two schedules the chart draws, for the worked examples and the largest
// times: table rows, start and completion of every job, late flags and counts.
// The expectations are worked out by hand from each table.

#include "hodgson/chart/schedule.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace {

using hodgson::CompletionTime;
using hodgson::Job;
using hodgson::chart::Lane;
using hodgson::chart::Schedule;

// The largest processing time and due date the tables use. A job with both at max ends exactly at
// its due date when it starts at 0, so it is on time, and one starting any later is late.
constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
// Held unsigned because 2 * umax is 2^64 - 2, which still fits in 64 unsigned bits, while doubling
// the signed max would overflow.
constexpr std::uint64_t umax = static_cast<std::uint64_t>(max);

// (row, start, completion, late)
using Placed = std::tuple<std::size_t, CompletionTime, CompletionTime, bool>;

// Takes one 64-bit value. A larger time needs the two-argument CompletionTime, whose first
// argument counts whole multiples of 2^64.
CompletionTime time(std::uint64_t value) { return CompletionTime(value); }

// One table with both expected lanes. Jobs are written as number, processing time, due date, so
// {2, 4, 5} is job 2, taking 4 and due at 5.
struct ScheduleCase {
    std::string name;
    std::vector<Job> table;
    // Listed in the order drawn, by due date. The first field is the zero-based row in the table,
    // not the job's number.
    std::vector<Placed> edd_order;
    // The on-time jobs come first, by due date, and the removed ones follow them, flagged late.
    std::vector<Placed> hodgson;
    // Counts the Hodgson lane only; the due-date lane may have fewer on time, as in the first case
    // with 1 against 3.
    std::size_t on_time;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name when a test fails.
void PrintTo(const ScheduleCase& c, std::ostream* os) { *os << c.name; }

// Flattens a lane into tuples, so that one EXPECT_EQ compares order, times and flags together. The
// job itself is left out and is compared separately.
std::vector<Placed> placed(const Schedule& schedule, Lane lane) {
    std::vector<Placed> out;
    for (const auto& entry : schedule.lane(lane)) out.emplace_back(entry.row, entry.start, entry.completion, entry.late);
    return out;
}

// Counts the flags in the expected tuples, so the late counts are checked against the hand-written
// lanes and not against the schedule's own entries.
std::size_t late(const std::vector<Placed>& jobs) {
    std::size_t count = 0;
    for (const auto& job : jobs) if (std::get<3>(job)) ++count;
    return count;
}

class ScheduleOfTable : public testing::TestWithParam<ScheduleCase> {};

TEST_P(ScheduleOfTable, LanesHoldEveryJobBackToBack) {
    const ScheduleCase& c = GetParam();
    const Schedule schedule(c.table);
    EXPECT_EQ(schedule.job_count(), c.table.size());
    EXPECT_EQ(placed(schedule, Lane::edd_order), c.edd_order);
    EXPECT_EQ(placed(schedule, Lane::hodgson_schedule), c.hodgson);
    EXPECT_EQ(schedule.on_time_count(), c.on_time);
    EXPECT_EQ(schedule.late_count(Lane::edd_order), late(c.edd_order));
    EXPECT_EQ(schedule.late_count(Lane::hodgson_schedule), late(c.hodgson));
    // The last completion is the sum of all processing times. back() needs at least one job, so a
    // case here must not have an empty table.
    EXPECT_EQ(schedule.total_time(), std::get<2>(c.edd_order.back()));
    // Each lane entry carries its row's job.
    for (const Lane lane : hodgson::chart::all_lanes) {
        // Looked up by row because job numbers can repeat: the identical-jobs case has number 1 in
        // rows 0 and 2.
        for (const auto& entry : schedule.lane(lane)) EXPECT_EQ(entry.job, c.table[entry.row]);
    }
}

// In RemovedJobIsNotTheLateOne, jobs 1 to 3 would end at 9, past due date 8, so the longest, job
// 1, goes and the time falls to 5. Job 4 would then end at 10, past 9, and is itself the longest,
// so it goes too. Job 5 ends at 6, leaving three on time. The lambda at the end turns each name
// into part of the test's name, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ScheduleOfTable,
    testing::Values(
        ScheduleCase{"OneRemovalThenThreeOnTime",
                     {{1, 2, 3}, {2, 4, 5}, {3, 3, 7}, {4, 1, 8}},
                     {{0, time(0), time(2), false}, {1, time(2), time(6), true}, {2, time(6), time(9), true}, {3, time(9), time(10), true}},
                     {{0, time(0), time(2), false}, {2, time(2), time(5), false}, {3, time(5), time(6), false}, {1, time(6), time(10), true}},
                     3},
        ScheduleCase{"RemovedJobIsNotTheLateOne",
                     {{1, 4, 6}, {2, 3, 7}, {3, 2, 8}, {4, 5, 9}, {5, 1, 10}},
                     {{0, time(0), time(4), false},
                      {1, time(4), time(7), false},
                      {2, time(7), time(9), true},
                      {3, time(9), time(14), true},
                      {4, time(14), time(15), true}},
                     {{1, time(0), time(3), false},
                      {2, time(3), time(5), false},
                      {4, time(5), time(6), false},
                      {0, time(6), time(10), true},
                      {3, time(10), time(15), true}},
                     3},
        ScheduleCase{"SingleJobThatCannotBeOnTime", {{7, 5, 4}}, {{0, time(0), time(5), true}}, {{0, time(0), time(5), true}}, 0},
        ScheduleCase{"DueDatesOutOfTableOrder",
                     {{5, 2, 9}, {6, 1, 3}},
                     {{1, time(0), time(1), false}, {0, time(1), time(3), false}},
                     {{1, time(0), time(1), false}, {0, time(1), time(3), false}},
                     2},
        ScheduleCase{"EqualDueDatesKeepTableOrder",
                     {{9, 1, 5}, {2, 1, 4}, {4, 1, 5}},
                     {{1, time(0), time(1), false}, {0, time(1), time(2), false}, {2, time(2), time(3), false}},
                     {{1, time(0), time(1), false}, {0, time(1), time(2), false}, {2, time(2), time(3), false}},
                     3},
        ScheduleCase{"FinishingAtTheDueDateIsOnTime", {{1, 5, 5}}, {{0, time(0), time(5), false}}, {{0, time(0), time(5), false}}, 1},
        // Identical jobs are told apart by their rows: the earlier is dropped.
        ScheduleCase{"IdenticalJobsTheEarlierIsRemoved",
                     {{1, 5, 10}, {2, 3, 10}, {1, 5, 10}},
                     {{0, time(0), time(5), false}, {1, time(5), time(8), false}, {2, time(8), time(13), true}},
                     {{1, time(0), time(3), false}, {2, time(3), time(8), false}, {0, time(8), time(13), true}},
                     2},
        ScheduleCase{"CumulativeTimeUpToSixtyFourBits",
                     {{1, max, max}, {2, max, max}},
                     {{0, time(0), time(umax), false}, {1, time(umax), time(2 * umax), true}},
                     {{1, time(0), time(umax), false}, {0, time(umax), time(2 * umax), true}},
                     1},
        // 3 * (2^63 - 1) = 2^64 + 2^63 - 3.
        ScheduleCase{"CumulativeTimeBeyondSixtyFourBits",
                     {{1, max, max}, {2, max, max}, {3, max, max}},
                     {{0, time(0), time(umax), false},
                      {1, time(umax), time(2 * umax), true},
                      {2, time(2 * umax), CompletionTime(1, umax - 2), true}},
                     {{2, time(0), time(umax), false},
                      {0, time(umax), time(2 * umax), true},
                      {1, time(2 * umax), CompletionTime(1, umax - 2), true}},
                     1}),
    [](const auto& case_info) { return case_info.param.name; });

// Kept apart from the table cases, which read the last expected entry. A schedule built from no
// jobs and a default-constructed one must both be empty.
TEST(Schedule, WithoutJobsIsEmpty) {
    const Schedule schedule{std::vector<Job>{}};
    EXPECT_TRUE(schedule.empty());
    EXPECT_EQ(schedule.job_count(), 0u);
    EXPECT_EQ(schedule.total_time(), CompletionTime());
    EXPECT_TRUE(schedule.lane(Lane::edd_order).empty());
    EXPECT_TRUE(schedule.lane(Lane::hodgson_schedule).empty());
    EXPECT_TRUE(Schedule().empty());
}

// The largest due date sits in the middle row, so taking the first or last row of the table would
// give 9 or 4 and fail.
TEST(Schedule, LatestDueDateIsTheLargest) {
    EXPECT_EQ(Schedule(std::vector<Job>{{1, 1, 9}, {2, 1, 30}, {3, 1, 4}}).latest_due_date(), 30);
}

}  // namespace
