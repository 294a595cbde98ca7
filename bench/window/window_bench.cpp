// SPDX-License-Identifier: GPL-3.0-or-later

// How quickly the window answers with a 500-row table, and how long it takes
// to come up. Runs headless (QT_QPA_PLATFORM=offscreen is set unless a
// platform is already chosen).
//
//   hodgson-window-bench                 Google Benchmark timings
//   hodgson-window-bench --until-shown   starts the real application and quits
//                                        once its window is shown (time it as
//                                        a whole process)
//   hodgson-window-bench --memory        peak memory after start-up and after
//                                        calculating the 500-job table

#include "../worst_case.h"

#include "hodgson/ui/application.h"
#include "hodgson/ui/dialogs.h"
#include "hodgson/ui/job_scheduler_app.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t table_rows = 500;

class SilentDialogs final : public hodgson::ui::Dialogs {
public:
    void show_warning(QWidget*, const QString&, const QString&) override {}
    void show_information(QWidget*, const QString&, const QString&) override {}
    std::optional<QString> ask_save_path(QWidget*, const hodgson::ui::SaveFileRequest&) override { return {}; }
    std::optional<QString> ask_open_path(QWidget*, const hodgson::ui::OpenFileRequest&) override { return {}; }
};

struct Window {
    std::unique_ptr<QMainWindow> root = std::make_unique<QMainWindow>();
    hodgson::ui::JobSchedulerApp* app =
        new hodgson::ui::JobSchedulerApp(root.get(), std::make_unique<SilentDialogs>());

    Window() {
        root->show();
        settle();
    }
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    void fill(const std::vector<hodgson::Job>& jobs) {
        std::vector<hodgson::JobFields> rows;
        for (const hodgson::Job& job : jobs) {
            rows.push_back({std::to_string(job.j), std::to_string(job.tj), std::to_string(job.dj)});
        }
        app->replace_table(rows);
        settle();
    }
    void remove(std::size_t i) {
        const auto row = app->job_rows[i];
        app->remove_row(row.row_frame, row.j_entry, row.tj_entry, row.dj_entry);
    }
};

// Every job on time: one pass, 500 processing lines.
std::vector<hodgson::Job> on_time_jobs() {
    std::vector<hodgson::Job> jobs;
    for (std::size_t i = 0; i < table_rows; ++i) {
        jobs.push_back({static_cast<std::int64_t>(i + 1), 3, static_cast<std::int64_t>(3 * (i + 1))});
    }
    return jobs;
}

void BM_AddRow(benchmark::State& state) {
    Window w;
    w.fill(on_time_jobs());
    for (auto _ : state) {
        w.app->add_row();
        Window::settle();
        state.PauseTiming();
        w.remove(w.app->job_rows.size() - 1);
        Window::settle();
        state.ResumeTiming();
    }
}

void BM_RemoveRow(benchmark::State& state) {
    Window w;
    w.fill(on_time_jobs());
    w.app->add_row();
    for (auto _ : state) {
        w.remove(table_rows / 2);
        Window::settle();
        state.PauseTiming();
        w.app->add_row();
        Window::settle();
        state.ResumeTiming();
    }
}

void BM_SwitchLanguage(benchmark::State& state) {
    Window w;
    w.fill(on_time_jobs());
    w.app->calculate_schedule();
    bool persian = false;
    for (auto _ : state) {
        persian = !persian;
        w.app->change_language(persian ? "Persian" : "English");
        Window::settle();
    }
}

void BM_Calculate(benchmark::State& state) {
    Window w;
    const bool worst_case = state.range(0) != 0;
    w.fill(worst_case ? hodgson::bench::worst_case_jobs(table_rows, hodgson::bench::Numbers::small) : on_time_jobs());
    if (state.range(1) != 0) w.app->change_language("Persian");
    for (auto _ : state) {
        w.app->calculate_schedule();
        Window::settle();
    }
    state.counters["lines"] = static_cast<double>(w.app->results->document()->blockCount());
}

void BM_OpenWindow(benchmark::State& state) {
    for (auto _ : state) {
        Window w;
    }
}

BENCHMARK(BM_AddRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchLanguage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Calculate)->ArgNames({"worst_case", "persian"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);

long peak_kib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

int report_memory(int argc, char** argv) {
    QApplication application(argc, argv);
    Window w;
    std::cout << "peak after start-up: " << peak_kib() << " KiB\n";
    w.fill(on_time_jobs());
    w.app->calculate_schedule();
    Window::settle();
    std::cout << "peak after calculating 500 on-time jobs: " << peak_kib() << " KiB\n";
    w.fill(hodgson::bench::worst_case_jobs(table_rows, hodgson::bench::Numbers::small));
    w.app->calculate_schedule();
    Window::settle();
    std::cout << "peak after calculating the 500-job worst case (" << w.app->results->document()->blockCount()
              << " lines): " << peak_kib() << " KiB\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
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
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
