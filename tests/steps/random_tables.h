// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Random job tables for the step-by-step tests, the same on every machine:
// SplitMix64 and plain modular reduction, nothing from the standard
// library's unspecified distributions.

#include "hodgson/jobs.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace hodgson_test {

class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // A whole number from `low` to `high`, both included (the slight bias of
    // the remainder does not matter here).
    std::int64_t between(std::int64_t low, std::int64_t high) {
        const auto span = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low) + 1;
        const std::uint64_t offset = span == 0 ? next() : next() % span;
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(low) + offset);
    }

private:
    std::uint64_t state_;
};

// n jobs numbered 1..n (or with repeated numbers when `repeat_numbers`),
// processing times 1..max_time, due dates from 1 to the sum of the
// processing times, so that some jobs are late and some are not.
inline std::vector<hodgson::Job> random_table(SplitMix64& random, std::size_t n, std::int64_t max_time,
                                              bool repeat_numbers = false) {
    std::vector<hodgson::Job> jobs;
    std::int64_t total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t j = repeat_numbers ? random.between(1, 3) : static_cast<std::int64_t>(i + 1);
        const std::int64_t tj = random.between(1, max_time);
        total += tj;
        jobs.push_back({j, tj, 0});
    }
    for (hodgson::Job& job : jobs) job.dj = random.between(1, total);
    return jobs;
}

// Processing times and due dates near 2^63, so that completion times pass
// 64 bits.
inline std::vector<hodgson::Job> random_huge_table(SplitMix64& random, std::size_t n) {
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    std::vector<hodgson::Job> jobs;
    for (std::size_t i = 0; i < n; ++i) {
        jobs.push_back({static_cast<std::int64_t>(i + 1), random.between(max / 4, max), random.between(max / 4, max)});
    }
    return jobs;
}

}  // namespace hodgson_test
