// SPDX-License-Identifier: GPL-3.0-or-later

// Benchmarks of the scheduling core: the trace of the worst-case table (see
// worst_case.h) and visual_form on a megabyte of Persian text.
//
//   hodgson-bench [Google Benchmark flags]
//   hodgson-bench --worst-case-table N [--small-numbers]   prints the table as CSV

#include "worst_case.h"

#include "hodgson/scheduler.h"
#include "hodgson/visual_form.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

using hodgson::bench::Numbers;

// The scheduler benchmark: the whole calculation (sort, initial sequence,
// passes, final lines) with a sink that only counts, so that what is measured
// is producing the trace, not storing it.
void BM_TraceWorstCase(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const Numbers numbers = state.range(1) != 0 ? Numbers::wide : Numbers::small;
    const std::vector<hodgson::Job> table = hodgson::bench::worst_case_jobs(n, numbers);

    std::uint64_t lines = 0;
    std::uint64_t bytes = 0;
    const hodgson::TraceSink sink = [&](std::string_view line) {
        ++lines;
        bytes += line.size() + 1;  // as written, with its line end
    };

    for (auto _ : state) {
        std::vector<hodgson::Job> jobs = table;  // trace_schedule sorts in place
        lines = 0;
        bytes = 0;
        hodgson::trace_schedule(jobs, hodgson::Language::english, sink);
        benchmark::DoNotOptimize(bytes);
    }

    if (lines != hodgson::bench::worst_case_trace_lines(n)) {
        state.SkipWithError("the trace does not have the expected number of lines");
        return;
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["trace_MB"] = static_cast<double>(bytes) / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_TraceWorstCase)
    ->ArgNames({"jobs", "wide"})
    ->Args({1000, 1})
    ->Args({2000, 1})
    ->Args({2000, 0})
    ->Unit(benchmark::kMillisecond);

// A megabyte of Persian text: Persian trace lines (letters, digits, Latin
// symbols and punctuation, as the text export converts them) up to 1 MiB.
enum class PersianText {
    trace_lines,     // as a trace has them: most lines differ only in numbers
    one_paragraph,   // line breaks become spaces: one paragraph of a megabyte
    distinct_lines,  // each line starts with its number spelled in letters,
                     // so that no two lines are converted alike
};

std::string persian_text(PersianText kind) {
    constexpr std::size_t size = std::size_t{1} << 20;
    std::vector<hodgson::Job> jobs = hodgson::bench::worst_case_jobs(200, Numbers::small);
    const std::vector<std::string> history = hodgson::build_history(jobs, hodgson::Language::persian);
    // Ten Persian letters, two bytes each in UTF-8.
    constexpr std::string_view letters = "\u0627\u0628\u067E\u062A\u062B\u062C\u0686\u062D\u062E\u062F";
    std::string text;
    text.reserve(size);
    for (std::size_t n = 0;; ++n) {
        std::string line;
        if (kind == PersianText::distinct_lines) {
            for (const char digit : std::to_string(n)) line += letters.substr(2 * static_cast<std::size_t>(digit - '0'), 2);
            line += ' ';
        }
        line += history[n % history.size()];
        if (text.size() + line.size() + 1 > size) break;
        text += line;
        text += kind == PersianText::one_paragraph ? ' ' : '\n';
    }
    return text;
}

void BM_VisualForm(benchmark::State& state) {
    const std::string text = persian_text(static_cast<PersianText>(state.range(0)));
    for (auto _ : state) {
        std::string visual = hodgson::visual_form(text);
        benchmark::DoNotOptimize(visual.data());
        benchmark::ClobberMemory();
    }
    state.counters["text_MB"] = static_cast<double>(text.size()) / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_VisualForm)->ArgName("text")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

int write_table(int argc, char** argv) {
    std::size_t n = 0;
    const std::string_view count = argc > 2 ? argv[2] : "";
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), n);
    bool small = false;
    if (argc == 4 && std::string_view(argv[3]) == "--small-numbers") small = true;
    if (error != std::errc{} || end != count.data() + count.size() || n == 0 || argc > 4 ||
        (argc == 4 && !small)) {
        std::fputs("usage: hodgson-bench --worst-case-table N [--small-numbers]\n", stderr);
        return 2;
    }
    for (const hodgson::Job& job : hodgson::bench::worst_case_jobs(n, small ? Numbers::small : Numbers::wide)) {
        std::printf("%lld,%lld,%lld\n", static_cast<long long>(job.j), static_cast<long long>(job.tj),
                    static_cast<long long>(job.dj));
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--worst-case-table") return write_table(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
