// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/scheduler.h"

#include "compiled_template.h"
#include "wide_int.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace hodgson {
namespace {

constexpr std::array<std::string_view, 4> job_slots{"j", "tj", "dj", "time"};
constexpr std::size_t time_slot = 3;
constexpr std::array<std::string_view, 1> sequence_slots{"seq"};

void write_sequence_line(Language language, MessageKey key, std::span<const std::int64_t> numbers,
                         TraceWriter& writer) {
    const std::string sequence = format_sequence(numbers);
    const std::array<std::string_view, 1> values{sequence};
    detail::CompiledTemplate(Texts{}(language, key), sequence_slots).render(writer.begin_line(), values);
    writer.end_line();
}

// A job's processing line differs between passes only in its time, so the
// text around the time is made once per job: a job is logged once per pass
// that reaches it, which is up to n times.
struct ProcessingLine {
    std::string before_time;
    std::string after_time;
    bool split = false;                 // whether the template names the time exactly once
    std::array<std::string, 3> fields;  // j, tj and dj in decimal, for filling in whole templates
};

ProcessingLine prepare_processing_line(const detail::CompiledTemplate& processing, const Job& job) {
    ProcessingLine line;
    line.fields = {format_number(job.j), format_number(job.tj), format_number(job.dj)};
    const std::array<std::string_view, 4> values{line.fields[0], line.fields[1], line.fields[2], {}};
    line.split = processing.render_around(time_slot, values, line.before_time, line.after_time);
    return line;
}

// Hands a TraceSink function each line, for callers that want plain lines.
class SinkWriter final : public TraceWriter {
public:
    explicit SinkWriter(const TraceSink& sink) : sink_(sink) {}
    std::string& begin_line() override {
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
    for (const std::size_t row : sorted.rows) sorted.jobs.push_back(jobs[row]);
    return sorted;
}

void sort_by_due_date(std::vector<Job>& jobs) { std::stable_sort(jobs.begin(), jobs.end(), due_earlier); }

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
                result.dropped.push_back(remaining[longest]);
                observer.dropped(remaining[longest], completion);
                remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(longest));
                found_late = true;
                break;
            }
        }
    }
    result.on_time = std::move(remaining);
    return result;
}

PassesResult run_passes(std::span<const Job> edd_jobs) {
    class Unobserved final : public PassObserver {
    public:
        void placed(std::size_t, CompletionTime) override {}
        void dropped(std::size_t, CompletionTime) override {}
    } unobserved;
    return run_passes(edd_jobs, unobserved);
}

namespace {

// The passes written as trace lines, straight into the writer's buffer.
class TraceLines final : public PassObserver {
public:
    TraceLines(std::span<const Job> edd_jobs, Language language, TraceWriter& writer)
        : processing_(Texts{}(language, MessageKey::processing), job_slots),
          delay_(Texts{}(language, MessageKey::delay), job_slots),
          writer_(writer) {
        lines_.reserve(edd_jobs.size());
        for (const Job& job : edd_jobs) lines_.push_back(prepare_processing_line(processing_, job));
    }

    void placed(std::size_t edd_index, CompletionTime completion) override {
        const std::string_view time = write_time(completion);
        const ProcessingLine& line = lines_[edd_index];
        if (line.split) {
            std::string& out = writer_.begin_line();
            out += line.before_time;
            out += time;
            out += line.after_time;
            writer_.end_line();
        } else {
            write_full(processing_, edd_index, time);
        }
    }

    void dropped(std::size_t edd_index, CompletionTime completion) override {
        write_full(delay_, edd_index, write_time(completion));
    }

private:
    std::string_view write_time(CompletionTime completion) {
        return detail::write_decimal(static_cast<detail::WideInt>(detail::to_wide(completion)), time_buffer_);
    }

    void write_full(const detail::CompiledTemplate& tmpl, std::size_t edd_index, std::string_view time) {
        const auto& fields = lines_[edd_index].fields;
        const std::array<std::string_view, 4> values{fields[0], fields[1], fields[2], time};
        tmpl.render(writer_.begin_line(), values);
        writer_.end_line();
    }

    detail::CompiledTemplate processing_;
    detail::CompiledTemplate delay_;
    TraceWriter& writer_;
    std::vector<ProcessingLine> lines_;
    std::array<char, 41> time_buffer_{};
};

std::vector<std::int64_t> job_numbers(std::span<const Job> edd_jobs, std::span<const std::size_t> indices) {
    std::vector<std::int64_t> numbers;
    numbers.reserve(indices.size());
    for (const std::size_t index : indices) numbers.push_back(edd_jobs[index].j);
    return numbers;
}

}  // namespace

void schedule_jobs(std::span<const Job> edd_jobs, Language language, TraceWriter& writer) {
    TraceLines trace(edd_jobs, language, writer);
    const PassesResult result = run_passes(edd_jobs, trace);
    write_sequence_line(language, MessageKey::final_sequence, job_numbers(edd_jobs, result.on_time), writer);
    write_sequence_line(language, MessageKey::delayed_jobs, job_numbers(edd_jobs, result.dropped), writer);
}

void schedule_jobs(std::span<const Job> edd_jobs, Language language, const TraceSink& sink) {
    SinkWriter writer(sink);
    schedule_jobs(edd_jobs, language, writer);
}

void trace_schedule(std::vector<Job>& jobs, Language language, TraceWriter& writer) {
    sort_by_due_date(jobs);
    std::vector<std::int64_t> initial_sequence;
    initial_sequence.reserve(jobs.size());
    for (const Job& job : jobs) initial_sequence.push_back(job.j);
    write_sequence_line(language, MessageKey::initial_sequence, initial_sequence, writer);
    schedule_jobs(jobs, language, writer);
}

void trace_schedule(std::vector<Job>& jobs, Language language, const TraceSink& sink) {
    SinkWriter writer(sink);
    trace_schedule(jobs, language, writer);
}

std::vector<std::string> build_history(std::vector<Job>& jobs, Language language) {
    std::vector<std::string> history;
    trace_schedule(jobs, language, [&history](std::string_view line) { history.emplace_back(line); });
    return history;
}

}  // namespace hodgson
