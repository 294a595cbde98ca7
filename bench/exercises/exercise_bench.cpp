// SPDX-License-Identifier: GPL-3.0-or-later

// Benchmarks of generated exercises: drawing tables (with and without a
// number of late jobs to meet), checking an answer, writing the two sheets
// of a ten-job exercise, as hodgson-trace --sheets does for each exercise of
// a class, and Save Exercise Sheets on a table whose key is too long.
//
//   hodgson-exercise-bench [Google Benchmark flags]
//
// The sheets are written into a scratch folder under the system's temporary
// folder; in Persian the font Vazir.ttf is used when the working directory
// holds it, as for the companion.

#include "hodgson/exercises/answer_check.h"
#include "hodgson/exercises/exercise.h"
#include "hodgson/export/exercise_sheets.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

using hodgson::exercises::ExerciseParameters;

ExerciseParameters parameters(std::int64_t jobs, std::optional<std::int64_t> late) {
    ExerciseParameters p;
    p.jobs = jobs;
    p.tightness = 60;
    p.range = 40;
    p.late_jobs = late;
    return p;
}

// Exercise after exercise of one seed, as a set of sheets draws them.
void BM_Generate(benchmark::State& state) {
    ExerciseParameters p = parameters(state.range(0), state.range(1) < 0 ? std::nullopt
                                                                          : std::optional(state.range(1)));
    std::uint64_t draws = 0;
    for (auto _ : state) {
        ++p.number;
        const auto result = hodgson::exercises::generate_exercise(p);
        if (!result.ok()) state.SkipWithError("no table");
        draws += result.draws;
        benchmark::DoNotOptimize(result.jobs.data());
    }
    state.counters["draws"] = benchmark::Counter(static_cast<double>(draws), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Generate)->ArgNames({"jobs", "late"})->Args({10, -1})->Args({10, 3})->Args({1000, -1})->Args({100, 25});

// The verdict on an answer that leaves more jobs late than needed, with the
// jobs that could join it: the dearest verdict.
void BM_CheckAnswer(benchmark::State& state) {
    const auto result = hodgson::exercises::generate_exercise(parameters(state.range(0), std::nullopt));
    std::string answer;
    for (std::size_t k = 0; k < result.jobs.size() / 4; ++k) answer += std::to_string(k + 1) + " ";
    const auto typed = hodgson::exercises::read_answer(answer);
    for (auto _ : state) {
        const auto check = hodgson::exercises::check_answer(result.jobs, typed);
        benchmark::DoNotOptimize(check.verdict);
    }
}
BENCHMARK(BM_CheckAnswer)->ArgName("jobs")->Arg(10)->Arg(1000);

// The worksheet and the answer key of one ten-job exercise.
void BM_Sheets(benchmark::State& state) {
    const auto language = state.range(0) != 0 ? hodgson::Language::persian : hodgson::Language::english;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("hodgson-exercise-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    ExerciseParameters p = parameters(10, std::nullopt);
    for (auto _ : state) {
        ++p.number;
        hodgson::ExerciseSheet sheet;
        sheet.jobs = hodgson::exercises::generate_exercise(p).jobs;
        sheet.code = hodgson::exercises::exercise_code(p);
        if (!hodgson::save_worksheet(sheet, language, folder / "worksheet.pdf") ||
            !hodgson::save_answer_key(sheet, language, folder / "key.pdf")) {
            state.SkipWithError("cannot save the sheets");
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Sheets)->ArgName("persian")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Save Exercise Sheets on a table whose answer key passes the result PDF's
// page limit: 1,000 to 4,000 jobs of time 1 all due at half their number,
// as the window runs it: the key refused from the table, or else both sheets
// made.
void BM_LongTraceSheets(benchmark::State& state) {
    std::vector<hodgson::Job> table;
    for (std::int64_t j = 1; j <= state.range(0); ++j) table.push_back({j, 1, state.range(0) / 2});
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("hodgson-exercise-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (auto _ : state) {
        if (hodgson::answer_key_refused(table)) continue;
        const hodgson::ExerciseSheet sheet = hodgson::exercise_sheet(table, "long", hodgson::Language::english);
        benchmark::DoNotOptimize(hodgson::save_worksheet(sheet, hodgson::Language::english, folder / "w.pdf").ok());
        benchmark::DoNotOptimize(hodgson::save_answer_key(sheet, hodgson::Language::english, folder / "k.pdf").ok());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LongTraceSheets)->ArgName("jobs")->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
