// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The fewest late jobs any order of the jobs can have, found without
// Hodgson's algorithm, as an independent check of its schedule.
//
// A set of jobs can all be on time exactly when they are on time in
// due-date order. So the jobs are taken in due-date order and, for every
// count c, the least total processing time of c jobs among the first j that
// can all be on time is kept: job j joins a best set of c - 1 jobs when that
// set's total plus its own processing time is within its due date, as it then
// finishes last. The largest count reached over all jobs is how many can be
// on time; the rest must be late. O(n^2) time and O(n) memory: for the
// companion's --explain and JSON output and for tests, not for the trace.
// Totals are summed as CompletionTime, exactly, however large.

#include "hodgson/jobs.h"

#include <cstddef>
#include <optional>
#include <span>
#include <version>
#if defined(__cpp_lib_jthread)
#include <stop_token>
#endif

namespace hodgson::steps {

// The jobs in any order.
std::size_t fewest_late_jobs(std::span<const Job> jobs);
#if defined(__cpp_lib_jthread)
// The same, given up (nothing) as soon as `stop` is asked for: for a window
// that works it out beside the event loop and may need a newer table's count.
// Only with a standard library that has stop tokens (the web edition's has
// none, and no threads to stop).
std::optional<std::size_t> fewest_late_jobs(std::span<const Job> jobs, std::stop_token stop);
#endif

}  // namespace hodgson::steps
