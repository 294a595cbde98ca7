// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How the scheduling core fits together
// -------------------------------------
// A calculation starts with the three texts of every table row. collect_jobs
// (jobs.h) validates them into Job records, or names the one warning the user
// should see; nothing here ever shows it, the caller turns the key into a
// message. The jobs are then sorted by due date (ties keep table order) and
// Hodgson's algorithm runs in passes: each pass places the remaining jobs one
// after another and, at the first job that finishes late, drops the longest
// job placed so far and starts again from the first remaining job. Every step
// becomes one trace line, built from the catalogue (texts.h) in the chosen
// language and in logical order by a TraceFormat (trace_format.h), the one
// place that renders trace lines; the window or the command-line tool converts
// lines with visual_form (visual_form.h) when they are to be shown in Persian.
//
// The trace grows with the square of the number of jobs, so it is handed over
// line by line: to a TraceWriter, which lets each line be built right where it
// is going (the command-line tool's output buffer), or to a TraceSink function.
// build_history collects it into a vector for callers that want all of it.
//
// The passes themselves run in run_passes, which reports each step to a
// PassObserver; the trace is one such observer, and callers that want the
// schedule rather than its text (structured output, the schedule chart) are
// others.

#include "hodgson/completion_time.h"
#include "hodgson/jobs.h"
#include "hodgson/texts.h"
#include "hodgson/visual_form.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hodgson {

// Receives each trace line, without a line end, as soon as it is produced.
// The view is only valid during the call.
using TraceSink = std::function<void(std::string_view line)>;

// Receives the trace line by line without a copy: for every line the
// scheduler calls begin_line, appends the line to the end of the buffer it
// returns, and then calls end_line.
class TraceWriter {
public:
    virtual ~TraceWriter() = default;
    virtual std::string& begin_line() = 0;
    virtual void end_line() = 0;
};

// The table rows (indices into `jobs`) in due-date order: ascending due date,
// rows with equal due dates in table order.
std::vector<std::size_t> due_date_order(std::span<const Job> jobs);

// The jobs in that order, each with its row in the table.
struct JobsByDueDate {
    std::vector<Job> jobs;
    std::vector<std::size_t> rows;  // rows[i] is the table row of jobs[i]
};
JobsByDueDate jobs_by_due_date(std::span<const Job> jobs);

// Sorts the jobs themselves into that order.
void sort_by_due_date(std::vector<Job>& jobs);

// The passes of Hodgson's algorithm step by step, for callers that want the
// steps rather than the trace's text. Jobs are named by their place in
// due-date order (the index into the span given to run_passes).
class PassObserver {
public:
    virtual ~PassObserver() = default;
    // A job is placed in the current pass and finishes at `completion`.
    virtual void placed(std::size_t edd_index, CompletionTime completion) = 0;
    // The job placed last finished late, at `completion`: the longest job of
    // this pass (the first of equals) is dropped and the next pass begins.
    virtual void dropped(std::size_t edd_index, CompletionTime completion) = 0;
};

struct PassesResult {
    std::vector<std::size_t> on_time;  // the final sequence, in due-date order
    std::vector<std::size_t> dropped;  // in the order of removal
    // For each drop, the job that was late (its index in due-date order,
    // which grows from one drop to the next).
    std::vector<std::size_t> late;
};

// Runs the passes over jobs already in due-date order until one finds no
// late job. Every job ends up once, on time or dropped.
PassesResult run_passes(std::span<const Job> edd_jobs, PassObserver& observer);
// The same outcome for callers that want only where every job ends up, in
// O(n log n) rather than pass by pass: a pass finds nothing late before the
// place where the pass before it found its late job, since dropping a job
// only brings the jobs after it forward, so the passes are one walk through
// the jobs that keeps the jobs placed so far in a heap by processing time.
PassesResult run_passes(std::span<const Job> edd_jobs);

// How many lines the trace of `job_count` jobs with this outcome has: the
// initial sequence; each pass's processing lines (up to its late job, or
// every job left in the last pass) and delay line; the final sequence and
// the delayed jobs. Worked out from the outcome, without the trace.
std::uint64_t trace_line_count(const PassesResult& result, std::size_t job_count);

// The passes as trace lines: processing and delay lines, then the final
// sequence and the delayed jobs.
void schedule_jobs(std::span<const Job> edd_jobs, Language language, TraceWriter& writer);
void schedule_jobs(std::span<const Job> edd_jobs, Language language, const TraceSink& sink);

// The whole calculation: sorts `jobs` in place, writes the initial sequence
// line, then runs schedule_jobs. `jobs` should not be empty.
void trace_schedule(std::vector<Job>& jobs, Language language, TraceWriter& writer);
void trace_schedule(std::vector<Job>& jobs, Language language, const TraceSink& sink);

// trace_schedule collected into the list of lines.
std::vector<std::string> build_history(std::vector<Job>& jobs, Language language);

}  // namespace hodgson
