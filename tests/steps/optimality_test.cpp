// SPDX-License-Identifier: GPL-3.0-or-later

// Why no order has fewer late jobs: the drops the argument names on the
// worked examples, worked out by hand; its lines word for word; and the
// dynamic program held against brute force and against Hodgson's count.

#include "expected_optimality.h"
#include "expected_texts.h"
#include "random_tables.h"
#include "worked_examples.h"

#include "hodgson/scheduler.h"
#include "hodgson/steps/fewest_late.h"
#include "hodgson/steps/optimality.h"
#include "hodgson/steps/step_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <stop_token>
#include <vector>

namespace {

using hodgson::CompletionTime;
using hodgson::Job;
using hodgson::Language;
using hodgson::steps::DropWitness;
using hodgson::steps::OptimalityArgument;
using hodgson::steps::StepModel;

// --- the drops on the worked examples --------------------------------------

struct ExpectedArgument {
    // In the order the passes make them, which the vector comparison checks too. A witness mixes
    // two ways of counting: its first number counts from 1 and its two job indices from 0, so in
    // {3, 2, 0, ...} the late job at position 3 is index 2 and the dropped one, index 0, stands at
    // position 1.
    std::vector<DropWitness> drops;
    // Written out beside the drops instead of being taken from their number, because the argument
    // gets it from the dynamic program and not from the passes. The two must agree in every row
    // below.
    std::size_t fewest_late;
};

// Prefix k (the late job's position in due-date order, from 1), late job and
// dropped job as EDD indices, the late job's completion time; then the
// fewest late jobs possible.
const std::map<std::string, ExpectedArgument> expected_arguments{
    // Job 2 (position 2) ends at 6 > 5 and goes itself.
    {"OneRemovalThenThreeOnTime", {{{2, 1, 1, CompletionTime(6)}}, 1}},
    // Job 3 (position 3) ends at 9 > 8, job 1 goes; then job 4 (position 4)
    // ends at 10 > 9 and goes itself.
    {"RemovedJobIsNotTheLateOne", {{{3, 2, 0, CompletionTime(9)}, {4, 3, 3, CompletionTime(10)}}, 2}},
    {"SingleJobThatCannotBeOnTime", {{{1, 0, 0, CompletionTime(5)}}, 1}},
    // The second job of 3 ends at 6 > 5; the first of the two goes.
    {"EqualProcessingTimesRemoveTheFirst", {{{2, 1, 0, CompletionTime(6)}}, 1}},
    {"DueDatesOutOfTableOrder", {{}, 0}},
    {"EqualDueDatesKeepTableOrder", {{}, 0}},
    {"FinishingAtTheDueDateIsOnTime", {{}, 0}},
    // Each job of 5 due at 3 is late on its own.
    {"IdenticalRowsStayTwoJobs", {{{1, 0, 0, CompletionTime(5)}, {2, 1, 1, CompletionTime(5)}}, 2}},
    {"IdenticalJobsTheEarlierIsRemoved", {{{3, 2, 0, CompletionTime(13)}}, 1}},
    {"ZeroAndNegativeJobNumbers", {{}, 0}},
    // 2 * (2^63 - 1) = 2^64 - 2 > 2^63 - 1.
    {"CumulativeTimeBeyondSixtyFourBits", {{{2, 1, 0, CompletionTime(0, 18446744073709551614ULL)}}, 1}},
};

TEST(OptimalityArgument, DropsOfTheWorkedExamples) {
    for (const hodgson_test::WorkedExample& example : hodgson_test::worked_examples()) {
        SCOPED_TRACE(example.name);
        // Found by name, so an example that is renamed or added needs its own row in the table.
        // Without one the assertion ends the whole test before the end iterator is dereferenced,
        // and the examples after it are not run.
        const auto expected = expected_arguments.find(example.name);
        ASSERT_NE(expected, expected_arguments.end()) << "no expectation written for this example";
        const OptimalityArgument argument = hodgson::steps::optimality_argument(StepModel(example.jobs));
        EXPECT_EQ(argument.drops, expected->second.drops);
        EXPECT_EQ(argument.fewest_late, expected->second.fewest_late);
        EXPECT_EQ(argument.late_count(), expected->second.drops.size());
        // Holds when the dynamic program's number equals the count of late jobs; with any other
        // number the lines make no claim.
        EXPECT_TRUE(argument.confirmed());
    }
}

// --- the lines ------------------------------------------------------------

std::vector<std::string> lines_of(const std::vector<Job>& table, Language language) {
    const StepModel model(table);
    // The drops hold indices into the due-date order, so the jobs passed along must be edd_jobs()
    // of the same model. With the table's own order the lines would name the wrong jobs.
    return hodgson::steps::argument_lines(hodgson::steps::optimality_argument(model), model.edd_jobs(), language);
}

// Stands once, after the heading and before the drop lines, however many drops there are. When no
// job is late it is left out.
const std::string english_reason =
    "After each drop, the jobs kept among the first k in due-date order, k being where the late job stands, "
    "are a largest set of those k jobs that can all be on time, and of such sets one with the least total "
    "processing time (the exchange argument).";

// The expected text is written for the first worked example, so that example must stay at index 0.
// The Persian test and the disagreement test count on the same place.
TEST(OptimalityLines, EnglishForOneDrop) {
    EXPECT_EQ(lines_of(hodgson_test::worked_examples()[0].jobs, Language::english),
              hodgson_test::first_example_argument_english);
}

// Jobs 1, 2, 3 end at 4, 7, 9 and 9 > 8, so job 1 (tj 4) goes and job 3, though it finished late,
// is kept. Then 2, 3, 4 end at 3, 5, 10 and 10 > 9, so job 4 goes. The second prefix still lists
// job 1: it holds all of the first k jobs, dropped ones included.
TEST(OptimalityLines, EnglishForTwoDropsWhereTheLateJobStays) {
    EXPECT_EQ(lines_of({{1, 4, 6}, {2, 3, 7}, {3, 2, 8}, {4, 5, 9}, {5, 1, 10}}, Language::english),
              (std::vector<std::string>{
                  "Why no order has fewer late jobs",
                  english_reason,
                  "Drop 1: the jobs at positions 1 to 3 in due-date order are [1, 2, 3]; job 3 (position 3) finished "
                  "late and job 1 (position 1) was dropped, so no order has fewer than 1 of them late.",
                  "Drop 2: the jobs at positions 1 to 4 in due-date order are [1, 2, 3, 4]; job 4 (position 4) "
                  "finished late and job 4 (position 4) was dropped, so no order has fewer than 2 of them late.",
                  "So in every order the number of late jobs is at least 2, and in this schedule it is exactly 2: "
                  "no order has fewer late jobs.",
                  "Check without Hodgson's algorithm: a dynamic program over the jobs in due-date order gives 2 as "
                  "the fewest late jobs possible, the same number.",
              }));
}

// Job 6 ends at 1, in time, and job 5 at 1 + 2 = 3 > 2; being the longer of the two, it goes
// itself. The drop line has index 2 because the heading and the reason come before it.
TEST(OptimalityLines, EnglishPrefixInDueDateOrder) {
    // Job 6 is due first, so the prefix reads [6, 5].
    EXPECT_EQ(lines_of({{5, 2, 2}, {6, 1, 1}}, Language::english).at(2),
              "Drop 1: the jobs at positions 1 to 2 in due-date order are [6, 5]; job 5 (position 2) finished late "
              "and job 5 (position 2) was dropped, so no order has fewer than 1 of them late.");
}

// Job 6 ends at 1 and job 5 at 3, both in time. With no drop to argue from, one plain sentence
// replaces the reason and the drop lines, but the dynamic program's check is still given.
TEST(OptimalityLines, EnglishWithoutLateJobs) {
    EXPECT_EQ(lines_of({{5, 2, 9}, {6, 1, 3}}, Language::english),
              (std::vector<std::string>{
                  "Why no order has fewer late jobs",
                  "No job is late in this schedule, so no order has fewer late jobs.",
                  "Check without Hodgson's algorithm: a dynamic program over the jobs in due-date order gives 0 as "
                  "the fewest late jobs possible, the same number.",
              }));
}

TEST(OptimalityLines, DisagreementIsSaidInsteadOfTheClaim) {
    const StepModel model(hodgson_test::worked_examples()[0].jobs);
    OptimalityArgument argument = hodgson::steps::optimality_argument(model);
    argument.fewest_late = 0;  // as a faulty scheduler would make it look
    // The answer follows the changed field, so it is worked out when asked and not kept from when
    // the argument was built.
    EXPECT_FALSE(argument.confirmed());
    // The whole list is compared, so this also checks that the heading, the reason and the drop
    // line are gone: nothing that reads as a proof may stand beside the disagreement.
    EXPECT_EQ(hodgson::steps::argument_lines(argument, model.edd_jobs(), Language::english),
              (std::vector<std::string>{
                  "Check without Hodgson's algorithm: a dynamic program over the jobs in due-date order gives 0 as "
                  "the fewest late jobs possible, but this schedule has 1. The two disagree, so this schedule is "
                  "not claimed to have the fewest late jobs."}));
}

TEST(OptimalityLines, PersianForOneDrop) {
    const std::vector<std::string> lines = lines_of(hodgson_test::worked_examples()[0].jobs, Language::persian);
    // Must end the test on a difference, since the loop uses one index for both lists.
    ASSERT_EQ(lines.size(), hodgson_test::first_example_argument_persian.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Compared by code points because Persian text has characters that cannot be seen, such as
        // the zero-width non-joiner, and two different lines can look the same when printed. A
        // line that is not valid UTF-8 becomes a marker text and so fails the comparison.
        EXPECT_EQ(hodgson_test::code_points(hodgson_test::decode_utf8(lines[i]).value_or(U"<invalid UTF-8>")),
                  hodgson_test::code_points(hodgson_test::first_example_argument_persian[i]))
            << "line " << i;
    }
}

TEST(OptimalityLines, OneLineAtATimeIsTheSame) {
    const StepModel model(std::vector<Job>{{1, 4, 6}, {2, 3, 7}, {3, 2, 8}, {4, 5, 9}, {5, 1, 10}});
    const OptimalityArgument argument = hodgson::steps::optimality_argument(model);
    const std::vector<std::string> lines = hodgson::steps::argument_lines(argument, model.edd_jobs(), Language::persian);
    ASSERT_EQ(hodgson::steps::argument_line_count(argument), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(hodgson::steps::argument_line(argument, model.edd_jobs(), i, Language::persian), lines[i]);
    }
    // The first index past the end. The count comes from the Persian lines and is used here for
    // English, which works because the number of lines does not depend on the language.
    EXPECT_THROW((void)hodgson::steps::argument_line(argument, model.edd_jobs(), lines.size(), Language::english),
                 std::out_of_range);
}

// --- the dynamic program -------------------------------------------------

__extension__ typedef unsigned __int128 Wide;

// The fewest late jobs by trying every set of jobs that could be the on-time
// ones: a set can all be on time when it is in due-date order.
std::size_t brute_force_fewest_late(const std::vector<Job>& jobs) {
    std::vector<Job> sorted = jobs;
    // Due-date order is enough to test a set: if its jobs can all be on time in some order, they
    // are in this one. How ties fall does not change the result.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Job& a, const Job& b) { return a.dj < b.dj; });
    std::size_t most_on_time = 0;
    // Bit i of the number stands for sorted[i]. The shift needs fewer than 32 jobs, and the work
    // doubles with each job: twelve give 4096 sets. For (4, 5), (2, 5), (1, 6) as tj and dj, set 5
    // takes the first and third, ending at 4 and 5, so two are on time and 3 - 2 = 1 is late.
    for (std::uint32_t set = 0; set < (1U << sorted.size()); ++set) {
        // 128 bits, because the huge tables have sums that overflow 64. The type is unsigned, so
        // times and due dates must not be negative: a negative one would turn into a huge number.
        Wide time = 0;
        std::size_t count = 0;
        bool on_time = true;
        for (std::size_t i = 0; i < sorted.size() && on_time; ++i) {
            if ((set & (1U << i)) == 0) continue;
            time += static_cast<Wide>(sorted[i].tj);
            on_time = time <= static_cast<Wide>(sorted[i].dj);
            ++count;
        }
        // The job that breaks a set has been counted too, so the count may be used only when the
        // set held to its end. The empty set always holds, which makes 0 a valid start and gives 0
        // late jobs for an empty table.
        if (on_time) most_on_time = std::max(most_on_time, count);
    }
    return sorted.size() - most_on_time;
}

// How many jobs Hodgson's algorithm drops.
std::size_t hodgson_late_count(const std::vector<Job>& table) {
    // run_passes reports to an observer as it goes; only the list of dropped jobs in its result is
    // needed here, so both callbacks do nothing.
    struct Ignore final : hodgson::PassObserver {
        void placed(std::size_t, CompletionTime) override {}
        void dropped(std::size_t, CompletionTime) override {}
    } ignore;
    const hodgson::JobsByDueDate sorted = hodgson::jobs_by_due_date(table);
    return hodgson::run_passes(sorted.jobs, ignore).dropped.size();
}

TEST(FewestLateJobs, AgreesWithBruteForceUpToTwelveJobs) {
    // A fixed seed gives the same tables in every run. They all draw on one generator, so an added
    // or removed draw changes every table after it.
    hodgson_test::SplitMix64 random(1234567);
    for (int table = 0; table < 1500; ++table) {
        const auto n = static_cast<std::size_t>(random.between(0, 12));
        // Every eighth table, 187 of the 1500, is a huge one, so that sums beyond 64 bits are
        // checked as well as small numbers.
        const std::vector<Job> jobs = table % 8 == 7 ? hodgson_test::random_huge_table(random, n)
                                                     : hodgson_test::random_table(random, n, random.between(1, 20));
        SCOPED_TRACE("table " + std::to_string(table) + " of " + std::to_string(n) + " jobs");
        ASSERT_EQ(hodgson::steps::fewest_late_jobs(jobs), brute_force_fewest_late(jobs));
    }
}

TEST(FewestLateJobs, AgreesWithHodgsonOnLargerTables) {
    hodgson_test::SplitMix64 random(987654321);
    std::size_t with_late_jobs = 0;
    for (int table = 0; table < 200; ++table) {
        // Starts where the brute force stops: sets of this many jobs are too many to try, so the
        // dynamic program is held against Hodgson's count instead.
        const auto n = static_cast<std::size_t>(random.between(13, 400));
        const std::vector<Job> jobs = table % 5 == 4 ? hodgson_test::random_huge_table(random, n)
                                                     : hodgson_test::random_table(random, n, random.between(1, 1000));
        SCOPED_TRACE("table " + std::to_string(table) + " of " + std::to_string(n) + " jobs");
        const std::size_t fewest = hodgson::steps::fewest_late_jobs(jobs);
        ASSERT_EQ(fewest, hodgson_late_count(jobs));
        if (fewest > 0) ++with_late_jobs;
    }
    // Agreement on tables where nothing is late would show little, so more than 150 of the 200
    // must have a late job. A change to the seed or the ranges can break this without any fault in
    // the algorithm.
    EXPECT_GT(with_late_jobs, 150u) << "the tables should mostly have late jobs";
}

TEST(FewestLateJobs, HandWorkedCases) {
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    struct Case {
        const char* name;
        std::vector<Job> jobs;
        std::size_t fewest;
    };
    const std::vector<Case> cases{
        {"no jobs", {}, 0},
        {"one job too long for its due date", {{1, 5, 4}}, 1},
        {"finishing at the due date is on time", {{1, 5, 5}}, 0},
        // Three jobs of 2^63 - 1 due at that time: only one fits.
        {"sums beyond 64 bits", {{1, max, max}, {2, max, max}, {3, max, max}}, 2},
        // Due dates out of table order: 1 (tj 3, due 3) and 2 (tj 1, due 4)
        // fit; 3 (tj 2, due 4) then ends at 6.
        {"table order is not due-date order", {{3, 2, 4}, {1, 3, 3}, {2, 1, 4}}, 1},
        // 4 + 2 > 5: job 1 or job 2 is late, and one of them is enough.
        {"one of three must be late", {{1, 4, 5}, {2, 2, 5}, {3, 1, 6}}, 1},
    };
    // The jobs go in as the table has them, since fewest_late_jobs puts them in due-date order
    // itself. EXPECT lets the remaining cases run after a failure.
    for (const Case& c : cases) EXPECT_EQ(hodgson::steps::fewest_late_jobs(c.jobs), c.fewest) << c.name;
}

TEST(FewestLateJobs, GivesUpWhenAskedToStop) {
    const std::vector<Job> jobs{{1, 4, 5}, {2, 2, 5}, {3, 1, 6}};
    std::stop_source stop;
    // A token that has not been asked to stop leaves the answer as it is: 4 + 2 = 6 > 5, so one
    // job must be late.
    EXPECT_EQ(hodgson::steps::fewest_late_jobs(jobs, stop.get_token()), std::optional<std::size_t>(1));
    stop.request_stop();
    // A stop request stays in force, so a token taken after it sees it at once. The empty result
    // means that no answer was reached, which differs from an answer of 0 late jobs.
    EXPECT_EQ(hodgson::steps::fewest_late_jobs(jobs, stop.get_token()), std::nullopt);
}

}  // namespace
