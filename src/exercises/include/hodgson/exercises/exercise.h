// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Generated exercises: job tables of a known character for teaching.
//
// How the parts fit: ExerciseParameters say what kind of table is wanted (how
// many jobs, the range of processing times, the tightness TF and range RDD of
// the due dates, optionally how many jobs Hodgson's algorithm must drop and
// whether due dates must differ) and which one (a seed, and the exercise's
// number in a series drawn from that seed). generate_exercise turns them into
// the table; exercise_code writes them as a short text for a sheet, and
// read_exercise_code reads such a text back, so that the code alone makes the
// same table again. The random numbers come from random.h; answers to a table
// are checked by answer_check.h.
//
// Drawing a table, step by step (the same on every machine):
//  1. The random source is SplitMix64 started from the `number`-th output of
//     SplitMix64(seed): exercise 1, 2, ... of one seed each get their own.
//  2. Job j = 1 .. N in order: tj = draw_between(MIN, MAX).
//  3. With P the sum of the tj, the due-date window is
//     [max(1, round(P(1 - TF - RDD/2))), max(1, round(P(1 - TF + RDD/2)))],
//     each end rounded to the nearest whole number, halves upwards (2.5 -> 3,
//     -2.5 -> -2). Job j = 1 .. N in order:
//     dj = draw_between(window); with distinct due dates a value already
//     given to an earlier job is drawn again, and a window that holds fewer
//     values than there are jobs makes the table count as drawn in vain (on
//     to step 4's next table).
//  4. When a number of late jobs is asked for and Hodgson's algorithm drops
//     another number, the whole table is drawn again, from step 2, with the
//     numbers that follow in the same source; at most table_draw_limit(N)
//     tables in all.

#include "hodgson/jobs.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hodgson::exercises {

inline constexpr std::int64_t max_jobs = 1000;
inline constexpr std::int64_t max_processing_time = 1'000'000;
// TF and RDD are given in hundredths: 0 to 100 stands for 0.00 to 1.00.
inline constexpr std::int64_t hundredths_in_one = 100;

// How many tables may be drawn in search of K late jobs: 10,000 for up to 200
// jobs, 2,000,000 / N beyond (2,000 for 1,000 jobs), so that a search that
// finds nothing ends within a few seconds however many jobs there are.
constexpr std::uint32_t table_draw_limit(std::int64_t jobs) {
    return jobs <= 200 ? 10'000U : static_cast<std::uint32_t>(2'000'000 / jobs);
}

struct ExerciseParameters {
    std::int64_t jobs = 10;                 // N, 1 to max_jobs
    std::int64_t min_time = 1;              // MIN, at least 1
    std::int64_t max_time = 10;             // MAX, MIN to max_processing_time
    std::int64_t tightness = 50;            // TF in hundredths, 0 to 100
    std::int64_t range = 50;                // RDD in hundredths, 0 to 100
    std::optional<std::int64_t> late_jobs;  // K, 0 to N: Hodgson drops exactly K
    bool distinct_due_dates = false;
    std::uint64_t seed = 1;
    std::uint64_t number = 1;  // the exercise's place in a series from one seed, from 1

    friend bool operator==(const ExerciseParameters&, const ExerciseParameters&) = default;
};

enum class ExerciseParameter { jobs, times, tightness, range, late_jobs, number };

// The first parameter out of its range, in the order of the enumeration;
// `times` covers MIN below 1, MAX beyond max_processing_time and MIN above MAX.
std::optional<ExerciseParameter> first_invalid_parameter(const ExerciseParameters& parameters);

// The whole numbers a due date is drawn from, for a sum of processing times P.
struct DueDateWindow {
    std::int64_t low = 1;
    std::int64_t high = 1;
    friend bool operator==(const DueDateWindow&, const DueDateWindow&) = default;
};
DueDateWindow due_date_window(std::int64_t total_time, std::int64_t tightness, std::int64_t range);

enum class GenerationStatus {
    generated,
    invalid_parameter,        // see `invalid`
    due_dates_cannot_differ,  // distinct due dates asked for, but no window held as many values as jobs
    late_count_not_found,     // no table of table_draw_limit(N) dropped exactly K jobs
};

struct GenerationResult {
    GenerationStatus status = GenerationStatus::generated;
    std::optional<ExerciseParameter> invalid;
    std::vector<Job> jobs;    // table order, job numbers 1 to N; empty unless generated
    std::uint32_t draws = 0;  // tables drawn

    bool ok() const { return status == GenerationStatus::generated; }
};

GenerationResult generate_exercise(const ExerciseParameters& parameters);

// The parameters as a short code such as "J10-P1.10-T50-R50-L3-D-S42.7":
// fields separated by hyphens, each a capital letter and its value: J the
// number of jobs, P MIN.MAX, T and R the tightness and range in hundredths,
// L the number of late jobs (only when asked for), D distinct due dates
// (only when asked for), S the seed and, after a dot, the exercise's number
// (left out when it is 1). Numbers are plain decimal without leading zeros.
std::string exercise_code(const ExerciseParameters& parameters);

// Reads a code as exercise_code writes it, with white space around it
// allowed, letters in either case and the fields in any order. Nothing for a
// text that is not such a code or whose parameters are out of range.
std::optional<ExerciseParameters> read_exercise_code(std::string_view code);

// A seed from 1 to 999,999 from the system's random device, for callers that
// want a new table each time; the code keeps it short.
std::uint64_t fresh_seed();

}  // namespace hodgson::exercises
