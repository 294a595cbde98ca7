// SPDX-License-Identifier: GPL-3.0-or-later

// Generated tables: the random source against published values, fixed
// tables from fixed seeds (computed by reference_generator.py, a second
// writing of the drawing), every parameter's range on many seeds, the
// late-count option and the failures.

#include "hodgson/exercises/exercise.h"
#include "hodgson/exercises/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace {

using hodgson::Job;
using hodgson::exercises::DueDateWindow;
using hodgson::exercises::ExerciseParameter;
using hodgson::exercises::ExerciseParameters;
using hodgson::exercises::GenerationStatus;
using hodgson::exercises::SplitMix64;

TEST(RandomSource, SplitMix64GivesThePublishedSequence) {
    // The first outputs from seed 1234567 of the reference implementation
    // (Vigna's splitmix64.c), as other libraries quote them in their tests.
    SplitMix64 random(1234567);
    // Each call moves the generator on by one step, so these five expectations have to stay in
    // this order.
    EXPECT_EQ(random.next(), 6457827717110365317ULL);
    EXPECT_EQ(random.next(), 3203168211198807973ULL);
    EXPECT_EQ(random.next(), 9817491932198370423ULL);
    EXPECT_EQ(random.next(), 4593380528125082431ULL);
    EXPECT_EQ(random.next(), 16408922859458223821ULL);
}

TEST(RandomSource, DrawBelowRejectsTheUnevenTail) {
    // For a bound of 2^63 + 1, 2^64 mod bound is 2^63 - 1: outputs below it
    // are drawn again, so each draw takes the first output at or above it.
    constexpr std::uint64_t bound = (1ULL << 63) + 1;
    // The outputs kept run from 2^63 - 1 to 2^64 - 1, which is exactly 2^63 + 1 values, as many as
    // the bound. Each remainder is then hit once, so the draw is even. Nearly half of the outputs
    // are rejected, so 40 seeds exercise the repeated drawing well.
    constexpr std::uint64_t threshold = (1ULL << 63) - 1;
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        // Two generators with the same seed: one goes through draw_below, the other repeats the
        // rejection by hand.
        SplitMix64 drawn(seed);
        SplitMix64 by_hand(seed);
        std::uint64_t expected = 0;
        std::size_t outputs = 0;
        do {
            expected = by_hand.next();
            ++outputs;
        } while (expected < threshold);
        SCOPED_TRACE(seed);
        EXPECT_EQ(hodgson::exercises::draw_below(drawn, bound), expected % bound);
        // Both have used the same outputs.
        EXPECT_EQ(drawn.next(), by_hand.next()) << outputs << " outputs";
    }
}

