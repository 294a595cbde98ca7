// SPDX-License-Identifier: GPL-3.0-or-later

// How quickly the window answers, and how much memory it holds, with tables
// from typical to the longest trace the results area can be given. Runs
// headless (QT_QPA_PLATFORM=offscreen is set unless a platform is already
// chosen). bench/README.md says what every figure means.
//
//   hodgson-window-bench                 Google Benchmark timings (medians of
//                                        the repetitions are reported)
//   hodgson-window-bench --until-shown   starts the real application and quits
//                                        once its window is shown (time it as
//                                        a whole process)
//   hodgson-window-bench --memory        peak memory of one process going
//                                        through start-up, the 500-job and
//                                        then the 2,000-job worst case
//   hodgson-window-bench --table-memory  what a row of the job table costs
//                                        (table_bench.cpp has the table's
//                                        own timings)

#include "bench_window.h"

#include "hodgson/ui/appearance.h"
#include "hodgson/ui/application.h"
#include "hodgson/ui/dialogs.h"
#include "hodgson/ui/job_scheduler_app.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace hodgson::bench;

// ---------------------------------------------------------------------------
// Table commands (the results area is empty).

void BM_AddRow(benchmark::State& state) {
    Window& w = window_with_rows(500);
    w.fill(Table::on_time, 500);
    w.app->results->delete_all();
    for (auto _ : state) {
        w.app->add_row();
        Window::settle();
        state.PauseTiming();
        const auto row = w.app->row_widgets(w.app->job_rows.size() - 1);
        w.app->remove_row(row.row_frame, row.j_entry, row.tj_entry, row.dj_entry);
        Window::settle();
        state.ResumeTiming();
    }
}

void BM_RemoveRow(benchmark::State& state) {
    Window& w = window_with_rows(500);
    w.fill(Table::on_time, 500);
    w.app->add_row();
    for (auto _ : state) {
        const auto row = w.app->row_widgets(250);
        w.app->remove_row(row.row_frame, row.j_entry, row.tj_entry, row.dj_entry);
        Window::settle();
        state.PauseTiming();
        w.app->add_row();
        Window::settle();
        state.ResumeTiming();
    }
    const auto row = w.app->row_widgets(w.app->job_rows.size() - 1);
    w.app->remove_row(row.row_frame, row.j_entry, row.tj_entry, row.dj_entry);
    Window::settle();
}

void BM_OpenWindow(benchmark::State& state) {
    for (auto _ : state) {
        Window w;
    }
}

// ---------------------------------------------------------------------------
// The results area. Arguments: rows, worst_case (else every job on time),
// persian. Times run from the command's start until the results area has
// painted its first screen after it.

// Calculate, with the same trace already shown (as when the user presses
// Calculate again), until its first screen is shown. After the first run:
// `complete_ms`, until the area held the whole trace; `stall_ms`, the longest
// turn of the event loop from then on until 300 ms after that.
void BM_Calculate(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    const Table table = state.range(1) != 0 ? Table::worst_case : Table::on_time;
    const bool persian = state.range(2) != 0;
    Window& w = window_with_rows(rows);
    w.show_trace(table, rows, persian);
    restart_peak();
    std::optional<Window::Aftermath> aftermath;
    for (auto _ : state) {
        const auto start = Clock::now();
        state.SetIterationTime(w.shown_seconds([&] { w.app->calculate_schedule(); }));
        if (!aftermath) aftermath = w.watch_aftermath(start);
    }
    state.counters["complete_ms"] = aftermath->complete_ms;
    state.counters["stall_ms"] = aftermath->longest_turn_ms;
    finish(state, w);
}

// Clear All with the trace shown: the table's rows go too.
void BM_ClearAll(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    const Table table = state.range(1) != 0 ? Table::worst_case : Table::on_time;
    const bool persian = state.range(2) != 0;
    Window& w = window_with_rows(rows);
    long lines = 0;
    for (auto _ : state) {
        w.show_trace(table, rows, persian);
        lines = w.content_lines();
        state.SetIterationTime(w.shown_seconds([&] { w.app->clear_all(); }));
    }
    state.counters["lines"] = static_cast<double>(lines);
}

// The results area's own share of Clear All: its text goes, the table stays.
void BM_ClearResultsArea(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    const Table table = state.range(1) != 0 ? Table::worst_case : Table::on_time;
    const bool persian = state.range(2) != 0;
    Window& w = window_with_rows(rows);
    for (auto _ : state) {
        w.show_trace(table, rows, persian);
        state.SetIterationTime(w.shown_seconds([&] { w.app->results->delete_all(); }));
    }
}

// Switches to the other language and back, one switch a run, and leaves the
// window in the language it had.
void time_language_switches(benchmark::State& state, Window& w, bool persian) {
    bool now_persian = persian;
    for (auto _ : state) {
        now_persian = !now_persian;
        state.SetIterationTime(w.shown_seconds([&] { w.app->change_language(now_persian ? "Persian" : "English"); }));
    }
    w.set_language(persian);
    finish(state, w);
}

