// SPDX-License-Identifier: GPL-3.0-or-later

// The job table with thousands of rows: opening and pasting tables of 2,000,
// 10,000 and 100,000 rows, and every table command with 10,000 rows, each
// timed until its result is on screen; Calculate with and without the chart
// window open; and (--table-memory) what a row costs.

#include "bench_window.h"

#include "hodgson/ui/chart_window.h"
#include "hodgson/ui/check_window.h"

#include <QClipboard>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <cstdio>
#include <string>

namespace {

using namespace hodgson::bench;

constexpr std::size_t table_rows = 10'000;

std::string table_text(std::size_t rows) {
    std::string text = "j,tj,dj\n";
    for (std::size_t i = 1; i <= rows; ++i) {
        text += std::to_string(i) + ",3," + std::to_string(3 * i) + '\n';
    }
    return text;
}

QString table_file(std::size_t rows) {
    const QString path = QDir::temp().filePath(QString("hodgson-table-bench-%1.csv").arg(rows));
    if (!QFile::exists(path)) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray::fromStdString(table_text(rows)));
    }
    return path;
}

// The table of `table_rows` rows, all on time, as the commands below find it.
Window& table_window() {
    Window& w = window_with_rows(table_rows);
    if (w.app->job_rows.size() != table_rows) w.fill(Table::on_time, table_rows);
    return w;
}

// The longest turn of the event loop in the 300 ms after a command.
double longest_turn_after(Window&) {
    double longest = 0;
    const auto until = Clock::now() + std::chrono::milliseconds(300);
    while (Clock::now() < until) {
        const auto turn = Clock::now();
        Window::settle();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - turn).count());
    }
    return longest;
}

// Open and paste. Argument: rows.

void BM_Table_Open(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    const QString path = table_file(rows);
    Window& w = window_with_rows(rows);
    double stall = 0;
    for (auto _ : state) {
        state.SetIterationTime(w.shown_seconds([&] { w.app->open_table_file(path); }));
        if (w.app->job_rows.size() != rows) state.SkipWithError("the table was not opened");
        stall = std::max(stall, longest_turn_after(w));
    }
    state.counters["stall_ms"] = stall;
    state.counters["peak_MiB"] = mib(peak_kib());
}

void BM_Table_Paste(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    Window& w = window_with_rows(rows);
    QGuiApplication::clipboard()->setText(QString::fromStdString(table_text(rows)));
    double stall = 0;
    for (auto _ : state) {
        w.app->replace_table({});
        Window::settle();
        state.SetIterationTime(w.shown_seconds([&] { w.app->paste_rows(); }));
        if (w.app->job_rows.size() != rows) state.SkipWithError("the rows were not pasted");
        stall = std::max(stall, longest_turn_after(w));
    }
    state.counters["stall_ms"] = stall;
}

// Table commands with 10,000 rows.

void BM_Table_AddRow(benchmark::State& state) {
    Window& w = table_window();
    for (auto _ : state) {
        state.SetIterationTime(w.shown_seconds([&] { w.app->add_row(); }));
        state.PauseTiming();
        const hodgson::ui::JobRow row = w.app->row_widgets(w.app->job_rows.size() - 1);
        w.app->remove_row(row.row_frame, row.j_entry, row.tj_entry, row.dj_entry);
        Window::settle();
        state.ResumeTiming();
    }
}

// Argument: which row, 0 first, 1 middle, 2 last. Undo puts it back.
void BM_Table_Remove(benchmark::State& state) {
    Window& w = table_window();
    const std::size_t at[] = {0, table_rows / 2, table_rows - 1};
    const std::size_t row_index = at[state.range(0)];
    for (auto _ : state) {
        const hodgson::ui::JobRow row = w.app->row_widgets(row_index);
        Window::settle();
        state.SetIterationTime(
            w.shown_seconds([&] { w.app->remove_row(row.row_frame, row.j_entry, row.tj_entry, row.dj_entry); }));
        w.app->undo_table();
        Window::settle();
    }
}

void BM_Table_Undo(benchmark::State& state) {
    Window& w = table_window();
    for (auto _ : state) {
        const hodgson::ui::JobRow row = w.app->row_widgets(table_rows / 2);
        w.app->remove_row(row.row_frame, row.j_entry, row.tj_entry, row.dj_entry);
        Window::settle();
        state.SetIterationTime(w.shown_seconds([&] { w.app->undo_table(); }));
    }
}

void BM_Table_ClearAll(benchmark::State& state) {
    Window& w = table_window();
    for (auto _ : state) {
        state.SetIterationTime(w.shown_seconds([&] { w.app->clear_all(); }));
        w.app->undo_table();
        Window::settle();
    }
}

void BM_Table_SwitchLanguage(benchmark::State& state) {
    Window& w = table_window();
    bool persian = w.app->language == hodgson::Language::persian;
    for (auto _ : state) {
        persian = !persian;
        state.SetIterationTime(w.shown_seconds([&] { w.app->change_language(persian ? "Persian" : "English"); }));
    }
    w.set_language(false);
}