TEST(RandomSource, DrawBetweenCoversSmallAndWholeRanges) {
    SplitMix64 random(7);
    std::set<std::int64_t> seen;
    // With 600 draws over six values, missing one would be a sign of a wrong range rather than of
    // chance, and the fixed seed keeps the result the same on each run.
    for (int i = 0; i < 600; ++i) {
        const std::int64_t value = hodgson::exercises::draw_between(random, -2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LE(value, 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 6u);
    // The whole range: the lowest value plus one output, modulo 2^64.
    SplitMix64 drawn(99);
    SplitMix64 raw(99);
    // This range holds 2^64 values, a count that does not fit into a 64-bit bound, so it cannot go
    // through an ordinary draw below a bound. Output 0 must give the lowest value: 0 + 2^63 read
    // as signed is -2^63.
    EXPECT_EQ(hodgson::exercises::draw_between(drawn, std::numeric_limits<std::int64_t>::min(),
                                               std::numeric_limits<std::int64_t>::max()),
              static_cast<std::int64_t>(raw.next() + (1ULL << 63)));
    SplitMix64 single(5);
    EXPECT_EQ(hodgson::exercises::draw_between(single, 42, 42), 42);
}

TEST(DueDateWindow, EndsRoundedHalvesUpwardsAndAtLeastOne) {
    // Total is the sum of the processing times; tightness and range are in hundredths. The window
    // is centred on total * (1 - TF) and is total * RDD wide.
    struct Case {
        std::int64_t total, tightness, range;
        DueDateWindow expected;
    };
    // For the first case the centre is 55 * 0.5 = 27.5 and half the width is 55 * 0.25 = 13.75,
    // which gives 13.75 and 41.25, rounded to 14 and 41. The last total is the largest the
    // parameters allow, 1000 jobs of 1'000'000 each.
    const Case cases[] = {
        {55, 50, 50, {14, 41}},     // [13.75, 41.25]
        {5, 50, 0, {3, 3}},         // 2.5 both ends, rounded up
        {10, 100, 100, {1, 5}},     // [-5, 5]: the lower end becomes 1
        {3, 100, 0, {1, 1}},        // 0 becomes 1
        {100, 0, 100, {50, 150}},   // [50, 150]
        {7, 20, 60, {4, 8}},        // [7 * 0.5, 7 * 1.1] = [3.5, 7.7]
        {1'000'000'000, 0, 0, {1'000'000'000, 1'000'000'000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " " << c.tightness << " " << c.range);
        EXPECT_EQ(hodgson::exercises::due_date_window(c.total, c.tightness, c.range), c.expected);
    }
}

// Leaves late_jobs and distinct_due_dates at their defaults; tests that need them set them on the
// result.
ExerciseParameters parameters(std::int64_t jobs, std::int64_t low, std::int64_t high, std::int64_t tightness,
                              std::int64_t range, std::uint64_t seed, std::uint64_t number = 1) {
    ExerciseParameters p;
    p.jobs = jobs;
    p.min_time = low;
    p.max_time = high;
    p.tightness = tightness;
    p.range = range;
    p.seed = seed;
    p.number = number;
    return p;
}

TEST(Generator, FixedSeedsGiveFixedTables) {
    // reference_generator.py 10 1 10 50 50 42 1
    const auto plain = hodgson::exercises::generate_exercise(parameters(10, 1, 10, 50, 50, 42));
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(plain.jobs, (std::vector<Job>{{1, 9, 30}, {2, 8, 23}, {3, 3, 21}, {4, 7, 40}, {5, 2, 40},
                                            {6, 4, 33}, {7, 3, 43}, {8, 7, 38}, {9, 10, 41}, {10, 7, 36}}));
    // Without a late count the first table is accepted, so one draw is enough.
    EXPECT_EQ(plain.draws, 1u);

    // reference_generator.py 8 2 9 60 40 2024 3 3 distinct
    ExerciseParameters asked = parameters(8, 2, 9, 60, 40, 2024, 3);
    // The expected table does have 3 late jobs. By due date, jobs 6 and 5 end at 9; job 3 would
    // end at 17 > 11 and is dropped; job 1 ends at 12; job 2 would end at 17 > 14 and a job of
    // time 5 goes; job 4 ends at 19; job 7 would end at 26 > 22 and a job of time 7 goes; job 8
    // ends at 23.
    asked.late_jobs = 3;
    asked.distinct_due_dates = true;
    const auto late = hodgson::exercises::generate_exercise(asked);
    ASSERT_TRUE(late.ok());
    EXPECT_EQ(late.jobs, (std::vector<Job>{{1, 3, 13}, {2, 5, 14}, {3, 8, 11}, {4, 7, 21}, {5, 5, 10},
                                           {6, 4, 9}, {7, 7, 22}, {8, 4, 26}}));
}

TEST(Generator, TheDefaultsAreTenJobsOfOneToTenWithHalfTightnessAndRange) {
    const ExerciseParameters defaults;
    EXPECT_EQ(defaults, parameters(10, 1, 10, 50, 50, 1));
    // The helper starts from the same defaults, so the comparison above would hold whatever these
    // two fields were; they need checks of their own.
    EXPECT_FALSE(defaults.late_jobs.has_value());
    EXPECT_FALSE(defaults.distinct_due_dates);
}

// Hodgson's count of late jobs, found here by trying every subset: the
// largest set of jobs that can all be on time (in due-date order, which is
// enough for a set to be on time) leaves the fewest late.
std::size_t fewest_late_by_subsets(const std::vector<Job>& jobs) {
    const std::size_t n = jobs.size();
    // The empty set, mask 0, is on time, so if no job fits at all the result is n.
    std::size_t best = 0;
    // The work doubles with each job and the 32-bit mask needs n below 32. The callers stay at 10
    // jobs or fewer, at most 1024 subsets.
    for (std::uint32_t mask = 0; mask < (1U << n); ++mask) {
        std::vector<Job> chosen;
        for (std::size_t i = 0; i < n; ++i) {
            if (mask & (1U << i)) chosen.push_back(jobs[i]);
        }
        std::stable_sort(chosen.begin(), chosen.end(), [](const Job& a, const Job& b) { return a.dj < b.dj; });
        std::int64_t time = 0;
        bool on_time = true;
        // Once a job is late, on_time stays false and the short circuit stops adding times, so the
        // rest of the set is passed over.
        for (const Job& job : chosen) on_time = on_time && (time += job.tj) <= job.dj;
        if (on_time) best = std::max(best, chosen.size());
    }
    return n - best;
}

// Returns nothing because ASSERT macros need a void function. A failed ASSERT leaves this helper
// only, and the calling test goes on.
void expect_table_fits(const ExerciseParameters& p, const std::vector<Job>& jobs) {
    ASSERT_EQ(jobs.size(), static_cast<std::size_t>(p.jobs));
    std::int64_t total = 0;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        // Jobs are numbered from 1 in table order, without gaps.
        EXPECT_EQ(jobs[i].j, static_cast<std::int64_t>(i) + 1);
        EXPECT_GE(jobs[i].tj, p.min_time);
        EXPECT_LE(jobs[i].tj, p.max_time);
        total += jobs[i].tj;
    }
    // The window written out from the description: P(1 - TF -+ RDD/2).
    const double tf = static_cast<double>(p.tightness) / 100;
    const double rdd = static_cast<double>(p.range) / 100;
    const double low = static_cast<double>(total) * (1 - tf - rdd / 2);
    const double high = static_cast<double>(total) * (1 - tf + rdd / 2);
    std::set<std::int64_t> due_dates;
    for (const Job& job : jobs) {
        EXPECT_GE(job.dj, 1);
        // The 0.5 allows for rounding to whole numbers and the 1e-9 for floating-point error. For
        // a total of 55 with both parameters at 50, due dates from 13.25 to 41.75 pass, in effect
        // 14 to 41.
        EXPECT_GE(static_cast<double>(job.dj), low - 0.5 - 1e-9) << job.dj << " below " << low;
        // The lower end of the window is raised to 1, so a due date of 1 is right even where the
        // formula gives less: with TF = 1 and RDD = 0 the upper end is 0.
        EXPECT_LE(static_cast<double>(job.dj), std::max(1.0, high + 0.5 + 1e-9)) << job.dj << " above " << high;
        due_dates.insert(job.dj);
    }
    if (p.distinct_due_dates) {
        EXPECT_EQ(due_dates.size(), jobs.size());
    }
}

TEST(Generator, EveryParameterIsKeptOnManySeeds) {
    const ExerciseParameters shapes[] = {
        parameters(1, 1, 1, 0, 0, 0),
        parameters(5, 1, 10, 50, 50, 0),
        parameters(12, 3, 3, 20, 100, 0),
        parameters(7, 1, 1'000'000, 100, 100, 0),
        parameters(20, 10, 20, 0, 0, 0),
        parameters(30, 1, 50, 80, 20, 0),
        parameters(9, 2, 6, 30, 60, 0),
    };
    // Taken by copy, since the seed 0 in each shape is only a placeholder that the inner loop
    // replaces.
    for (ExerciseParameters p : shapes) {
        for (const bool distinct : {false, true}) {
            p.distinct_due_dates = distinct;
            for (std::uint64_t seed = 0; seed < 60; ++seed) {
                p.seed = seed * 0x1000193 + 11;
                SCOPED_TRACE(testing::Message() << hodgson::exercises::exercise_code(p));
                const auto result = hodgson::exercises::generate_exercise(p);
                if (result.status == GenerationStatus::due_dates_cannot_differ) {
                    // Only possible where the window can be too narrow.
                    EXPECT_TRUE(distinct);
                    // A range of 100 leaves room in these shapes. Twelve jobs of time 3 have the
                    // total 36, and with tightness 20 the window is 11 to 47: 37 values for 12
                    // jobs.
                    EXPECT_LT(p.range, 100);
                    continue;
                }
                ASSERT_TRUE(result.ok());
                expect_table_fits(p, result.jobs);
            }
        }
    }
}

TEST(Generator, TheLateCountIsMetOnManySeeds) {
    // At most 9 jobs, because each table found is checked against all its subsets.
    for (std::int64_t jobs = 1; jobs <= 9; ++jobs) {
        for (std::int64_t late = 0; late <= jobs; late += 2) {
            for (std::uint64_t seed = 1; seed <= 12; ++seed) {
                ExerciseParameters p = parameters(jobs, 1, 9, 60, 60, seed);
                p.late_jobs = late;
                // Even seeds also ask for distinct due dates, so the two options are tried
                // together and apart.
                p.distinct_due_dates = seed % 2 == 0;
                SCOPED_TRACE(hodgson::exercises::exercise_code(p));
                const auto result = hodgson::exercises::generate_exercise(p);
                // Some of these requests may be out of reach, so giving up is accepted. An invalid
                // parameter is not, since late never exceeds jobs.
                if (!result.ok()) {
                    EXPECT_NE(result.status, GenerationStatus::invalid_parameter);
                    continue;
                }
                expect_table_fits(p, result.jobs);
                EXPECT_EQ(fewest_late_by_subsets(result.jobs), static_cast<std::size_t>(late));
            }
        }
    }
}

TEST(Generator, MostLateCountsAreFoundForATeachingTable) {
    // Ten jobs with tight due dates: every count from 2 to 6 turns up.
    for (std::int64_t late = 2; late <= 6; ++late) {
        ExerciseParameters p = parameters(10, 1, 10, 60, 40, 77);
        p.late_jobs = late;
        const auto result = hodgson::exercises::generate_exercise(p);
        // Unlike the test above, giving up counts as a failure here: these counts have to be found
        // within the limit of draws.
        ASSERT_TRUE(result.ok()) << late;
        EXPECT_EQ(fewest_late_by_subsets(result.jobs), static_cast<std::size_t>(late));
    }
}

TEST(Generator, ExercisesOfOneSeedDiffer) {
    std::set<std::vector<std::int64_t>> tables;
    for (std::uint64_t number = 1; number <= 30; ++number) {
        const auto result = hodgson::exercises::generate_exercise(parameters(10, 1, 10, 50, 50, 42, number));
        ASSERT_TRUE(result.ok());
        std::vector<std::int64_t> flat;
        // The job number is left out because it is the same in every table; times and due dates
        // alone decide whether two tables differ.
        for (const Job& job : result.jobs) flat.insert(flat.end(), {job.tj, job.dj});
        tables.insert(flat);
    }
    // A set drops duplicates, so 30 entries mean that no two of the 30 exercises are equal.
    EXPECT_EQ(tables.size(), 30u);
}

TEST(Generator, AThousandJobsOfTheWidestTimes) {
    // The total can come near 10^9 here, so this covers the largest table size together with large
    // sums.
    const ExerciseParameters p = parameters(1000, 1, 1'000'000, 50, 50, 3);
    const auto result = hodgson::exercises::generate_exercise(p);
    ASSERT_TRUE(result.ok());
    expect_table_fits(p, result.jobs);
}

TEST(Generator, ParametersOutOfRangeAreNamed) {
    struct Case {
        ExerciseParameters p;
        ExerciseParameter expected;
    };
    // The helper above has no argument for the late count, so this adds one for the cases that
    // need it.
    const auto with_late = [](std::int64_t jobs, std::int64_t late) {
        ExerciseParameters p = parameters(jobs, 1, 10, 50, 50, 1);
        p.late_jobs = late;
        return p;
    };
    const Case cases[] = {
        {parameters(0, 1, 10, 50, 50, 1), ExerciseParameter::jobs},
        {parameters(1001, 1, 10, 50, 50, 1), ExerciseParameter::jobs},
        {parameters(-3, 1, 10, 50, 50, 1), ExerciseParameter::jobs},
        {parameters(10, 0, 10, 50, 50, 1), ExerciseParameter::times},
        {parameters(10, 5, 4, 50, 50, 1), ExerciseParameter::times},
        {parameters(10, 1, 1'000'001, 50, 50, 1), ExerciseParameter::times},
        {parameters(10, 1, 10, -1, 50, 1), ExerciseParameter::tightness},
        {parameters(10, 1, 10, 101, 50, 1), ExerciseParameter::tightness},
        {parameters(10, 1, 10, 50, -1, 1), ExerciseParameter::range},
        {parameters(10, 1, 10, 50, 101, 1), ExerciseParameter::range},
        {with_late(10, 11), ExerciseParameter::late_jobs},
        {with_late(10, -1), ExerciseParameter::late_jobs},
        {parameters(10, 1, 10, 50, 50, 1, 0), ExerciseParameter::number},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.expected));
        // The check on its own and the generator must name the same parameter. Shortest and
        // longest time share the one value times, whichever of them is wrong.
        EXPECT_EQ(hodgson::exercises::first_invalid_parameter(c.p), c.expected);
        const auto result = hodgson::exercises::generate_exercise(c.p);
        EXPECT_EQ(result.status, GenerationStatus::invalid_parameter);
        EXPECT_EQ(result.invalid, c.expected);
        EXPECT_TRUE(result.jobs.empty());
    }
    // The edges themselves are fine.
    EXPECT_FALSE(hodgson::exercises::first_invalid_parameter(parameters(1000, 1'000'000, 1'000'000, 100, 0, 1)));
    // The late count may be any number from none to all of the jobs, both ends included.
    EXPECT_FALSE(hodgson::exercises::first_invalid_parameter(with_late(3, 3)));
    EXPECT_FALSE(hodgson::exercises::first_invalid_parameter(with_late(3, 0)));
}