// A language switch with the trace shown; every run switches to the other
// language, so half the runs go each way.
void BM_SwitchLanguage(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    const Table table = state.range(1) != 0 ? Table::worst_case : Table::on_time;
    const bool persian = state.range(2) != 0;
    Window& w = window_with_rows(rows);
    w.show_trace(table, rows, persian);
    time_language_switches(state, w, persian);
}

// ---------------------------------------------------------------------------
// The 2,000-job worst case (about two million lines in the area), one
// command per run. Argument: persian.

constexpr std::size_t huge_rows = 2000;

Window& huge_window(bool persian) {
    Window& w = window_with_rows(huge_rows);
    const hodgson::Language wanted = persian ? hodgson::Language::persian : hodgson::Language::english;
    if (w.app->job_rows.size() != huge_rows || w.app->language != wanted || w.app->jobs.size() != huge_rows) {
        w.show_trace(Table::worst_case, huge_rows, persian);
    }
    w.until_complete();
    return w;
}

void BM_Huge_Calculate(benchmark::State& state) {
    Window& w = huge_window(state.range(0) != 0);
    restart_peak();
    std::optional<Window::Aftermath> aftermath;
    for (auto _ : state) {
        const auto start = Clock::now();
        state.SetIterationTime(w.shown_seconds([&] { w.app->calculate_schedule(); }));
        aftermath = w.watch_aftermath(start);
    }
    state.counters["complete_ms"] = aftermath->complete_ms;
    state.counters["stall_ms"] = aftermath->longest_turn_ms;
    finish(state, w);
}

// Moving the scroll bar: to the end, the middle, a quarter, the start, and so on.
void BM_Huge_Scroll(benchmark::State& state) {
    Window& w = huge_window(state.range(0) != 0);
    QScrollBar* bar = w.app->results->verticalScrollBar();
    const int stops[] = {bar->maximum(), bar->maximum() / 2, bar->maximum() / 4, 0};
    std::size_t next = 0;
    for (auto _ : state) {
        const int value = stops[next++ % std::size(stops)];
        state.SetIterationTime(w.shown_seconds([&] { bar->setValue(value); }));
    }
    finish(state, w);
}

// Page Down as the user presses it, from the middle of the trace.
void BM_Huge_PageDown(benchmark::State& state) {
    Window& w = huge_window(state.range(0) != 0);
    auto* area = w.app->results;
    area->setFocus();
    QTextCursor cursor(area->document()->findBlockByNumber(area->document()->blockCount() / 2));
    area->setTextCursor(cursor);
    Window::settle();
    for (auto _ : state) {
        state.SetIterationTime(w.shown_seconds([&] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
            QCoreApplication::sendEvent(area, &press);
        }));
    }
    finish(state, w);
}

// Typing one character in the middle of the trace, then a line break.
void BM_Huge_Type(benchmark::State& state) {
    Window& w = huge_window(state.range(0) != 0);
    auto* area = w.app->results;
    area->setFocus();
    QTextCursor cursor(area->document()->findBlockByNumber(area->document()->blockCount() / 2 + 1));
    cursor.movePosition(QTextCursor::EndOfBlock);
    area->setTextCursor(cursor);
    Window::settle();
    bool line_break = false;
    for (auto _ : state) {
        line_break = !line_break;
        state.SetIterationTime(w.shown_seconds([&] {
            QKeyEvent press(QEvent::KeyPress, line_break ? Qt::Key_Return : Qt::Key_X, Qt::NoModifier,
                            line_break ? QString("\r") : QString("x"));
            QCoreApplication::sendEvent(area, &press);
        }));
    }
    finish(state, w);
}

// Save Result: Text of the whole area, typed characters included.
void BM_Huge_SaveText(benchmark::State& state) {
    Window& w = huge_window(state.range(0) != 0);
    w.dialogs->save_path = QDir::temp().filePath("hodgson-window-bench.txt");
    restart_peak();
    long bytes = 0;
    for (auto _ : state) {
        const int confirmed = w.dialogs->confirmations;
        state.SetIterationTime(w.shown_seconds([&] { w.app->save_text(); }));
        if (w.dialogs->confirmations != confirmed + 1) state.SkipWithError("the save failed");
        bytes = static_cast<long>(QFile(w.dialogs->save_path).size());
        QFile::remove(w.dialogs->save_path);
    }
    w.dialogs->save_path.clear();
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
    finish(state, w);
}

// A language switch with the whole trace shown.
void BM_Huge_SwitchLanguage(benchmark::State& state) {
    const bool persian = state.range(0) != 0;
    Window& w = huge_window(persian);
    time_language_switches(state, w, persian);
}

