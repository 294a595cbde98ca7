// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/steps/fewest_late.h"

#include "hodgson/completion_time.h"
#include "hodgson/scheduler.h"

#include <algorithm>
#include <vector>

namespace hodgson::steps {

namespace {

// Nothing once `stopped()` says so.
template <typename Stopped>
std::optional<std::size_t> fewest_late_unless_stopped(std::span<const Job> jobs, const Stopped& stopped) {
    // Ties in due date may go in any order: among jobs due together, the
    // last to finish decides whether all are on time.
    std::vector<Job> by_due_date(jobs.begin(), jobs.end());
    sort_by_due_date(by_due_date);

    // least[c]: the least total processing time of c jobs seen so far that
    // can all be on time. It grows with c (every processing time is above
    // 0), and only counts that some set reaches are kept.
    std::vector<CompletionTime> least{CompletionTime()};
    least.reserve(by_due_date.size() + 1);
    for (const Job& job : by_due_date) {
        if (stopped()) return std::nullopt;
        // The sets this job can join, finishing last and on time: as the
        // totals grow with the count, those of the first `joinable` counts.
        const auto joinable = static_cast<std::size_t>(
            std::partition_point(least.begin(), least.end(),
                                 [&job](const CompletionTime& total) { return !(total + job.tj).is_after(job.dj); }) -
            least.begin());
        const std::size_t counts = least.size();
        if (joinable == counts) least.push_back(least.back() + job.tj);
        // From the largest count down, so that least[c - 1] still holds the
        // sets without this job when it is read.
        for (std::size_t c = std::min(joinable, counts - 1); c >= 1; --c) {
            const CompletionTime with_job = least[c - 1] + job.tj;
            if (with_job < least[c]) least[c] = with_job;
        }
    }
    return by_due_date.size() - (least.size() - 1);
}

}  // namespace

std::size_t fewest_late_jobs(std::span<const Job> jobs) {
    return *fewest_late_unless_stopped(jobs, [] { return false; });
}

#if defined(__cpp_lib_jthread)
std::optional<std::size_t> fewest_late_jobs(std::span<const Job> jobs, std::stop_token stop) {
    return fewest_late_unless_stopped(jobs, [&stop] { return stop.stop_requested(); });
}
#endif

}  // namespace hodgson::steps
