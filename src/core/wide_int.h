// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// 128-bit integers for sums of 64-bit processing times. GCC and Clang offer
// them as an extension; they stay inside the core, whose public headers hand
// such sums over as CompletionTime.

#include "hodgson/completion_time.h"

namespace hodgson::detail {

__extension__ typedef __int128 WideInt;
__extension__ typedef unsigned __int128 UnsignedWide;

inline UnsignedWide to_wide(CompletionTime time) {
    return static_cast<UnsignedWide>(time.high()) << 64 | time.low();
}

}  // namespace hodgson::detail
