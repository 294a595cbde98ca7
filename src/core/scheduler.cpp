// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/scheduler.h"

#include "hodgson/trace_format.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <queue>

namespace hodgson {
namespace {

void write_sequence_line(const TraceFormat& format, MessageKey key, std::span<const std::int64_t> numbers,
                         TraceWriter& writer) {
    format.sequence(writer.begin_line(), key, numbers);
    writer.end_line();
}

// Hands a TraceSink function each line, for callers that want plain lines.
class SinkWriter final : public TraceWriter {
public:
    // Keeps a reference to the sink, which must outlive the writer.
    explicit SinkWriter(const TraceSink& sink) : sink_(sink) {}
    std::string& begin_line() override {
        // Clearing keeps the buffer for the next line, so a sink that wants to keep a line has to
        // copy it before the next one begins.
        line_.clear();
        return line_;
    }
    void end_line() override { sink_(line_); }

private:
    const TraceSink& sink_;
    std::string line_;
};

}  // namespace

namespace {

// Earliest due date first; a stable sort keeps table order among equals.
bool due_earlier(const Job& a, const Job& b) { return a.dj < b.dj; }

}  // namespace

// Returns positions in `jobs`, leaving the jobs themselves where they are: due dates 5, 3, 5 give
// 1, 0, 2.
std::vector<std::size_t> due_date_order(std::span<const Job> jobs) {
    std::vector<std::size_t> order(jobs.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&jobs](std::size_t a, std::size_t b) { return due_earlier(jobs[a], jobs[b]); });
    return order;
}

JobsByDueDate jobs_by_due_date(std::span<const Job> jobs) {
    JobsByDueDate sorted{{}, due_date_order(jobs)};
    sorted.jobs.reserve(jobs.size());
    // Keeps the two lists in step: entry k of `jobs` came from table row rows[k].
    for (const std::size_t row : sorted.rows) sorted.jobs.push_back(jobs[row]);
    return sorted;
}

void sort_by_due_date(std::vector<Job>& jobs) { std::stable_sort(jobs.begin(), jobs.end(), due_earlier); }

// Starts again from the first remaining job after every drop, so that the observer sees each
// placement of each pass; this can take quadratic time. With times 4, 3, 2 and due dates 5, 6, 8,
// the first pass reaches 7 at the second job, which is late, and drops the first job as the
// longest; the second pass completes at 3 and 5 and ends the loop.
PassesResult run_passes(std::span<const Job> edd_jobs, PassObserver& observer) {
    // Indices into edd_jobs of the jobs still in play, in due-date order.
    std::vector<std::size_t> remaining(edd_jobs.size());
    for (std::size_t i = 0; i < remaining.size(); ++i) remaining[i] = i;
    PassesResult result;

    bool found_late = true;
    while (found_late) {
        found_late = false;
        CompletionTime completion;
        std::size_t longest = 0;  // position in `remaining`; first of equals wins
        for (std::size_t pos = 0; pos < remaining.size(); ++pos) {
            const Job& job = edd_jobs[remaining[pos]];
            completion += job.tj;
            if (pos == 0 || job.tj > edd_jobs[remaining[longest]].tj) longest = pos;
            observer.placed(remaining[pos], completion);
            if (completion.is_after(job.dj)) {
                // These records and the observer call come before the erase, which shifts the
                // positions `longest` and `pos` refer to. Indices into edd_jobs are stored because
                // they stay valid across passes.
                result.dropped.push_back(remaining[longest]);
                result.late.push_back(remaining[pos]);
                observer.dropped(remaining[longest], completion);
                // Erasing keeps due-date order, and each pass that finds a late job leaves one job
                // fewer, so the loop ends.
                remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(longest));
                found_late = true;
                break;
            }
        }
    }
    result.on_time = std::move(remaining);
    return result;
}

// Gives the same outcome as the observed version in one sweep, in O(n log n). No restart is
// needed: dropping the longest job delays none of those before it and brings the late job's
// completion down to at most that of the job before, which was on time for a due date no later.
// This relies on due-date order and on positive times.
PassesResult run_passes(std::span<const Job> edd_jobs) {
    // The jobs placed and not dropped, longest first; of equals the one
    // first in due-date order, as a pass picks it.
    const auto goes_later = [&edd_jobs](std::size_t a, std::size_t b) {
        // The queue's top is the element this ranks highest, so ties must rank the smaller index
        // higher: of two jobs with time 4 at 0 and 1, 0 comes out first.
        return edd_jobs[a].tj != edd_jobs[b].tj ? edd_jobs[a].tj < edd_jobs[b].tj : a > b;
    };
    std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(goes_later)> placed(goes_later);
    std::vector<bool> dropped(edd_jobs.size(), false);
    PassesResult result;
    CompletionTime completion;
    for (std::size_t index = 0; index < edd_jobs.size(); ++index) {
        completion += edd_jobs[index].tj;
        // Pushed before the test, because the late job may itself be the longest and be dropped.
        placed.push(index);
        if (completion.is_after(edd_jobs[index].dj)) {
            const std::size_t longest = placed.top();
            placed.pop();
            completion -= edd_jobs[longest].tj;
            dropped[longest] = true;
            result.dropped.push_back(longest);
            result.late.push_back(index);
        }
    }
    // The queue is not in due-date order, so the jobs on time are gathered by index instead.
    for (std::size_t index = 0; index < edd_jobs.size(); ++index) {
        if (!dropped[index]) result.on_time.push_back(index);
    }
    return result;
}