// Clear All: the trace goes, and so do the 2,000 rows of the table.
void BM_Huge_ClearAll(benchmark::State& state) {
    const bool persian = state.range(0) != 0;
    for (auto _ : state) {
        Window& w = huge_window(persian);
        state.SetIterationTime(w.shown_seconds([&] { w.app->clear_all(); }));
    }
}

BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveRow)->Unit(benchmark::kMillisecond);

// Typical tables: 50 jobs, longest trace.
BENCHMARK(BM_Calculate)->ArgNames({"rows", "worst_case", "persian"})->ArgsProduct({{50}, {1}, {0, 1}})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ClearAll)->ArgNames({"rows", "worst_case", "persian"})->ArgsProduct({{50}, {1}, {0, 1}})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SwitchLanguage)->ArgNames({"rows", "worst_case", "persian"})->ArgsProduct({{50}, {1}, {0, 1}})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// 500 jobs, on time and worst case.
BENCHMARK(BM_Calculate)->ArgNames({"rows", "worst_case", "persian"})->ArgsProduct({{500}, {0, 1}, {0, 1}})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ClearAll)->ArgNames({"rows", "worst_case", "persian"})->ArgsProduct({{500}, {1}, {0, 1}})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ClearResultsArea)->ArgNames({"rows", "worst_case", "persian"})->ArgsProduct({{500}, {1}, {0, 1}})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SwitchLanguage)->ArgNames({"rows", "worst_case", "persian"})->ArgsProduct({{500}, {1}, {0, 1}})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5)->ReportAggregatesOnly(true);

// 2,000 jobs, worst case.
#define HUGE_BENCHMARK(name, iterations)                                                                      \
    BENCHMARK(name)->ArgName("persian")->DenseRange(0, 1)->UseManualTime()->Unit(benchmark::kMillisecond) \
        ->Iterations(iterations)->Repetitions(3)->ReportAggregatesOnly(true)
HUGE_BENCHMARK(BM_Huge_Calculate, 1);
HUGE_BENCHMARK(BM_Huge_Scroll, 4);
HUGE_BENCHMARK(BM_Huge_PageDown, 4);
HUGE_BENCHMARK(BM_Huge_Type, 4);
HUGE_BENCHMARK(BM_Huge_SaveText, 1);
HUGE_BENCHMARK(BM_Huge_SwitchLanguage, 2);
HUGE_BENCHMARK(BM_Huge_ClearAll, 1);

// ---------------------------------------------------------------------------
// --memory

int report_memory(int argc, char** argv) {
    QApplication application(argc, argv);
    hodgson::ui::apply_appearance(application);
    std::printf("%-58s %10s %10s\n", "after", "now MiB", "peak MiB");
    const auto report = [](const char* step) {
        std::printf("%-58s %10.1f %10.1f\n", step, mib(resident_kib()), mib(peak_kib()));
        std::fflush(stdout);
    };
    Window w;
    report("start-up");
    w.show_trace(Table::worst_case, 50, false);
    report("calculating the 50-job worst case, English");
    w.show_trace(Table::worst_case, 500, false);
    report("calculating the 500-job worst case, English");
    w.set_language(true);
    report("switching to Persian with it shown");
    w.app->calculate_schedule();
    w.until_complete();
    report("calculating the 500-job worst case, Persian");
    w.app->clear_all();
    Window::settle();
    report("Clear All");

    for (const bool persian : {false, true}) {
        w.show_trace(Table::worst_case, huge_rows, persian);
        report(persian ? "calculating the 2,000-job worst case, Persian" : "calculating the 2,000-job worst case, English");
        w.app->results->verticalScrollBar()->setValue(w.app->results->verticalScrollBar()->maximum() / 2);
        Window::settle();
        report("  scrolling to the middle");
        w.dialogs->save_path = QDir::temp().filePath("hodgson-window-bench.txt");
        w.app->save_text();
        QFile::remove(w.dialogs->save_path);
        report("  Save Result: Text");
    }
    w.app->clear_all();
    Window::settle();
    report("Clear All");
    return 0;
}

// The offscreen platform says this on every window that is shown.
void quiet_messages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains("propagateSizeHints")) return;
    std::cerr << qPrintable(qFormatLogMessage(type, context, message)) << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qInstallMessageHandler(quiet_messages);
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "--until-shown") {
        int qt_argc = 1;
        return hodgson::ui::run_application(qt_argc, argv, [](hodgson::ui::JobSchedulerApp&) {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        });
    }
    if (mode == "--memory") {
        int qt_argc = 1;
        return report_memory(qt_argc, argv);
    }
    if (mode == "--table-memory") {
        int qt_argc = 1;
        return hodgson::bench::report_table_memory(qt_argc, argv);
    }
    QApplication application(argc, argv);
    hodgson::ui::apply_appearance(application);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    windows.clear();
    return 0;
}
