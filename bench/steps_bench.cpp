// SPDX-License-Identifier: GPL-3.0-or-later

// Benchmarks of the step-by-step model on the worst-case tables (worst_case.h,
// the longest trace: 2,000 jobs give about a million steps): building it,
// the state, the pass strip and the sentence of one step, and the dynamic
// program that checks the number of late jobs.
//
//   hodgson-steps-bench [Google Benchmark flags]

#include "worst_case.h"

#include "hodgson/chart/layout.h"
#include "hodgson/steps/fewest_late.h"
#include "hodgson/steps/optimality.h"
#include "hodgson/steps/pass_strip.h"
#include "hodgson/steps/step_model.h"
#include "hodgson/steps/step_picture.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using hodgson::bench::Numbers;

// Heap bytes in use, to see what the model keeps.
std::size_t heap_in_use() { return mallinfo2().uordblks; }

// Opening the window on a table: the passes run once, the records kept.
// `model_KiB` is the heap the model holds; `steps` the trace lines it stands for.
void BM_StepModelBuild(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::vector<hodgson::Job> table =
        hodgson::bench::worst_case_jobs(n, state.range(1) != 0 ? Numbers::wide : Numbers::small);
    std::size_t steps = 0;
    for (auto _ : state) {
        const hodgson::steps::StepModel model(table);
        steps = model.step_count();
        benchmark::DoNotOptimize(steps);
    }
    if (steps != hodgson::bench::worst_case_trace_lines(n)) {
        state.SkipWithError("the model does not have a step for every trace line");
        return;
    }
    const std::size_t before = heap_in_use();
    const hodgson::steps::StepModel kept(table);
    state.counters["model_KiB"] = static_cast<double>(heap_in_use() - before) / 1024;
    state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_StepModelBuild)
    ->ArgNames({"jobs", "wide"})
    ->Args({500, 1})
    ->Args({2000, 1})
    ->Args({2000, 0})
    ->Unit(benchmark::kMillisecond);

// The step a benchmark looks at: 0 the middle one, 1 the last processing
// step before the final sequence, 2 the delayed jobs (a jump to the end).
std::size_t chosen_step(const hodgson::steps::StepModel& model, std::int64_t where) {
    switch (where) {
    case 0: return model.step_count() / 2;
    case 1: return model.step_count() - 3;
    default: return model.step_count() - 1;
    }
}

