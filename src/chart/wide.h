// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Times on the chart's axis reach past 64 bits (the sum of up to 2,000
// processing times below 2^63), so round values are found with 128-bit
// integers, a GCC and Clang extension kept inside the chart library.

#include "hodgson/completion_time.h"

namespace hodgson::chart::detail {

__extension__ typedef unsigned __int128 Wide;

inline Wide to_wide(CompletionTime time) { return static_cast<Wide>(time.high()) << 64 | time.low(); }

inline CompletionTime to_time(Wide value) {
    return CompletionTime(static_cast<std::uint64_t>(value >> 64), static_cast<std::uint64_t>(value));
}

}  // namespace hodgson::chart::detail
