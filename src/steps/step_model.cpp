// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/steps/step_model.h"

#include "hodgson/scheduler.h"
#include "hodgson/trace_format.h"

#include <algorithm>
#include <stdexcept>

namespace hodgson::steps {
namespace {

// Turns one run of the scheduling passes into numbered steps that can be looked up in any order,
// without storing the state of each. The constructor runs the passes once and keeps a small record
// for each: where its steps begin, how many jobs it places, and its late job, dropped job and
// total. kind and pass_of map a step number onto those records, walk_pass replays a pass from the
// list of drops, and state and sentence build their answers on these. Jobs are held as indices in
// due-date order, and their own numbers are looked up only for text.
std::vector<std::int64_t> job_numbers(const std::vector<Job>& edd_jobs, std::span<const std::size_t> indices) {
    std::vector<std::int64_t> numbers;
    numbers.reserve(indices.size());
    for (const std::size_t index : indices) numbers.push_back(edd_jobs[index].j);
    return numbers;
}

}  // namespace

StepModel::StepModel(std::span<const Job> table) {
    JobsByDueDate sorted = jobs_by_due_date(table);
    edd_jobs_ = std::move(sorted.jobs);
    rows_ = std::move(sorted.rows);
    // The outcome alone, in O(n log n), tells what every pass did: the jobs
    // that pass i places are those up to its late job less the i dropped
    // before it (each was placed in an earlier pass, so stood before it), and
    // the late job finishes at their total. Walking the passes one by one
    // would cost the length of the trace.
    PassesResult result = run_passes(edd_jobs_);
    passes_.reserve(result.late.size() + 1);
    drop_steps_.reserve(result.late.size());
    std::size_t first_step = 1;  // step 0 is the initial sequence
    std::size_t next_job = 0;
    CompletionTime placed_total;  // of the jobs up to next_job not dropped before this pass
    for (std::size_t pass = 0; pass < result.late.size(); ++pass) {
        const std::size_t late = result.late[pass];
        // next_job carries on from the pass before, so each processing time is added at most once
        // however many passes there are.
        for (; next_job <= late; ++next_job) placed_total += edd_jobs_[next_job].tj;
        // A late job at index 5 in pass 2 gives 5 + 1 - 2 = 4 placed jobs, as two of the six up to
        // it are already gone.
        const std::size_t placed = late + 1 - pass;
        passes_.push_back({first_step, placed, late, result.dropped[pass], placed_total});
        // Each placed job takes one step and the drop takes the next. A pass starting at step 1
        // that places 2 jobs drops at step 3, and the next pass starts at step 4.
        drop_steps_.push_back(first_step + placed);
        first_step += placed + 1;
        // Taken off only after the record is stored, because the record needs the late job's
        // completion with the dropped job still in the sequence.
        placed_total -= edd_jobs_[result.dropped[pass]].tj;
    }
    // The pass that found no late job places every job left.
    passes_.push_back({first_step, edd_jobs_.size() - result.dropped.size(), std::nullopt, 0, CompletionTime()});
    on_time_ = std::move(result.on_time);
    // Moved out only now, since the loop and the last pass's count above still read it.
    dropped_ = std::move(result.dropped);
    // Two steps follow the last pass: the final sequence and the delayed jobs. A last pass
    // starting at step 4 with 2 jobs gives 8 steps, numbered 0 to 7.
    step_count_ = passes_.back().first_step + passes_.back().placed + 2;
}

// The first step and the last two are ruled out before the pass is looked up. pass_of has no value
// for step 0, and the closing steps belong to the last pass but lie past its placed jobs, so they
// would be taken for drops.
StepKind StepModel::kind(std::size_t step) const {
    if (step >= step_count_) throw std::out_of_range("no such step");
    if (step == 0) return StepKind::initial_sequence;
    if (step == step_count_ - 1) return StepKind::delayed_jobs;
    if (step == step_count_ - 2) return StepKind::final_sequence;
    const PassRecord& pass = passes_[*pass_of(step)];
    return step - pass.first_step < pass.placed ? StepKind::processing : StepKind::delay;
}

std::optional<std::size_t> StepModel::pass_of(std::size_t step) const {
    if (step >= step_count_) throw std::out_of_range("no such step");
    if (step == 0) return std::nullopt;
    if (step >= step_count_ - 2) return passes_.size() - 1;
    // Only the last pass can be empty, and it starts at the final sequence,
    // past `step`: the last pass starting at or before `step` holds it.
    const auto after = std::upper_bound(passes_.begin(), passes_.end(), step,
                                        [](std::size_t value, const PassRecord& pass) { return value < pass.first_step; });
    // With passes starting at steps 1 and 4, step 3 finds the second one, and one back is pass 0.
    // The first pass starts at step 1, so the index cannot go below zero here.
    return static_cast<std::size_t>(after - passes_.begin()) - 1;
}

// Strictly before the step: asked at a drop step, it gives the drop before that one. next_drop is
// strict in the same way, so neither returns the step it was given.
std::optional<std::size_t> StepModel::previous_drop(std::size_t step) const {
    const auto at_or_after = std::lower_bound(drop_steps_.begin(), drop_steps_.end(), step);
    if (at_or_after == drop_steps_.begin()) return std::nullopt;
    return *std::prev(at_or_after);
}

std::optional<std::size_t> StepModel::next_drop(std::size_t step) const {
    const auto after = std::upper_bound(drop_steps_.begin(), drop_steps_.end(), step);
    if (after == drop_steps_.end()) return std::nullopt;
    return *after;
}

// Places the first `count` jobs still in play, each starting where the one before ended. The
// result ascends by job index, which the binary searches over a schedule rely on.
std::vector<PlacedJob> StepModel::walk_pass(std::size_t pass, std::size_t count, std::vector<std::size_t>* row) const {
    // The jobs in play when pass p begins are all but the first p dropped.
    std::vector<char> gone(edd_jobs_.size(), 0);
    for (std::size_t i = 0; i < pass; ++i) gone[dropped_[i]] = 1;
    std::vector<PlacedJob> placed;
    placed.reserve(count);
    if (row) row->reserve(edd_jobs_.size() - pass);
    CompletionTime time;
    for (std::size_t job = 0; job < edd_jobs_.size(); ++job) {
        if (gone[job]) continue;
        if (row) row->push_back(job);
        if (placed.size() < count) {
            const CompletionTime start = time;
            time += edd_jobs_[job].tj;
            placed.push_back({job, start, time});
        } else if (!row) {
            // A caller that wants the row also needs the jobs not yet placed, so only a walk
            // without one may stop early.
            break;
        }
    }
    return placed;
}

StepState StepModel::state(std::size_t step) const {
    StepState state;
    state.step = step;
    // Throws for a step out of range before any record is read.
    state.kind = kind(step);
    state.pass = pass_of(step);
    state.pass_count = passes_.size();
    switch (state.kind) {
    case StepKind::initial_sequence:
        state.row.resize(edd_jobs_.size());
        for (std::size_t i = 0; i < state.row.size(); ++i) state.row[i] = i;
        break;
    case StepKind::final_sequence:
    case StepKind::delayed_jobs:
        state.placed = walk_pass(*state.pass, passes_.back().placed, nullptr);
        state.row = on_time_;
        state.dropped = dropped_;
        break;
    case StepKind::processing: {
        const std::size_t p = *state.pass;
        const PassRecord& pass = passes_[p];
        // The first step of a pass already has one job placed, so count is at least 1 and back()
        // below has a job to return.
        const std::size_t count = step - pass.first_step + 1;
        state.placed = walk_pass(p, count, &state.row);
        state.current = state.placed.back().job;
        // The late job and the choice appear only once the pass has placed its last job. The final
        // pass has no late job and sets neither.
        if (pass.late && count == pass.placed) {
            state.late = pass.late;
            state.chosen = pass.dropped;
        }
        state.dropped.assign(dropped_.begin(), dropped_.begin() + static_cast<std::ptrdiff_t>(p));
        break;
    }
    case StepKind::delay: {
        const std::size_t p = *state.pass;
        const PassRecord& pass = passes_[p];
        // The schedule before the drop stays in placed, and the one after it is built separately
        // in after_drop.
        state.placed = walk_pass(p, pass.placed, &state.row);
        state.row.erase(std::find(state.row.begin(), state.row.end(), pass.dropped));
        state.after_drop.reserve(state.placed.size() - 1);
        CompletionTime time;
        for (const PlacedJob& placed : state.placed) {
            if (placed.job == pass.dropped) continue;
            const CompletionTime start = time;
            // Jobs behind the dropped one move up by its processing time. With times 2, 3 and 4
            // and the middle job dropped, the last runs from 2 to 6 instead of 5 to 9.
            time += edd_jobs_[placed.job].tj;
            state.after_drop.push_back({placed.job, start, time});
        }
        state.late = pass.late;
        state.chosen = pass.dropped;
        // Counts this pass's own drop, hence p + 1 where a processing step takes p.
        state.dropped.assign(dropped_.begin(), dropped_.begin() + static_cast<std::ptrdiff_t>(p + 1));
        break;
    }
    }
    return state;
}

std::string StepModel::sentence(std::size_t step, Language language) const {
    const TraceFormat format(language);
    std::string line;
    switch (kind(step)) {
    case StepKind::initial_sequence: {
        std::vector<std::int64_t> numbers;
        numbers.reserve(edd_jobs_.size());
        for (const Job& job : edd_jobs_) numbers.push_back(job.j);
        format.sequence(line, MessageKey::initial_sequence, numbers);
        break;
    }
    case StepKind::final_sequence:
        format.sequence(line, MessageKey::final_sequence, job_numbers(edd_jobs_, on_time_));
        break;
    case StepKind::delayed_jobs:
        format.sequence(line, MessageKey::delayed_jobs, job_numbers(edd_jobs_, dropped_));
        break;
    case StepKind::processing: {
        const std::size_t p = *pass_of(step);
        // Only the newest placement is named, but its completion depends on all those before it,
        // so the pass is replayed up to this step.
        const PlacedJob last = walk_pass(p, step - passes_[p].first_step + 1, nullptr).back();
        format.processing(line, edd_jobs_[last.job], last.completion);
        break;
    }
    case StepKind::delay: {
        const PassRecord& pass = passes_[*pass_of(step)];
        // The job is the dropped one, while the completion is the late job's before the drop. They
        // can be different jobs.
        format.delay(line, edd_jobs_[pass.dropped], pass.completion);
        break;
    }
    }
    return line;
}

}  // namespace hodgson::steps
