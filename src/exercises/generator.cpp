// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/exercises/exercise.h"

#include "hodgson/exercises/random.h"
#include "hodgson/scheduler.h"

#include <algorithm>
#include <random>
#include <set>

namespace hodgson::exercises {
namespace {

// Turns a set of parameters into a job table that the same parameters reproduce exactly.
// generate_exercise rejects bad parameters, derives one random source from seed and number, and
// lets draw_table consume it table after table until one fits. The source is passed by reference,
// so a rejected table leaves it advanced and the next attempt sees new numbers. Changing the order
// or number of draws would therefore change the tables that existing codes stand for.
bool in_hundredths(std::int64_t value) { return value >= 0 && value <= hundredths_in_one; }

// floor(numerator / denominator) for a positive denominator.
std::int64_t floor_divide(std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t quotient = numerator / denominator;
    // C++ division truncates towards zero, so an inexact negative quotient is one too high: -250 /
    // 200 gives -1 with remainder -50, while the floor is -2.
    return (numerator % denominator != 0 && numerator < 0) ? quotient - 1 : quotient;
}

// Works on a sorted copy, so the caller's table keeps its job-number order.
std::size_t hodgson_drops(const std::vector<Job>& table) {
    std::vector<Job> edd_jobs = table;
    sort_by_due_date(edd_jobs);
    return run_passes(edd_jobs).dropped.size();
}

// The source of exercise `number` of a seed: the number-th output of
// SplitMix64(seed), whose state after k steps is seed + k * gamma.
SplitMix64 source_of(std::uint64_t seed, std::uint64_t number) {
    return SplitMix64(SplitMix64::mix(seed + number * SplitMix64::gamma));
}

// Nothing when distinct due dates are asked for and the window of this
// table's processing times holds fewer values than there are jobs.
std::optional<std::vector<Job>> draw_table(SplitMix64& random, const ExerciseParameters& parameters) {
    const auto count = static_cast<std::size_t>(parameters.jobs);
    std::vector<Job> jobs(count);
    std::int64_t total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        jobs[i].j = static_cast<std::int64_t>(i) + 1;
        jobs[i].tj = draw_between(random, parameters.min_time, parameters.max_time);
        total += jobs[i].tj;
    }
    const DueDateWindow window = due_date_window(total, parameters.tightness, parameters.range);
    // This test must come before the loop below, which would never end once every value is taken.
    // A window from 5 to 8 holds four values, so five jobs are refused.
    if (parameters.distinct_due_dates && window.high - window.low + 1 < parameters.jobs) return std::nullopt;
    std::set<std::int64_t> taken;
    for (Job& job : jobs) {
        job.dj = draw_between(random, window.low, window.high);
        if (parameters.distinct_due_dates) {
            while (!taken.insert(job.dj).second) job.dj = draw_between(random, window.low, window.high);
        }
    }
    return jobs;
}

}  // namespace

std::optional<ExerciseParameter> first_invalid_parameter(const ExerciseParameters& parameters) {
    if (parameters.jobs < 1 || parameters.jobs > max_jobs) return ExerciseParameter::jobs;
    if (parameters.min_time < 1 || parameters.max_time > max_processing_time ||
        parameters.min_time > parameters.max_time) {
        return ExerciseParameter::times;
    }
    if (!in_hundredths(parameters.tightness)) return ExerciseParameter::tightness;
    if (!in_hundredths(parameters.range)) return ExerciseParameter::range;
    // Compares with `jobs`, whose own range has already been checked above.
    if (parameters.late_jobs && (*parameters.late_jobs < 0 || *parameters.late_jobs > parameters.jobs)) {
        return ExerciseParameter::late_jobs;
    }
    if (parameters.number < 1) return ExerciseParameter::number;
    return std::nullopt;
}

DueDateWindow due_date_window(std::int64_t total_time, std::int64_t tightness, std::int64_t range) {
    // P(1 - TF -+ RDD/2) with TF and RDD in hundredths is P(200 - 2TF -+ RDD) / 200;
    // rounding halves upwards is floor(x + 1/2).
    constexpr std::int64_t denominator = 2 * hundredths_in_one;
    const auto rounded_end = [&](std::int64_t factor) {
        // The larger end can reach 300 / 200 of the total and the smaller can be negative, so both
        // are raised to at least 1.
        return std::max<std::int64_t>(1, floor_divide(total_time * factor + denominator / 2, denominator));
    };
    // With total 55, tightness 50 and range 50 the factors are 50 and 150: (2750 + 100) / 200
    // gives 14 and (8250 + 100) / 200 gives 41. A range of 0 or more keeps low <= high, as
    // draw_between requires.
    return {rounded_end(denominator - 2 * tightness - range), rounded_end(denominator - 2 * tightness + range)};
}

GenerationResult generate_exercise(const ExerciseParameters& parameters) {
    GenerationResult result;
    if (const auto invalid = first_invalid_parameter(parameters)) {
        result.status = GenerationStatus::invalid_parameter;
        result.invalid = invalid;
        return result;
    }
    SplitMix64 random = source_of(parameters.seed, parameters.number);
    bool window_held_the_jobs = false;
    const std::uint32_t limit = table_draw_limit(parameters.jobs);
    while (result.draws < limit) {
        ++result.draws;
        std::optional<std::vector<Job>> jobs = draw_table(random, parameters);
        // A table without due dates still counts towards the limit, so the loop ends even when no
        // window is ever wide enough.
        if (!jobs) continue;
        window_held_the_jobs = true;
        if (!parameters.late_jobs || hodgson_drops(*jobs) == static_cast<std::size_t>(*parameters.late_jobs)) {
            result.jobs = std::move(*jobs);
            return result;
        }
    }
    // Reaching this point with a wide enough window means a late count was asked for, since any
    // such table would otherwise have been returned.
    result.status = window_held_the_jobs ? GenerationStatus::late_count_not_found
                                         : GenerationStatus::due_dates_cannot_differ;
    return result;
}

std::uint64_t fresh_seed() {
    std::random_device device;
    const std::uint64_t bits = (static_cast<std::uint64_t>(device()) << 32) | device();
    // The remainder runs from 0 to 999,998; adding 1 keeps 0 out.
    return 1 + bits % 999'999;
}

}  // namespace hodgson::exercises
