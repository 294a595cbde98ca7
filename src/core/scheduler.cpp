#include "hodgson/scheduler.h"

#include "hodgson/detail/compiled_template.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace hodgson {
namespace {

constexpr std::array<std::string_view, 4> job_slots{"j", "tj", "dj", "time"};
constexpr std::array<std::string_view, 1> sequence_slots{"seq"};

void emit_sequence_line(Language language, MessageKey key, std::span<const std::int64_t> numbers,
                        const TraceSink& sink) {
    const std::string sequence = format_sequence(numbers);
    const std::array<std::string_view, 1> values{sequence};
    std::string line;
    detail::CompiledTemplate(Texts{}(language, key), sequence_slots).render(line, values);
    sink(line);
}

// The decimal texts of a job's fields, made once: a job is logged once per
// pass that reaches it, which is up to n times.
struct JobTexts {
    std::string j;
    std::string tj;
    std::string dj;
};

}  // namespace

void sort_by_due_date(std::vector<Job>& jobs) {
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.dj < b.dj; });
}

void schedule_jobs(std::span<const Job> edd_jobs, Language language, const TraceSink& sink) {
    const Texts texts;
    const detail::CompiledTemplate processing(texts(language, MessageKey::processing), job_slots);
    const detail::CompiledTemplate delay(texts(language, MessageKey::delay), job_slots);

    std::vector<JobTexts> job_texts;
    job_texts.reserve(edd_jobs.size());
    for (const Job& job : edd_jobs) {
        job_texts.push_back({format_number(job.j), format_number(job.tj), format_number(job.dj)});
    }

    // Indices into edd_jobs of the jobs still in play, in due-date order.
    std::vector<std::size_t> remaining(edd_jobs.size());
    for (std::size_t i = 0; i < remaining.size(); ++i) remaining[i] = i;
    std::vector<std::int64_t> delayed;

    std::string line;
    std::array<char, 41> time_buffer{};
    const auto render = [&](const detail::CompiledTemplate& tmpl, std::size_t job, std::string_view time) {
        const JobTexts& t = job_texts[job];
        const std::array<std::string_view, 4> values{t.j, t.tj, t.dj, time};
        line.clear();
        tmpl.render(line, values);
        sink(line);
    };

    bool found_late = true;
    while (found_late) {
        found_late = false;
        // 128 bits: a sum of up to 2^64 processing times below 2^63 cannot overflow.
        WideInt current_time = 0;
        std::size_t longest = 0;  // position in `remaining`; first of equals wins
        for (std::size_t pos = 0; pos < remaining.size(); ++pos) {
            const Job& job = edd_jobs[remaining[pos]];
            current_time += job.tj;
            if (pos == 0 || job.tj > edd_jobs[remaining[longest]].tj) longest = pos;
            const std::string_view time = detail::write_decimal(current_time, time_buffer);
            render(processing, remaining[pos], time);
            if (current_time > job.dj) {
                delayed.push_back(edd_jobs[remaining[longest]].j);
                render(delay, remaining[longest], time);
                remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(longest));
                found_late = true;
                break;
            }
        }
    }

    std::vector<std::int64_t> final_sequence;
    final_sequence.reserve(remaining.size());
    for (std::size_t index : remaining) final_sequence.push_back(edd_jobs[index].j);
    emit_sequence_line(language, MessageKey::final_sequence, final_sequence, sink);
    emit_sequence_line(language, MessageKey::delayed_jobs, delayed, sink);
}

void trace_schedule(std::vector<Job>& jobs, Language language, const TraceSink& sink) {
    sort_by_due_date(jobs);
    std::vector<std::int64_t> initial_sequence;
    initial_sequence.reserve(jobs.size());
    for (const Job& job : jobs) initial_sequence.push_back(job.j);
    emit_sequence_line(language, MessageKey::initial_sequence, initial_sequence, sink);
    schedule_jobs(jobs, language, sink);
}

std::vector<std::string> build_history(std::vector<Job>& jobs, Language language) {
    std::vector<std::string> history;
    trace_schedule(jobs, language, [&history](std::string_view line) { history.emplace_back(line); });
    return history;
}

}  // namespace hodgson
