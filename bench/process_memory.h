// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The memory of the whole process, from the kernel's own accounting, for the
// benchmarks that report what a window holds.

#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace hodgson::bench {

// A "Vm...:" field of /proc/self/status in KiB; -1 when it is not there.
inline long status_kib(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field)) return std::strtol(line.c_str() + field.size(), nullptr, 10);
    }
    return -1;
}
inline long peak_kib() { return status_kib("VmHWM:"); }
inline long resident_kib() { return status_kib("VmRSS:"); }

// Starts a new peak at what the process holds now. Freed heap is given back
// first, so that an earlier benchmark's garbage does not count as this one's.
inline void restart_peak() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

inline double mib(long kib) { return static_cast<double>(kib) / 1024.0; }

}  // namespace hodgson::bench
