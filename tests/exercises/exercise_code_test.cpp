// SPDX-License-Identifier: GPL-3.0-or-later

// Exercise codes: the form written out, codes that round-trip, the forms a
// person may type, and the texts that are no code.

#include "hodgson/exercises/exercise.h"
#include "hodgson/exercises/random.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using hodgson::exercises::exercise_code;
using hodgson::exercises::ExerciseParameters;
using hodgson::exercises::read_exercise_code;

TEST(ExerciseCode, WrittenOut) {
    ExerciseParameters p;
    p.seed = 42;
    // Fields left at their unset state are not written: no L without a late count, no D without
    // distinct due dates, and no number after the seed for exercise 1.
    EXPECT_EQ(exercise_code(p), "J10-P1.10-T50-R50-S42");
    p.jobs = 8;
    p.min_time = 2;
    p.max_time = 9;
    p.tightness = 60;
    p.range = 5;
    p.late_jobs = 3;
    p.distinct_due_dates = true;
    p.seed = 2024;
    p.number = 3;
    EXPECT_EQ(exercise_code(p), "J8-P2.9-T60-R5-L3-D-S2024.3");
    // A late count of 0 is a request in its own right and must be written as L0, or the code would
    // read back as no request at all.
    p.late_jobs = 0;
    p.distinct_due_dates = false;
    p.tightness = 0;
    p.range = 100;
    // The largest 64-bit value for both seed and number, to show that neither passes through a
    // signed or narrower type on its way into the text.
    p.seed = 18446744073709551615ULL;
    p.number = 18446744073709551615ULL;
    EXPECT_EQ(exercise_code(p), "J8-P2.9-T0-R100-L0-S18446744073709551615.18446744073709551615");
}

TEST(ExerciseCode, CodesRoundTrip) {
    // A fixed seed, so that each run tries the same 2000 parameter sets and a failure can be
    // repeated.
    hodgson::exercises::SplitMix64 random(2025);
    for (int i = 0; i < 2000; ++i) {
        using hodgson::exercises::draw_between;
        ExerciseParameters p;
        p.jobs = draw_between(random, 1, 1000);
        p.min_time = draw_between(random, 1, 1'000'000);
        // Drawn from min_time upwards, and late_jobs below from 0 to jobs, because the reader
        // refuses codes whose parameters are out of range.
        p.max_time = draw_between(random, p.min_time, 1'000'000);
        p.tightness = draw_between(random, 0, 100);
        p.range = draw_between(random, 0, 100);
        if (random.next() % 2 == 0) p.late_jobs = draw_between(random, 0, p.jobs);
        p.distinct_due_dates = random.next() % 2 == 0;
        // The shift by 0 to 63 bits gives seeds of very different lengths; without it nearly all
        // would have 19 or 20 digits.
        p.seed = random.next() >> (random.next() % 64);
        // The shift is at least 1, which leaves at most 63 bits. Adding 1 therefore cannot wrap
        // round to 0, the one number that is not valid.
        p.number = 1 + (random.next() >> (random.next() % 63 + 1));
        const std::string code = exercise_code(p);
        SCOPED_TRACE(code);
        const auto read = read_exercise_code(code);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, p);
        // Writing the parameters again must give the same text, so each set has one standard code.
        EXPECT_EQ(exercise_code(*read), code);
    }
}

TEST(ExerciseCode, TypedFormsAreRead) {
    ExerciseParameters expected;
    expected.seed = 42;
    expected.number = 7;
    expected.late_jobs = 3;
    // The forms cover lower case, white space around the code and fields in another order. All of
    // them must give the same parameters as the standard form.
    for (const std::string text : {"J10-P1.10-T50-R50-L3-S42.7", "  j10-p1.10-t50-r50-l3-s42.7\n",
                                   "S42.7-L3-R50-T50-P1.10-J10", "\tJ10-P1.10-T50-R50-L3-S42.7 "}) {
        SCOPED_TRACE(text);
        const auto read = read_exercise_code(text);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, expected);
    }
    // Exercise 1 may be written out.
    const auto first = read_exercise_code("J10-P1.10-T50-R50-S42.1");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->number, 1u);
    // Both S42 and S42.1 mean the first exercise, but the shorter one is what gets written.
    EXPECT_EQ(exercise_code(*first), "J10-P1.10-T50-R50-S42");
}

TEST(ExerciseCode, TextsThatAreNoCode) {
    // Besides the cases marked below, these cover empty fields from stray hyphens, a leading zero,
    // a sign, a space inside a field, a value after the flag D and an unknown letter. A code with
    // well-formed numbers is still refused if its parameters are out of range, such as L11 for 10
    // jobs.
    for (const std::string text : {
             "", "   ", "J10", "J10-P1.10-T50-R50",          // fields missing
             "J10-P1.10-T50-S42", "P1.10-T50-R50-S42",
             "J10-P1.10-T50-R50-S42-S43", "J10-J10-P1.10-T50-R50-S42",  // a field twice
             "J10-P1.10-T50-R50-S42-", "-J10-P1.10-T50-R50-S42", "J10--P1.10-T50-R50-S42",
             "J10-P1-10-T50-R50-S42", "J10-P1.10.3-T50-R50-S42", "J10-P.10-T50-R50-S42",
             "J010-P1.10-T50-R50-S42", "J+10-P1.10-T50-R50-S42", "J 10-P1.10-T50-R50-S42",
             "J10-P1.10-T50-R50-S42.", "J10-P1.10-T50-R50-S.4", "J10-P1.10-T50-R50-SX",
             "J10-P1.10-T50-R50-D1-S42", "J10-P1.10-T50-R50-X5-S42", "J10-P1.10-T0.5-R50-S42",
             "J10-P1.10-T50-R50-S18446744073709551616",      // beyond 64 bits
             "J10-P1.10-T50-R50-S42.0",                      // exercise 0
             "J0-P1.10-T50-R50-S42", "J1001-P1.10-T50-R50-S42",  // out of range
             "J10-P0.10-T50-R50-S42", "J10-P5.4-T50-R50-S42", "J10-P1.1000001-T50-R50-S42",
             "J10-P1.10-T101-R50-S42", "J10-P1.10-T50-R101-S42", "J10-P1.10-T50-R50-L11-S42",
             "J10-P1.10-T50-R50-S\xDB\xB4\xDB\xB2",          // Persian digits: codes are ASCII
             "J10-P1.10-T50-R50-S42 x",
         }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(read_exercise_code(text).has_value());
    }
}

}  // namespace
