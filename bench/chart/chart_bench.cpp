// SPDX-License-Identifier: GPL-3.0-or-later

// How long the schedule chart of 2,000 jobs takes: working out the two
// schedules, laying them out, painting the layout into an image as the window
// does, and writing the companion's SVG. Runs headless
// (QT_QPA_PLATFORM=offscreen unless a platform is already chosen).
//
//   hodgson-chart-bench [Google Benchmark flags]
//
// Two tables: the worst case of the trace benchmarks (half the jobs dropped,
// all with one due date, times past 64 bits) and a mixed table of short and
// long jobs whose due dates are all different, so that every bar has its own
// due-date mark and late and on-time bars alternate.

#include "../worst_case.h"

#include "hodgson/chart/layout.h"
#include "hodgson/chart/schedule.h"
#include "hodgson/chart/svg.h"
#include "hodgson/ui/chart_painter.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <vector>

namespace {

constexpr std::size_t job_count = 2000;
constexpr double chart_width = 1200;
constexpr double chart_height = 500;

std::vector<hodgson::Job> mixed_jobs(std::size_t n) {
    std::vector<hodgson::Job> jobs;
    std::int64_t horizon = 0;
    for (std::size_t i = 0; i < n; ++i) horizon += 1 + static_cast<std::int64_t>((i * 37) % 50);
    for (std::size_t i = 0; i < n; ++i) {
        const auto tj = 1 + static_cast<std::int64_t>((i * 37) % 50);
        jobs.push_back({static_cast<std::int64_t>(i + 1), tj, tj + static_cast<std::int64_t>(i) * horizon / static_cast<std::int64_t>(n) / 2});
    }
    return jobs;
}

std::vector<hodgson::Job> table(benchmark::State& state) {
    return state.range(0) != 0 ? hodgson::bench::worst_case_jobs(job_count, hodgson::bench::Numbers::wide)
                               : mixed_jobs(job_count);
}

void BM_ChartSchedule(benchmark::State& state) {
    const auto jobs = table(state);
    for (auto _ : state) {
        hodgson::chart::Schedule schedule(jobs);
        benchmark::DoNotOptimize(schedule.late_count(hodgson::chart::Lane::edd_order));
    }
}

void BM_ChartLayout(benchmark::State& state) {
    const hodgson::chart::Schedule schedule(table(state));
    const hodgson::ui::ChartFonts fonts(QStringLiteral("Arial"));
    const hodgson::ui::QtTextMeasure measure(fonts);
    for (auto _ : state) {
        auto layout = hodgson::chart::lay_out_chart(schedule, hodgson::Language::english, chart_width, chart_height, measure);
        benchmark::DoNotOptimize(layout.lanes.data());
    }
}

// Painting only, into an image of the chart's size times the pixel ratio
// (2 for saved PNG files).
void BM_ChartPaint(benchmark::State& state) {
    const hodgson::chart::Schedule schedule(table(state));
    const hodgson::ui::ChartFonts fonts(QStringLiteral("Arial"));
    const hodgson::ui::QtTextMeasure measure(fonts);
    const auto layout = hodgson::chart::lay_out_chart(schedule, hodgson::Language::english, chart_width, chart_height, measure);
    const auto ratio = static_cast<int>(state.range(1));
    QImage image(static_cast<int>(chart_width) * ratio, static_cast<int>(chart_height) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        QPainter painter(&image);
        hodgson::ui::paint_chart(painter, layout, fonts);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// What the window does when a calculation arrives: lay out and paint.
void BM_ChartLayoutAndPaint(benchmark::State& state) {
    const hodgson::chart::Schedule schedule(table(state));
    const hodgson::ui::ChartFonts fonts(QStringLiteral("Arial"));
    const hodgson::ui::QtTextMeasure measure(fonts);
    QImage image(static_cast<int>(chart_width), static_cast<int>(chart_height), QImage::Format_RGB32);
    for (auto _ : state) {
        const auto layout = hodgson::chart::lay_out_chart(schedule, hodgson::Language::english, chart_width, chart_height, measure);
        QPainter painter(&image);
        hodgson::ui::paint_chart(painter, layout, fonts);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_ChartSvg(benchmark::State& state) {
    const hodgson::chart::Schedule schedule(table(state));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string svg = hodgson::chart::chart_svg(schedule, hodgson::Language::english);
        bytes = svg.size();
        benchmark::DoNotOptimize(svg.data());
    }
    state.counters["svg_kB"] = static_cast<double>(bytes) / 1e3;
}

BENCHMARK(BM_ChartSchedule)->ArgName("worst_case")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartLayout)->ArgName("worst_case")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartPaint)->ArgNames({"worst_case", "pixel_ratio"})->Args({0, 1})->Args({1, 1})->Args({0, 2})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartLayoutAndPaint)->ArgName("worst_case")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartSvg)->ArgName("worst_case")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
