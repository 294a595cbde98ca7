// SPDX-License-Identifier: GPL-3.0-or-later

#include "json_trace.h"

#include "json_text.h"

#include "hodgson/completion_time.h"
#include "hodgson/scheduler.h"
#include "hodgson/steps/fewest_late.h"
#include "hodgson/steps/optimality.h"
#include "json_text.h"

#include <vector>

namespace hodgson::cli {
namespace {

// Writes the calculation as one JSON document in three stages: the head, one object per step from
// the callbacks of the passes, then the results. JsonSteps also records a witness at each drop,
// from which the late positions and the explanation are made once the passes are over. Commas and
// brackets are written apart from the items they join, so the order of the calls is what keeps the
// document valid.
void append_number(std::string& out, std::int64_t value) { out += format_number(value); }

// A JSON array of job numbers reads as the trace writes a sequence.
void append_sequence(std::string& out, std::span<const Job> edd_jobs, std::span<const std::size_t> indices) {
    // The indices are places in due-date order, counted from 0, and are looked up for their job
    // numbers: {0, 2} over jobs 5, 7, 9 gives 5, 9.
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
    // Keeps views of both lists and a reference to the block, so all three must outlive the
    // observer.
    JsonSteps(std::span<const Job> edd_jobs, std::span<const std::size_t> rows, OutputBlock& out)
        : edd_jobs_(edd_jobs), rows_(rows), out_(out) {}

    void placed(std::size_t edd_index, CompletionTime completion) override {
        write("processing", edd_index, completion);
        out_.text() += '}';
        out_.written();
        // Kept for dropped(), which is told which job leaves but not which one finished late. A
        // drop must therefore follow at least one placed job.
        last_placed_ = edd_index;
    }
    void dropped(std::size_t edd_index, CompletionTime completion) override {
        write("delay", edd_index, completion);
        // The job placed last is the one that finished late.
        std::string& text = out_.text();
        text += R"(, "late_job": )";
        append_number(text, edd_jobs_[last_placed_].j);
        text += R"(, "late_row": )";
        text += std::to_string(rows_[last_placed_] + 1);
        text += '}';
        out_.written();
        // The first value counts the jobs up to the late one: with that job at index 1 it is 2,
        // its place from 1, which "late_positions" prints.
        drops_.push_back({last_placed_ + 1, last_placed_, edd_index, completion});
    }

    // What each drop was about, for "late_positions" and the explanation.
    const std::vector<steps::DropWitness>& drops() const { return drops_; }

private:
    // A step's object without its closing brace.
    void write(std::string_view kind, std::size_t edd_index, CompletionTime completion) {
        const Job& job = edd_jobs_[edd_index];
        std::string& text = out_.text();
        // The comma goes before every step but the first, as the number of steps is not known
        // while they are written.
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
    }

    std::span<const Job> edd_jobs_;
    std::span<const std::size_t> rows_;
    OutputBlock& out_;
    bool first_ = true;
    std::size_t last_placed_ = 0;
    std::vector<steps::DropWitness> drops_;
};

}  // namespace

void write_json_trace(std::span<const Job> table_jobs, Language language, OutputBlock& out, bool explain) {
    // rows[i] is the table row, from 0, of edd_jobs[i]; the steps add 1 when they print it.
    const auto [edd_jobs, rows] = jobs_by_due_date(table_jobs);

    std::string& head = out.text();
    head += R"({"language": ")";
    head += language_name(language);
    head += R"(",)";
    head += "\n \"initial_sequence\": ";
    append_sequence(head, edd_jobs);
    head += ",\n \"steps\": [";
    out.written();

    JsonSteps observer(edd_jobs, rows, out);
    const PassesResult result = run_passes(edd_jobs, observer);

    std::string& tail = out.text();
    // Without jobs no step has begun a new line, so the list closes at once as [].
    tail += edd_jobs.empty() ? "],\n" : "\n ],\n";
    tail += " \"final_sequence\": ";
    append_sequence(tail, edd_jobs, result.on_time);
    tail += ",\n \"delayed_jobs\": ";
    append_sequence(tail, edd_jobs, result.dropped);
    tail += ",\n \"late_positions\": [";
    for (std::size_t i = 0; i < observer.drops().size(); ++i) {
        if (i != 0) tail += ", ";
        tail += std::to_string(observer.drops()[i].prefix);
    }
    tail += ']';
    out.written();

    steps::OptimalityArgument argument{observer.drops(), steps::fewest_late_jobs(edd_jobs)};
    std::string& end = out.text();
    end += ",\n \"fewest_late\": ";
    end += std::to_string(argument.fewest_late);
    if (explain) {
        end += ",\n \"explanation\": [";
        // The argument is not asked for its lines when there are no jobs, the same rule as in
        // Explanation::line_count().
        const std::size_t lines = edd_jobs.empty() ? 0 : steps::argument_line_count(argument);
        for (std::size_t line = 0; line < lines; ++line) {
            out.text() += line == 0 ? "\n    " : ",\n    ";
            append_json_string(out.text(), steps::argument_line(argument, edd_jobs, line, language));
            out.written();
        }
        out.text() += lines == 0 ? "]" : "\n ]";
    }
    out.text() += "}\n";
    out.written();
}

}  // namespace hodgson::cli
