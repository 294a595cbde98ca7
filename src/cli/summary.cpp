// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary.h"

#include "hodgson/extra_texts.h"
#include "hodgson/scheduler.h"
#include "hodgson/trace_format.h"

#include <cstdint>

namespace hodgson::cli {
namespace {

// Works out the result of scheduling a job table and renders it as three lines of text or one JSON
// object. outcome_of sorts the jobs by due date, runs the passes and turns the indices they return
// into job numbers and positions. summary_lines and write_json_summary both start from that
// Outcome, so the two formats report the same figures.
struct Outcome {
    std::vector<std::int64_t> final_sequence;
    std::vector<std::int64_t> delayed_jobs;
    std::vector<std::size_t> late_positions;  // from 1
    std::size_t job_count = 0;
    std::size_t late_in_edd_order = 0;
};

Outcome outcome_of(std::span<const Job> table_jobs) {
    const std::vector<Job> edd_jobs = jobs_by_due_date(table_jobs).jobs;
    const PassesResult passes = run_passes(edd_jobs);
    Outcome outcome;
    outcome.job_count = edd_jobs.size();
    outcome.final_sequence.reserve(passes.on_time.size());
    // The passes return indices into edd_jobs, not into the caller's table, so job numbers must be
    // looked up in the sorted list.
    for (const std::size_t index : passes.on_time) outcome.final_sequence.push_back(edd_jobs[index].j);
    outcome.delayed_jobs.reserve(passes.dropped.size());
    for (const std::size_t index : passes.dropped) outcome.delayed_jobs.push_back(edd_jobs[index].j);
    outcome.late_positions.reserve(passes.late.size());
    for (const std::size_t index : passes.late) outcome.late_positions.push_back(index + 1);
    // The first pass, run to the end: what Hodgson's drops improve on.
    CompletionTime time;
    // No job is dropped here, so each one delays all that follow. Jobs taking 3 and 4 with due
    // dates 4 and 6 finish at 3 and 7, which makes one late.
    for (const Job& job : edd_jobs) {
        time += job.tj;
        if (time.is_after(job.dj)) ++outcome.late_in_edd_order;
    }
    return outcome;
}

std::string count(std::size_t value) { return format_number(static_cast<std::int64_t>(value)); }

}  // namespace

std::vector<std::string> summary_lines(std::span<const Job> table_jobs, Language language) {
    const Outcome outcome = outcome_of(table_jobs);
    const TraceFormat format(language);
    std::vector<std::string> lines(3);
    format.sequence(lines[0], MessageKey::final_sequence, outcome.final_sequence);
    format.sequence(lines[1], MessageKey::delayed_jobs, outcome.delayed_jobs);
    // hodgson_late is the number of dropped jobs, the same ones listed in the line before.
    lines[2] = substitute(ExtraTexts{}(language, ExtraKey::chart_summary),
                          {{"jobs", count(outcome.job_count)},
                           {"edd_late", count(outcome.late_in_edd_order)},
                           {"hodgson_late", count(outcome.delayed_jobs.size())}});
    return lines;
}

// The whole object is appended before the single written() call, so a long table can grow the
// block past its capacity. A failed write shows up only in the block's finish() or error(), not
// here.
void write_json_summary(std::span<const Job> table_jobs, Language language, OutputBlock& out) {
    const Outcome outcome = outcome_of(table_jobs);
    std::string& text = out.text();
    text += R"({"language": ")";
    text += language_name(language);
    text += "\",\n \"final_sequence\": ";
    text += format_sequence(outcome.final_sequence);
    text += ",\n \"delayed_jobs\": ";
    text += format_sequence(outcome.delayed_jobs);
    text += ",\n \"late_positions\": [";
    for (std::size_t i = 0; i < outcome.late_positions.size(); ++i) {
        if (i != 0) text += ", ";
        text += std::to_string(outcome.late_positions[i]);
    }
    text += "],\n \"job_count\": " + std::to_string(outcome.job_count);
    text += ",\n \"late_in_edd_order\": " + std::to_string(outcome.late_in_edd_order);
    text += ",\n \"late_count\": " + std::to_string(outcome.delayed_jobs.size());
    text += "}\n";
    out.written();
}

}  // namespace hodgson::cli
