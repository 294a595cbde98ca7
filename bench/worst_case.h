// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The job table that makes the longest trace, shared by the benchmarks and by
// `hodgson-bench --worst-case-table`, which prints it for the command-line tool.
//
// Why this table is the worst case
// --------------------------------
// The trace holds one processing line for every job that a pass reaches, so its
// length is set by how far the passes run. Two facts bound that:
//
// * After a removal, every job up to and including the late one is on time in
//   the next pass. The jobs before the late one were on time and only lose
//   processing time; the late job itself, if it stays, loses a job at least as
//   long as itself, so it now completes no later than the job before it did,
//   which was on time with a due date no later than its own. Hence the late job
//   of each pass stands strictly later in due-date order than the one before.
// * Every removed job stands at or before the late job of its pass.
//
// With n jobs and r removals, the late job of pass k (1-based) is therefore at
// most the (n - r + k)-th job in due-date order, and k - 1 jobs before it are
// gone, so pass k logs at most n - r + 1 processing lines; the last pass logs
// the n - r jobs that are left. In all at most r(n - r + 1) + (n - r)
// = r(n - r) + n processing lines, which is largest at r = n/2:
// n^2/4 + n lines (n = 2000: 1,002,000), plus r delay lines and three
// sequence lines. No table gives more lines.
//
// Equal processing times T with every due date D*T, D = n/2 (rounded down),
// reach that bound exactly: every pass is late at job D + 1, drops the first
// job placed (the earliest of equally long ones) and starts again, until D jobs
// remain and all are on time. "All processing times 1, all due dates n/2" is
// the case T = 1.
//
// The length of a line also grows with its numbers, so the default table makes
// them as wide as the input allows while keeping that shape: job numbers
// counting up from the most negative 64-bit value (20 characters each), and T
// the largest processing time for which the due date D*T still fits in 64 bits.
// Cumulative times go past 64 bits at the late job; the scheduler sums them in
// 128 bits. A 2000-job trace then runs to about 133 MB (72 MB with T = 1 and
// job numbers 1..n).

#include "hodgson/jobs.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace hodgson::bench {

enum class Numbers { wide, small };

// The jobs in table order, which is also due-date order.
inline std::vector<Job> worst_case_jobs(std::size_t n, Numbers numbers) {
    const auto due_jobs = static_cast<std::int64_t>(n / 2);  // D: jobs on time in every pass
    const bool wide = numbers == Numbers::wide && due_jobs > 0;
    const std::int64_t tj = wide ? std::numeric_limits<std::int64_t>::max() / due_jobs : 1;
    const std::int64_t first_j = wide ? std::numeric_limits<std::int64_t>::min() : 1;
    // With n = 1 there is no room for a late job; D = 0 would give due date 0,
    // which is not a valid table, so the single job gets due date 1.
    const std::int64_t dj = due_jobs > 0 ? due_jobs * tj : 1;

    std::vector<Job> jobs;
    jobs.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        jobs.push_back(Job{first_j + static_cast<std::int64_t>(i), tj, dj});
    }
    return jobs;
}

// The number of trace lines the worst-case table gives: the bound above.
inline std::uint64_t worst_case_trace_lines(std::size_t n) {
    const std::uint64_t d = n / 2;
    const std::uint64_t removals = n - d;
    const std::uint64_t processing = n >= 2 ? removals * (d + 1) + d : 1;
    return 1 + processing + (n >= 2 ? removals : 0) + 2;
}

}  // namespace hodgson::bench