// One notch of the wheel over the table, down and back up.
void BM_Table_Wheel(benchmark::State& state) {
    Window& w = table_window();
    QScrollArea* canvas = w.app->scrollable_frame->canvas;
    QScrollBar* bar = canvas->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(canvas, &enter);
    int delta = -120;
    for (auto _ : state) {
        delta = -delta;
        QWheelEvent wheel(QPointF(5, 5), canvas->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        state.SetIterationTime(w.shown_seconds([&] { QCoreApplication::sendEvent(canvas, &wheel); }));
    }
}

// Page Down and Page Up in a field, a screen of rows at a time.
void BM_Table_PageDown(benchmark::State& state) {
    Window& w = table_window();
    w.app->row_widgets(table_rows / 2).tj_entry->setFocus();
    Window::settle();
    bool down = false;
    for (auto _ : state) {
        down = !down;
        QWidget* field = QApplication::focusWidget();
        QKeyEvent press(QEvent::KeyPress, down ? Qt::Key_PageDown : Qt::Key_PageUp, Qt::NoModifier);
        state.SetIterationTime(w.shown_seconds([&] { QCoreApplication::sendEvent(field, &press); }));
    }
}

// A digit typed into a field in the middle of the table, then taken back
// with Ctrl+Z (the field's own typing).
void BM_Table_Type(benchmark::State& state) {
    Window& w = table_window();
    QLineEdit* field = w.app->row_widgets(table_rows / 2).tj_entry;
    field->setFocus();
    field->end(false);
    Window::settle();
    bool typing = false;
    for (auto _ : state) {
        typing = !typing;
        QKeyEvent press(QEvent::KeyPress, typing ? Qt::Key_7 : Qt::Key_Z,
                        typing ? Qt::NoModifier : Qt::ControlModifier, typing ? QString("7") : QString());
        state.SetIterationTime(w.shown_seconds([&] { QCoreApplication::sendEvent(field, &press); }));
    }
}

// Calculate with 10,000 jobs, with the chart window closed (chart:0) or open
// (chart:1); worst_case:1 gives a trace too long for the area, so only the
// chart and the note are made.
void BM_Table_Calculate(benchmark::State& state) {
    const bool worst_case = state.range(0) != 0;
    const bool chart = state.range(1) != 0;
    Window& w = window_with_rows(table_rows + 1);
    w.fill(worst_case ? Table::worst_case : Table::on_time, table_rows);
    if (chart) w.app->show_chart();
    if (!chart && w.app->chart_window != nullptr) w.app->chart_window->close();
    Window::settle();
    for (auto _ : state) {
        state.SetIterationTime(w.shown_seconds([&] { w.app->calculate_schedule(); }));
        w.until_complete();
    }
}

// Check an Answer on 100,000 jobs, from the button to the verdict on screen.
// Argument: worst_case, where half the jobs are late and the verdict names
// tens of thousands of jobs that could join the answer "1".
void BM_Table_CheckAnswer(benchmark::State& state) {
    constexpr std::size_t rows = 100'000;
    Window& w = window_with_rows(rows);
    w.fill(state.range(0) != 0 ? Table::worst_case : Table::on_time, rows);
    w.app->check_an_answer();
    hodgson::ui::CheckWindow* check = w.app->check_window;
    check->answer_field->setText("1");
    Window::settle();
    for (auto _ : state) {
        const auto start = Clock::now();
        check->check_button->click();
        Window::settle();
        check->repaint();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    check->close();
}

BENCHMARK(BM_Table_Open)->ArgName("rows")->Arg(2'000)->Arg(10'000)->Arg(100'000)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Table_Paste)->ArgName("rows")->Arg(2'000)->Arg(10'000)->Arg(100'000)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
#define TABLE_BENCHMARK(name) \
    BENCHMARK(name)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true)
TABLE_BENCHMARK(BM_Table_AddRow);
TABLE_BENCHMARK(BM_Table_Remove)->ArgName("at")->DenseRange(0, 2);
TABLE_BENCHMARK(BM_Table_Undo);
TABLE_BENCHMARK(BM_Table_ClearAll);
TABLE_BENCHMARK(BM_Table_SwitchLanguage);
TABLE_BENCHMARK(BM_Table_Wheel);
TABLE_BENCHMARK(BM_Table_PageDown);
TABLE_BENCHMARK(BM_Table_Type);
BENCHMARK(BM_Table_CheckAnswer)->ArgName("worst_case")->DenseRange(0, 1)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Table_Calculate)->ArgNames({"worst_case", "chart"})->ArgsProduct({{0, 1}, {0, 1}})->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

namespace hodgson::bench {

// The memory a row costs beyond the rows on screen: the process's resident
// memory with an empty table, then with tables of 10,000 and 100,000 rows.
int report_table_memory(int argc, char** argv) {
    QApplication application(argc, argv);
    Window w;
    w.app->replace_table({});
    Window::settle();
    malloc_trim(0);
    const long empty = resident_kib();
    std::printf("%-34s %10s %14s\n", "table", "now MiB", "bytes a row");
    std::printf("%-34s %10.1f %14s\n", "empty", mib(empty), "-");
    for (const std::size_t rows : {std::size_t{10'000}, std::size_t{100'000}}) {
        w.app->open_table_file(table_file(rows));
        Window::settle();
        malloc_trim(0);
        const long now = resident_kib();
        std::printf("%-34s %10.1f %14.0f\n", (std::to_string(rows) + " rows opened").c_str(), mib(now),
                    static_cast<double>(now - empty) * 1024.0 / static_cast<double>(rows));
    }
    return 0;
}

}  // namespace hodgson::bench