void BM_StepState(benchmark::State& state) {
    const hodgson::steps::StepModel model(
        hodgson::bench::worst_case_jobs(static_cast<std::size_t>(state.range(0)), Numbers::wide));
    const std::size_t step = chosen_step(model, state.range(1));
    for (auto _ : state) {
        const hodgson::steps::StepState shown = model.state(step);
        benchmark::DoNotOptimize(shown.row.data());
    }
    state.counters["step"] = static_cast<double>(step);
}
BENCHMARK(BM_StepState)
    ->ArgNames({"jobs", "at"})
    ->ArgsProduct({{500, 2000}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);

// Every character as wide as a digit, roughly as a window's font would be.
class RoughMeasure final : public hodgson::chart::TextMeasure {
public:
    double width(std::string_view utf8, hodgson::chart::TextRole) const override {
        return 7.0 * static_cast<double>(utf8.size());
    }
};

// What the window does for one step apart from painting: the state, the
// pass as bars, the strip's layout and the sentence.
void BM_StepShown(benchmark::State& state) {
    const hodgson::steps::StepModel model(
        hodgson::bench::worst_case_jobs(static_cast<std::size_t>(state.range(0)), Numbers::wide));
    const std::size_t step = chosen_step(model, state.range(1));
    const hodgson::CompletionTime end = hodgson::steps::strip_end(model);
    const RoughMeasure measure;
    for (auto _ : state) {
        const hodgson::steps::StepState shown = model.state(step);
        const auto bars = hodgson::steps::pass_bars(model, shown);
        const auto strip = hodgson::chart::lay_out_strip(bars, end, 1200, 120, measure);
        const std::string sentence = model.sentence(step, hodgson::Language::persian);
        benchmark::DoNotOptimize(strip.lane.bars.data());
        benchmark::DoNotOptimize(sentence.data());
    }
}
BENCHMARK(BM_StepShown)
    ->ArgNames({"jobs", "at"})
    ->ArgsProduct({{500, 2000}, {0, 2}})
    ->Unit(benchmark::kMicrosecond);

// The whole picture of a step as the canvas lays it out (nothing withheld in
// Step by Step): the state, the cards in view, the late jobs and the strip.
void BM_StepPicture(benchmark::State& state) {
    const hodgson::steps::StepModel model(
        hodgson::bench::worst_case_jobs(static_cast<std::size_t>(state.range(0)), Numbers::wide));
    const std::size_t step = chosen_step(model, state.range(1));
    const std::string sentence = model.sentence(step, hodgson::Language::english);
    const RoughMeasure measure;
    for (auto _ : state) {
        const auto picture = hodgson::steps::lay_out_step(model, model.state(step), sentence, hodgson::Language::english,
                                                          1200, 440, measure, hodgson::steps::Withheld{});
        benchmark::DoNotOptimize(picture.cards.data());
    }
}
BENCHMARK(BM_StepPicture)
    ->ArgNames({"jobs", "at"})
    ->ArgsProduct({{500, 2000}, {0, 2}})
    ->Unit(benchmark::kMicrosecond);

void BM_StepSentence(benchmark::State& state) {
    const hodgson::steps::StepModel model(
        hodgson::bench::worst_case_jobs(static_cast<std::size_t>(state.range(0)), Numbers::wide));
    const std::size_t step = chosen_step(model, state.range(1));
    const hodgson::Language language = state.range(2) != 0 ? hodgson::Language::persian : hodgson::Language::english;
    for (auto _ : state) {
        const std::string sentence = model.sentence(step, language);
        benchmark::DoNotOptimize(sentence.data());
    }
}
BENCHMARK(BM_StepSentence)
    ->ArgNames({"jobs", "at", "persian"})
    ->ArgsProduct({{500, 2000}, {0, 2}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// The argument's lines for the worst case: a line per drop, each naming the
// jobs up to the late one.
void BM_ArgumentLines(benchmark::State& state) {
    const hodgson::steps::StepModel model(
        hodgson::bench::worst_case_jobs(static_cast<std::size_t>(state.range(0)), Numbers::wide));
    const hodgson::steps::OptimalityArgument argument = hodgson::steps::optimality_argument(model);
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const std::string& line : hodgson::steps::argument_lines(argument, model.edd_jobs(), hodgson::Language::english)) {
            bytes += line.size() + 1;
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["text_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_ArgumentLines)->ArgName("jobs")->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// The dynamic program, O(n^2). `table` 0: the worst-case table (half the jobs
// can be on time); 1: every job on time (due dates n, processing times 1),
// where every count up to n is kept and the work is largest.
std::vector<hodgson::Job> dynamic_program_table(std::size_t n, std::int64_t kind) {
    if (kind == 0) return hodgson::bench::worst_case_jobs(n, Numbers::wide);
    std::vector<hodgson::Job> jobs;
    jobs.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        jobs.push_back({static_cast<std::int64_t>(i + 1), 1, static_cast<std::int64_t>(n)});
    }
    return jobs;
}

void BM_FewestLate(benchmark::State& state) {
    const std::vector<hodgson::Job> jobs = dynamic_program_table(static_cast<std::size_t>(state.range(0)), state.range(1));
    std::size_t fewest = 0;
    for (auto _ : state) {
        fewest = hodgson::steps::fewest_late_jobs(jobs);
        benchmark::DoNotOptimize(fewest);
    }
    state.counters["fewest_late"] = static_cast<double>(fewest);
}
BENCHMARK(BM_FewestLate)
    ->ArgNames({"jobs", "all_on_time"})
    ->ArgsProduct({{2000, 10000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FewestLate)
    ->ArgNames({"jobs", "all_on_time"})
    ->ArgsProduct({{100000}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
