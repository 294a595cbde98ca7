// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/exercises/random.h"

namespace hodgson::exercises {

std::uint64_t draw_below(SplitMix64& random, std::uint64_t bound) {
    // 2^64 mod bound, computed in 64 bits as (2^64 - bound) mod bound.
    const std::uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        const std::uint64_t value = random.next();
        if (value >= threshold) return value % bound;
    }
}

std::int64_t draw_between(SplitMix64& random, std::int64_t low, std::int64_t high) {
    // Two's complement: the span and the sum are taken modulo 2^64.
    const std::uint64_t span = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low);
    const std::uint64_t offset = span == UINT64_MAX ? random.next() : draw_below(random, span + 1);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(low) + offset);
}

}  // namespace hodgson::exercises