TEST(Generator, ALateCountThatNeverTurnsUpEndsAfterTheBound) {
    // TF = RDD = 0 puts every due date at P: no job is ever late.
    ExerciseParameters p = parameters(3, 1, 10, 0, 0, 5);
    p.late_jobs = 2;
    const auto result = hodgson::exercises::generate_exercise(p);
    EXPECT_EQ(result.status, GenerationStatus::late_count_not_found);
    // Draws counts the rejected tables too, so after giving up it equals the limit for 3 jobs.
    EXPECT_EQ(result.draws, 10'000u);
    EXPECT_TRUE(result.jobs.empty());
}

TEST(Generator, FewerTablesAreDrawnForManyJobs) {
    EXPECT_EQ(hodgson::exercises::table_draw_limit(1), 10'000u);
    EXPECT_EQ(hodgson::exercises::table_draw_limit(200), 10'000u);
    // The expected limits equal 2'000'000 divided by the number of jobs, rounded down and held to
    // at most 10'000: 200 jobs are the last with the full limit, and 201 give 9950.2, so 9950.
    EXPECT_EQ(hodgson::exercises::table_draw_limit(201), 9'950u);
    EXPECT_EQ(hodgson::exercises::table_draw_limit(1000), 2'000u);
    ExerciseParameters p = parameters(500, 1, 10, 0, 0, 5);
    p.late_jobs = 1;
    const auto result = hodgson::exercises::generate_exercise(p);
    EXPECT_EQ(result.status, GenerationStatus::late_count_not_found);
    // For 500 jobs, 2'000'000 / 500 = 4000: the generator has to stop at the limit for its own
    // number of jobs, not at the fixed 10'000.
    EXPECT_EQ(result.draws, 4'000u);
}

TEST(Generator, DueDatesThatCannotDifferAreReported) {
    // RDD = 0: the window is a single value.
    ExerciseParameters p = parameters(4, 1, 10, 30, 0, 5);
    p.distinct_due_dates = true;
    const auto result = hodgson::exercises::generate_exercise(p);
    EXPECT_EQ(result.status, GenerationStatus::due_dates_cannot_differ);
    EXPECT_TRUE(result.jobs.empty());
    // One job needs only one value.
    p.jobs = 1;
    // The request for distinct due dates is still set here, so a window of one value is refused
    // only when there are more jobs than values.
    EXPECT_TRUE(hodgson::exercises::generate_exercise(p).ok());
}

}  // namespace
