// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The two schedules the chart draws, computed from the jobs in table order.
//
// EDD order: every job in due-date order (ties keep table order), back to back
// from time 0, as the first pass of Hodgson's algorithm runs them.
// Hodgson's schedule: the final sequence, then the dropped jobs in the order
// they were dropped, also back to back from 0.
//
// Both lanes hold every job once, so they end at the same time. A job is late
// when it completes after its due date; finishing at the due date is on time.

#include "hodgson/completion_time.h"
#include "hodgson/jobs.h"

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace hodgson::chart {

enum class Lane { edd_order, hodgson_schedule };
inline constexpr std::array<Lane, 2> all_lanes{Lane::edd_order, Lane::hodgson_schedule};

struct ScheduledJob {
    std::size_t row = 0;  // place in the table, from 0; job numbers may repeat
    Job job;
    CompletionTime start;
    CompletionTime completion;
    bool late = false;
    friend bool operator==(const ScheduledJob&, const ScheduledJob&) = default;
};

class Schedule {
public:
    Schedule() = default;
    // The jobs as the table holds them.
    explicit Schedule(std::span<const Job> table);

    const std::vector<ScheduledJob>& lane(Lane lane) const;
    std::size_t job_count() const { return edd_order_.size(); }
    bool empty() const { return edd_order_.empty(); }
    // How many jobs of Hodgson's schedule form the final sequence; the rest
    // were dropped.
    std::size_t on_time_count() const { return on_time_count_; }
    std::size_t late_count(Lane lane) const;
    // When the last job of either lane completes: the sum of all processing times.
    CompletionTime total_time() const;
    // The latest due date, 0 without jobs.
    std::int64_t latest_due_date() const { return latest_due_date_; }

private:
    std::vector<ScheduledJob> edd_order_;
    std::vector<ScheduledJob> hodgson_;
    std::size_t on_time_count_ = 0;
    std::int64_t latest_due_date_ = 0;
};

}  // namespace hodgson::chart