std::uint64_t trace_line_count(const PassesResult& result, std::size_t job_count) {
    // Pass i (from 0) places the jobs up to its late job less the i dropped
    // before it; the last pass places every job left.
    std::uint64_t lines = 1;
    // The last 1 is the delay line. Late indices rise from pass to pass, so late[pass] is at least
    // `pass` and the subtraction cannot wrap. For 3 jobs with late {1} this adds 2 + 1 = 3 lines;
    // with the initial line, 2 for the last pass and the 2 closing lines the total is 8.
    for (std::size_t pass = 0; pass < result.late.size(); ++pass) lines += result.late[pass] + 1 - pass + 1;
    lines += job_count - result.dropped.size();
    return lines + 2;
}

namespace {

// The passes written as trace lines, straight into the writer's buffer.
class TraceLines final : public PassObserver {
public:
    // Prepares each job's part of the line once, since a job may be placed again in many passes.
    // The format and the writer are held by reference and must outlive this object.
    TraceLines(std::span<const Job> edd_jobs, const TraceFormat& format, TraceWriter& writer)
        : format_(format), writer_(writer) {
        lines_.reserve(edd_jobs.size());
        for (const Job& job : edd_jobs) lines_.push_back(format_.job_line(job));
    }

    void placed(std::size_t edd_index, CompletionTime completion) override {
        format_.processing(writer_.begin_line(), lines_[edd_index], completion);
        writer_.end_line();
    }

    // The job named is the one dropped, but the completion is that of the late job, with the
    // dropped job's time still included.
    void dropped(std::size_t edd_index, CompletionTime completion) override {
        format_.delay(writer_.begin_line(), lines_[edd_index], completion);
        writer_.end_line();
    }

private:
    const TraceFormat& format_;
    TraceWriter& writer_;
    // Indexed by position in due-date order, as the observer calls are, not by job number.
    std::vector<TraceFormat::JobLine> lines_;
};

std::vector<std::int64_t> job_numbers(std::span<const Job> edd_jobs, std::span<const std::size_t> indices) {
    std::vector<std::int64_t> numbers;
    numbers.reserve(indices.size());
    for (const std::size_t index : indices) numbers.push_back(edd_jobs[index].j);
    return numbers;
}

}  // namespace

namespace {

// `edd_jobs` must already be in due-date order. The passes write their lines while they run, so
// the two sequences can only follow them. The delayed jobs are listed in the order they were
// dropped.
void schedule_jobs(std::span<const Job> edd_jobs, const TraceFormat& format, TraceWriter& writer) {
    TraceLines trace(edd_jobs, format, writer);
    const PassesResult result = run_passes(edd_jobs, trace);
    write_sequence_line(format, MessageKey::final_sequence, job_numbers(edd_jobs, result.on_time), writer);
    write_sequence_line(format, MessageKey::delayed_jobs, job_numbers(edd_jobs, result.dropped), writer);
}

}  // namespace

// Neither sorts nor writes the initial sequence; trace_schedule does both.
void schedule_jobs(std::span<const Job> edd_jobs, Language language, TraceWriter& writer) {
    schedule_jobs(edd_jobs, TraceFormat(language), writer);
}

void schedule_jobs(std::span<const Job> edd_jobs, Language language, const TraceSink& sink) {
    SinkWriter writer(sink);
    schedule_jobs(edd_jobs, language, writer);
}

// Leaves the caller's vector sorted, and the initial sequence therefore shows due-date order
// rather than table order.
void trace_schedule(std::vector<Job>& jobs, Language language, TraceWriter& writer) {
    sort_by_due_date(jobs);
    std::vector<std::int64_t> initial_sequence;
    initial_sequence.reserve(jobs.size());
    for (const Job& job : jobs) initial_sequence.push_back(job.j);
    const TraceFormat format(language);
    write_sequence_line(format, MessageKey::initial_sequence, initial_sequence, writer);
    schedule_jobs(jobs, format, writer);
}

void trace_schedule(std::vector<Job>& jobs, Language language, const TraceSink& sink) {
    SinkWriter writer(sink);
    trace_schedule(jobs, language, writer);
}

// Copies every line, because the writer reuses its buffer, and so holds the whole trace in memory.
std::vector<std::string> build_history(std::vector<Job>& jobs, Language language) {
    std::vector<std::string> history;
    trace_schedule(jobs, language, [&history](std::string_view line) { history.emplace_back(line); });
    return history;
}

}  // namespace hodgson
