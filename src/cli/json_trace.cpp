// SPDX-License-Identifier: GPL-3.0-or-later

#include "json_trace.h"

#include "hodgson/completion_time.h"
#include "hodgson/scheduler.h"

#include <vector>

namespace hodgson::cli {
namespace {

void append_number(std::string& out, std::int64_t value) { out += format_number(value); }

// A JSON array of job numbers reads as the trace writes a sequence.
void append_sequence(std::string& out, std::span<const Job> edd_jobs, std::span<const std::size_t> indices) {
    std::vector<std::int64_t> numbers;
    numbers.reserve(indices.size());
    for (const std::size_t index : indices) numbers.push_back(edd_jobs[index].j);
    out += format_sequence(numbers);
}

void append_sequence(std::string& out, std::span<const Job> jobs) {
    std::vector<std::int64_t> numbers;
    numbers.reserve(jobs.size());
    for (const Job& job : jobs) numbers.push_back(job.j);
    out += format_sequence(numbers);
}

class JsonSteps final : public PassObserver {
public:
    JsonSteps(std::span<const Job> edd_jobs, std::span<const std::size_t> rows, OutputBlock& out)
        : edd_jobs_(edd_jobs), rows_(rows), out_(out) {}

    void placed(std::size_t edd_index, CompletionTime completion) override {
        write("processing", edd_index, completion);
    }
    void dropped(std::size_t edd_index, CompletionTime completion) override {
        write("delay", edd_index, completion);
    }

private:
    void write(std::string_view kind, std::size_t edd_index, CompletionTime completion) {
        const Job& job = edd_jobs_[edd_index];
        std::string& text = out_.text();
        text += first_ ? "\n    " : ",\n    ";
        first_ = false;
        text += R"({"kind": ")";
        text += kind;
        text += R"(", "job": )";
        append_number(text, job.j);
        text += R"(, "row": )";
        text += std::to_string(rows_[edd_index] + 1);
        text += R"(, "tj": )";
        append_number(text, job.tj);
        text += R"(, "dj": )";
        append_number(text, job.dj);
        text += R"(, "time": )";
        text += format_number(completion);
        text += '}';
        out_.written();
    }

    std::span<const Job> edd_jobs_;
    std::span<const std::size_t> rows_;
    OutputBlock& out_;
    bool first_ = true;
};

}  // namespace

void write_json_trace(std::span<const Job> table_jobs, Language language, OutputBlock& out) {
    const auto [edd_jobs, rows] = jobs_by_due_date(table_jobs);

    std::string& head = out.text();
    head += R"({"language": ")";
    head += language_name(language);
    head += R"(",)";
    head += "\n \"initial_sequence\": ";
    append_sequence(head, edd_jobs);
    head += ",\n \"steps\": [";
    out.written();

    JsonSteps steps(edd_jobs, rows, out);
    const PassesResult result = run_passes(edd_jobs, steps);

    std::string& tail = out.text();
    tail += edd_jobs.empty() ? "],\n" : "\n ],\n";
    tail += " \"final_sequence\": ";
    append_sequence(tail, edd_jobs, result.on_time);
    tail += ",\n \"delayed_jobs\": ";
    append_sequence(tail, edd_jobs, result.dropped);
    tail += "}\n";
    out.written();
}

}  // namespace hodgson::cli
