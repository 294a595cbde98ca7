// SPDX-License-Identifier: GPL-3.0-or-later

// The trace of the last calculation kept in the module, so that the page
// holds only the lines in view: a trace may run to millions of lines, and
// each line is made again when asked for (TraceLines), so keeping it costs
// what the jobs cost.

#include "trace_bindings.h"

#include "answers.h"

#include "hodgson/assistive_text.h"
#include "hodgson/trace_format.h"
#include "hodgson/trace_lines.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace hodgson::web {
namespace {

// What the results show for the last calculation: the trace, or one line in
// its place (the no-data line, or the note on a trace too long).
struct ShownTrace {
    std::optional<TraceLines> trace;
    std::optional<std::string> only_line;

    std::uint64_t line_count() const { return only_line ? 1 : trace ? trace->line_count() : 0; }
    std::vector<std::string> lines(std::uint64_t first, std::uint64_t count) const {
        if (only_line) return first == 0 && count > 0 ? std::vector<std::string>{*only_line} : std::vector<std::string>{};
        return trace ? trace->lines(first, count) : std::vector<std::string>{};
    }
};

ShownTrace& shown() {
    static ShownTrace trace;
    return trace;
}

// A line number from the page: a whole number of at least 0 (a JavaScript
// number holds every line number of a trace the page shows exactly).
std::uint64_t line_number(double value) {
    if (!(value > 0)) return 0;
    return static_cast<std::uint64_t>(std::min(std::floor(value), 9.0e15));
}

// Lines [first, first + count) of what the results show of the last
// calculation, and how many there are in all.
std::string trace_lines(double first, double count) {
    return guarded([&] {
        const ShownTrace& trace = shown();
        const std::uint64_t from = line_number(first);
        return JsonObject()
            .boolean("ok", true)
            .number("first", static_cast<std::int64_t>(from))
            .number("line_count", static_cast<std::int64_t>(trace.line_count()))
            .texts("lines", trace.lines(from, line_number(count)))
            .finish();
    });
}

// Calculate on the page's table, as calculateRows, keeping the trace here.
std::string open_trace_rows(const emscripten::val& rows, const std::string& language_name) {
    return guarded([&] {
        shown() = {};
        const Language language = language_of(language_name);
        CollectResult collected = collect_jobs(fields_of(rows));
        if (collected.warning) return collect_fault_answer(collected, language);
        return calculation(std::move(collected.jobs), language, false);
    });
}

// Calculate on a table given as text, as calculate, keeping the trace here.
std::string open_trace(const std::string& text, const std::string& language_name, const std::string& name) {
    return guarded([&] {
        shown() = {};
        const Language language = language_of(language_name);
        TableInput input = read_table_input(text, language, name);
        if (input.fault) return fault_answer(*input.fault);
        return calculation(std::move(input.jobs), language, false);
    });
}

}  // namespace

std::string calculation(std::vector<Job> jobs, Language language, bool all_lines) {
    JsonObject answer;
    answer.boolean("ok", true);
    answer.text("announcement", calculation_outcome(jobs, language));
    ShownTrace& trace = shown();
    trace = {};
    if (jobs.empty()) {
        trace.only_line = std::string(Texts{}(language, MessageKey::no_data));
    } else {
        const TraceLines& lines = trace.trace.emplace(jobs, language);
        const std::vector<std::int64_t> final_sequence = lines.final_sequence();
        const std::vector<std::int64_t> delayed_jobs = lines.delayed_jobs();
        answer.numbers("final_sequence", final_sequence).numbers("delayed_jobs", delayed_jobs);
        const TraceFormat format(language);
        std::vector<std::string> outcome(2);
        format.sequence(outcome[0], MessageKey::final_sequence, final_sequence);
        format.sequence(outcome[1], MessageKey::delayed_jobs, delayed_jobs);
        answer.texts("outcome", outcome);
        answer.number("trace_line_count", static_cast<std::int64_t>(lines.line_count()));
        if (std::optional<std::string> note =
                trace_too_long_note(lines.line_count(), language, ExtraKey::page_trace_too_long)) {
            answer.text("note", *note);
            trace.only_line = std::move(*note);
        }
    }
    answer.number("line_count", static_cast<std::int64_t>(trace.line_count()));
    if (all_lines) answer.texts("lines", trace.lines(0, trace.line_count()));
    return answer.finish();
}

}  // namespace hodgson::web

EMSCRIPTEN_BINDINGS(hodgson_trace) {
    emscripten::function("openTrace", &hodgson::web::open_trace);
    emscripten::function("openTraceRows", &hodgson::web::open_trace_rows);
    emscripten::function("traceLines", &hodgson::web::trace_lines);
}
