// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The calculation step by step, for teaching: one step for every line of the
// trace, in order, each with the state the line leaves behind.
//
// How the parts fit
// -----------------
// A StepModel works out Hodgson's outcome once (run_passes, scheduler.h, in
// O(n log n)) and keeps only what each pass ended with: how many jobs it
// placed, the job that finished late, the job dropped and the late job's
// completion time. That is O(passes + jobs) however long the trace is (the
// 2,000-job worst case has about a million steps, 100,000 jobs can have
// billions). Whatever a step shows is worked out again from
// those records when it is asked for, in O(jobs): state() gives the cards,
// the time line and the counts; sentence() gives the step's trace line
// through the scheduler's own TraceFormat (trace_format.h), so it is that
// line byte for byte. The optimality argument (optimality.h) reads the same
// records, and pass_strip.h turns a state into bars for the chart library's
// layout.
//
// Step numbers run from 0 to step_count() - 1, step k standing for trace
// line k + 1:
//   step 0                  the initial sequence; no pass has begun
//   each pass in turn       one processing step per job placed, then, when
//                           a job finished late, one delay step
//   step_count() - 2        the final sequence
//   step_count() - 1        the delayed jobs
// The last pass finds no late job; when every job has been dropped it has
// nothing to place and no step of its own. pass_count() counts it all the
// same: it is the number of passes run_passes makes, one more than the drops.
//
// Jobs are named by their place in due-date order (an "EDD index", as in
// run_passes); edd_jobs() and rows() give each one's job and table row.
// state(), sentence(), kind() and pass_of() throw std::out_of_range for a
// step beyond the last. The model never changes once built, so several
// threads may read it at once.

#include "hodgson/completion_time.h"
#include "hodgson/jobs.h"
#include "hodgson/texts.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace hodgson::steps {

enum class StepKind { initial_sequence, processing, delay, final_sequence, delayed_jobs };

// A job placed in the current pass, with the time it starts and finishes.
struct PlacedJob {
    std::size_t job = 0;  // EDD index
    CompletionTime start;
    CompletionTime completion;
    friend bool operator==(const PlacedJob&, const PlacedJob&) = default;
};

// What a step shows. Every job is an EDD index.
//
// The two final steps show the outcome: the last pass in full (the final
// sequence, every job on time, with its completion time), the final
// sequence as the row and every dropped job in the list of late jobs.
struct StepState {
    std::size_t step = 0;
    StepKind kind = StepKind::initial_sequence;
    // The pass this step belongs to, from 0; none for the initial sequence.
    std::optional<std::size_t> pass;
    std::size_t pass_count = 0;
    // The jobs still in play after this step, in due-date order: at a delay
    // step the dropped job has already left for `dropped`.
    std::vector<std::size_t> row;
    // The jobs this pass has placed up to this step, in order, back to back
    // from time 0. At a delay step the whole pass, the dropped job included.
    std::vector<PlacedJob> placed;
    // At a delay step only: the jobs of `placed` that the drop keeps, back to
    // back from time 0 again. The jobs after the dropped one finish its
    // processing time earlier, the late job too, which is then on time.
    std::vector<PlacedJob> after_drop;
    // The job this step places (processing steps only).
    std::optional<std::size_t> current;
    // At the step that places a job finishing late, and at the delay step
    // after it: that job (the last of `placed`, its completion after its due
    // date), and the job chosen to go, the longest placed in the pass (the
    // first of equals), which the delay step drops.
    std::optional<std::size_t> late;
    std::optional<std::size_t> chosen;
    // The jobs dropped up to and including this step, in the order dropped.
    std::vector<std::size_t> dropped;

    std::size_t placed_count() const { return placed.size(); }
    // The times the step shows: `after_drop` at a delay step, where those of
    // `placed` no longer hold, else `placed`.
    const std::vector<PlacedJob>& schedule() const { return kind == StepKind::delay ? after_drop : placed; }
    std::size_t dropped_count() const { return dropped.size(); }
};

// What one pass ended with.
struct PassRecord {
    std::size_t first_step = 0;  // the step of its first processing line
    std::size_t placed = 0;      // how many jobs it placed (processing lines)
    // Set for every pass but the last: the job placed last, which finished
    // late at `completion`, and the job dropped.
    std::optional<std::size_t> late;
    std::size_t dropped = 0;
    CompletionTime completion;
};

class StepModel {
public:
    // No jobs: the three sequence lines of an empty calculation.
    StepModel() : StepModel(std::span<const Job>()) {}
    // The jobs as the table holds them.
    explicit StepModel(std::span<const Job> table);

    std::size_t job_count() const { return edd_jobs_.size(); }
    // The jobs in due-date order (ties keep table order), and the table row
    // of each, from 0.
    const std::vector<Job>& edd_jobs() const { return edd_jobs_; }
    const std::vector<std::size_t>& rows() const { return rows_; }

    // The number of trace lines.
    std::size_t step_count() const { return step_count_; }
    std::size_t pass_count() const { return passes_.size(); }
    const std::vector<PassRecord>& passes() const { return passes_; }
    // The pass a step belongs to, none for the initial sequence; the final
    // two steps belong to the last pass.
    std::optional<std::size_t> pass_of(std::size_t step) const;

    // The delay steps, one per dropped job, ascending: the timeline's marks.
    const std::vector<std::size_t>& drop_steps() const { return drop_steps_; }
    // The nearest delay step before or after `step`, if any (Page Up/Down).
    std::optional<std::size_t> previous_drop(std::size_t step) const;
    std::optional<std::size_t> next_drop(std::size_t step) const;

    // The outcome: the final sequence and the dropped jobs in the order dropped.
    const std::vector<std::size_t>& on_time() const { return on_time_; }
    const std::vector<std::size_t>& dropped() const { return dropped_; }

    // What step `step` (< step_count()) shows, worked out in O(jobs).
    StepState state(std::size_t step) const;
    // Trace line `step` + 1 in `language`, byte for byte, in logical order.
    std::string sentence(std::size_t step, Language language) const;
    // What kind of line a step is, in O(log passes), without its state.
    StepKind kind(std::size_t step) const;

private:
    // The jobs pass `pass` places, up to and including its `count`-th, with
    // their times; and, when `row` is given, every job still in play when
    // the pass began.
    std::vector<PlacedJob> walk_pass(std::size_t pass, std::size_t count, std::vector<std::size_t>* row) const;

    std::vector<Job> edd_jobs_;
    std::vector<std::size_t> rows_;
    std::vector<PassRecord> passes_;
    std::vector<std::size_t> drop_steps_;
    std::vector<std::size_t> on_time_;
    std::vector<std::size_t> dropped_;
    std::size_t step_count_ = 0;
};

}  // namespace hodgson::steps
