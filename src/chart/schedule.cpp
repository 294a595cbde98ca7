// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/chart/schedule.h"

#include "hodgson/scheduler.h"

#include <algorithm>

namespace hodgson::chart {
namespace {

// Places the jobs named by `edd_indices` back to back from time 0.
std::vector<ScheduledJob> back_to_back(std::span<const Job> edd_jobs, std::span<const std::size_t> table_rows,
                                       std::span<const std::size_t> edd_indices) {
    std::vector<ScheduledJob> placed;
    placed.reserve(edd_indices.size());
    // Each job starts where the previous one ended, so times of 3 and 4 give 0 to 3 and then 3 to
    // 7, with no gap.
    CompletionTime time;
    for (const std::size_t index : edd_indices) {
        const Job& job = edd_jobs[index];
        ScheduledJob entry{table_rows[index], job, time, time + job.tj, false};
        // Filled in after construction, because the test needs the completion time just stored in
        // the entry.
        entry.late = entry.completion.is_after(job.dj);
        time = entry.completion;
        placed.push_back(entry);
    }
    return placed;
}

}  // namespace

Schedule::Schedule(std::span<const Job> table) {
    // The two lists run in parallel: table_rows[i] is the table row of edd_jobs[i], and both lanes
    // index them together.
    const auto [edd_jobs, table_rows] = jobs_by_due_date(table);

    std::vector<std::size_t> every_job(edd_jobs.size());
    for (std::size_t i = 0; i < every_job.size(); ++i) every_job[i] = i;
    edd_order_ = back_to_back(edd_jobs, table_rows, every_job);

    PassesResult passes = run_passes(edd_jobs);
    // Read before the next line moves the list out of passes, which would leave its size
    // unreliable.
    on_time_count_ = passes.on_time.size();
    std::vector<std::size_t> hodgson_order = std::move(passes.on_time);
    // Dropped jobs still have to run, so they follow the on-time ones and the first on_time_count_
    // entries are the on-time block.
    hodgson_order.insert(hodgson_order.end(), passes.dropped.begin(), passes.dropped.end());
    hodgson_ = back_to_back(edd_jobs, table_rows, hodgson_order);

    // In due-date order the last job has the latest due date.
    if (!edd_jobs.empty()) latest_due_date_ = edd_jobs.back().dj;
}

const std::vector<ScheduledJob>& Schedule::lane(Lane lane) const {
    return lane == Lane::edd_order ? edd_order_ : hodgson_;
}

std::size_t Schedule::late_count(Lane lane) const {
    const auto& jobs = this->lane(lane);
    return static_cast<std::size_t>(std::count_if(jobs.begin(), jobs.end(), [](const ScheduledJob& job) { return job.late; }));
}

CompletionTime Schedule::total_time() const {
    // Jobs run without gaps, so the last completion is the total.
    return edd_order_.empty() ? CompletionTime() : edd_order_.back().completion;
}

}  // namespace hodgson::chart
