// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The trace of a calculation read a line at a time, in any order, without
// making the lines before it: for a view that shows a few lines of a trace
// that may run to millions (the web page's results). Only the jobs and the
// passes' outcome are kept, O(n); line k is made when asked for, by the one
// TraceFormat, byte for byte the line trace_schedule writes at k.
//
// The lines stand in this order (scheduler.h): the initial sequence; for
// each pass, a processing line for every job it places, up to its late job
// (every job left in the last pass), then the delay line of the job it drops
// (none in the last pass); the final sequence; the delayed jobs. A pass
// places the jobs in due-date order less those dropped by earlier passes, so
// any line of it is found by one walk through the jobs: a window of lines
// costs O(n + lines).

#include "hodgson/extra_texts.h"
#include "hodgson/jobs.h"
#include "hodgson/scheduler.h"
#include "hodgson/texts.h"
#include "hodgson/trace_format.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace hodgson {

// The longest trace the window's results area takes in, in trace lines. The
// area costs some 350 bytes a trace line (its empty line and its layout
// included), so a trace this long keeps the window under 1 GB. The web page
// shows no more either, so that both say the same of a table.
inline constexpr std::uint64_t results_line_budget = 2'000'000;

// What the results show instead of a trace longer than that: how many lines
// the trace would have and how to save it whole with the command-line tool;
// nothing for a trace that fits. The lines are counted from the passes'
// outcome (trace_line_count), without the trace. `jobs` in table order.
std::optional<std::string> trace_too_long_note(std::span<const Job> jobs, Language language);
// The same for a trace of `lines` lines, in the window's words or, with
// ExtraKey::page_trace_too_long, the web page's.
std::optional<std::string> trace_too_long_note(std::uint64_t lines, Language language,
                                               ExtraKey wording = ExtraKey::trace_too_long);

class TraceLines {
public:
    // `jobs` in table order, not empty.
    TraceLines(std::span<const Job> jobs, Language language);

    Language language() const { return format_.language(); }
    std::uint64_t line_count() const { return line_count_; }

    // The jobs in due-date order and where each ends up.
    const std::vector<Job>& edd_jobs() const { return edd_jobs_; }
    const PassesResult& passes() const { return passes_; }
    // The job numbers of the final sequence and of the delayed jobs, as the
    // trace's last two lines name them.
    std::vector<std::int64_t> final_sequence() const;
    std::vector<std::int64_t> delayed_jobs() const;

    // Line `index` (below line_count()), without a line end.
    std::string line(std::uint64_t index) const;
    // Lines [first, first + count), fewer where the trace ends first.
    std::vector<std::string> lines(std::uint64_t first, std::uint64_t count) const;

private:
    std::vector<Job> edd_jobs_;
    PassesResult passes_;
    // For each job in due-date order, the pass that drops it, or passes
    // beyond the last for a job on time: a pass places the jobs whose entry
    // is not below its own number.
    std::vector<std::size_t> dropped_by_pass_;
    // The first line of each pass, the last pass included.
    std::vector<std::uint64_t> pass_first_line_;
    std::uint64_t line_count_ = 0;
    TraceFormat format_;
};

}  // namespace hodgson
