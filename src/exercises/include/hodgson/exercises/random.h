// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The random numbers behind generated exercises. A table made from a code must
// come out the same on every machine and in every later version, so nothing
// here is left to the standard library, whose distributions differ between
// implementations: the generator is SplitMix64, and a number in a range is
// reduced from its 64-bit outputs by rejection, which is exact.

#include <cstdint>

namespace hodgson::exercises {

// SplitMix64 (Steele, Lea and Flood, 2014): the state advances by a fixed odd
// constant, and each output is the new state passed through a mixing function.
class SplitMix64 {
public:
    static constexpr std::uint64_t gamma = 0x9E3779B97F4A7C15;

    constexpr explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

    constexpr std::uint64_t next() {
        state_ += gamma;
        return mix(state_);
    }

    static constexpr std::uint64_t mix(std::uint64_t z) {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state_;
};

// A number from 0 to bound - 1, each equally likely (bound > 0). Outputs below
// 2^64 mod bound are drawn again, so that the rest divide evenly into `bound`
// classes; the result is the output modulo `bound`.
std::uint64_t draw_below(SplitMix64& random, std::uint64_t bound);

// A whole number from `low` to `high`, both included, each equally likely
// (low <= high): low + draw_below(high - low + 1), or low + one output
// (modulo 2^64) when the range holds all 2^64 values.
std::int64_t draw_between(SplitMix64& random, std::int64_t low, std::int64_t high);

}  // namespace hodgson::exercises
