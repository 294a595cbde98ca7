// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/scheduler.h"

#include "hodgson/detail/compiled_template.h"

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

void sort_by_due_date(std::vector<Job>& jobs) {
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.dj < b.dj; });
}

void schedule_jobs(std::span<const Job> edd_jobs, Language language, TraceWriter& writer) {
    const Texts texts;
    const detail::CompiledTemplate processing(texts(language, MessageKey::processing), job_slots);
    const detail::CompiledTemplate delay(texts(language, MessageKey::delay), job_slots);
    std::vector<ProcessingLine> lines;
    lines.reserve(edd_jobs.size());
    for (const Job& job : edd_jobs) lines.push_back(prepare_processing_line(processing, job));

    // Indices into edd_jobs of the jobs still in play, in due-date order.
    std::vector<std::size_t> remaining(edd_jobs.size());
    for (std::size_t i = 0; i < remaining.size(); ++i) remaining[i] = i;
    std::vector<std::int64_t> delayed;

    std::array<char, 41> time_buffer{};
    const auto write_full = [&](const detail::CompiledTemplate& tmpl, std::size_t job, std::string_view time) {
        const auto& fields = lines[job].fields;
        const std::array<std::string_view, 4> values{fields[0], fields[1], fields[2], time};
        tmpl.render(writer.begin_line(), values);
        writer.end_line();
    };

    bool found_late = true;
    while (found_late) {
        found_late = false;
        // 128 bits: a sum of up to 2^64 processing times below 2^63 cannot overflow.
        WideInt current_time = 0;
        std::size_t longest = 0;  // position in `remaining`; first of equals wins
        for (std::size_t pos = 0; pos < remaining.size(); ++pos) {
            const std::size_t index = remaining[pos];
            const Job& job = edd_jobs[index];
            current_time += job.tj;
            if (pos == 0 || job.tj > edd_jobs[remaining[longest]].tj) longest = pos;
            const std::string_view time = detail::write_decimal(current_time, time_buffer);
            if (lines[index].split) {
                std::string& out = writer.begin_line();
                out += lines[index].before_time;
                out += time;
                out += lines[index].after_time;
                writer.end_line();
            } else {
                write_full(processing, index, time);
            }
            if (current_time > job.dj) {
                delayed.push_back(edd_jobs[remaining[longest]].j);
                write_full(delay, remaining[longest], time);
                remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(longest));
                found_late = true;
                break;
            }
        }
    }

    std::vector<std::int64_t> final_sequence;
    final_sequence.reserve(remaining.size());
    for (std::size_t index : remaining) final_sequence.push_back(edd_jobs[index].j);
    write_sequence_line(language, MessageKey::final_sequence, final_sequence, writer);
    write_sequence_line(language, MessageKey::delayed_jobs, delayed, writer);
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
