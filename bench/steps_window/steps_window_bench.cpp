// SPDX-License-Identifier: GPL-3.0-or-later

// How quickly the Step by Step window answers on the worst-case tables
// (worst_case.h: 500 jobs give 63,253 steps, 2,000 jobs 1,003,003), and how
// much memory it holds. Runs headless (QT_QPA_PLATFORM=offscreen unless a
// platform is already chosen). The window is shown at 1,000 x 760 pixels;
// every timing that draws paints the canvas into an image, as the screen
// would be painted.
//
//   hodgson-steps-window-bench            Google Benchmark timings
//   hodgson-steps-window-bench --memory   peak memory of one process opening
//                                         the window on the 2,000-job worst
//                                         case and stepping through it

#include "../process_memory.h"
#include "../worst_case.h"

#include "hodgson/ui/appearance.h"
#include "hodgson/ui/dialogs.h"
#include "hodgson/ui/step_window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace {

using hodgson::bench::mib;
using hodgson::bench::Numbers;
using hodgson::ui::StepWindow;

// The canvas's widget: what a paint event of the window draws.
QWidget* canvas_of(StepWindow& window) { return window.findChild<QWidget*>("step_canvas"); }

void draw(StepWindow& window, QImage& image) {
    image.fill(Qt::black);
    canvas_of(window)->render(&image);
}

struct Open {
    std::unique_ptr<hodgson::ui::QtDialogs> dialogs = std::make_unique<hodgson::ui::QtDialogs>();
    std::unique_ptr<StepWindow> window;
    std::vector<hodgson::Job> jobs;
    QImage image;
};

// One window per table size, shown, living across the benchmarks.
std::map<std::size_t, Open> windows;

Open& window_for(std::size_t jobs) {
    Open& open = windows[jobs];
    if (!open.window) {
        open.window = std::make_unique<StepWindow>(nullptr, *open.dialogs);
        open.window->resize(1000, 760);
        open.window->show();
        QApplication::processEvents();
        open.jobs = hodgson::bench::worst_case_jobs(jobs, Numbers::wide);
        open.window->show_table(open.jobs);
        open.image = QImage(canvas_of(*open.window)->size(), QImage::Format_RGB32);
    }
    return open;
}

// A calculation arriving: the steps and the argument worked out, the first
// step drawn.
void BM_Open(benchmark::State& state) {
    Open& open = window_for(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        open.window->show_table(open.jobs);
        draw(*open.window, open.image);
    }
    state.counters["steps"] = static_cast<double>(open.window->step_count());
}
BENCHMARK(BM_Open)->ArgName("jobs")->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// Showing a step: 0 the middle one, 1 a jump to the end (the delayed jobs),
// 2 one step forward from the middle (a new step each time).
void BM_ShowStep(benchmark::State& state) {
    Open& open = window_for(static_cast<std::size_t>(state.range(0)));
    StepWindow& window = *open.window;
    const std::size_t middle = window.step_count() / 2;
    std::size_t next = middle;
    for (auto _ : state) {
        switch (state.range(1)) {
        case 0:
            // Away and back, so that the picture is worked out anew.
            window.go_to(middle + 1);
            window.go_to(middle);
            break;
        case 1:
            window.go_to_start();
            window.go_to_end();
            break;
        default:
            if (next + 1 >= window.step_count()) next = middle;
            window.go_to(next);
            window.step_forward();
            ++next;
            break;
        }
        draw(window, open.image);
    }
}
BENCHMARK(BM_ShowStep)
    ->ArgNames({"jobs", "at"})
    ->ArgsProduct({{500, 2000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

// Peak resident memory opening the 2,000-job worst case and going through
// a thousand steps around the middle, a jump to the end and back.
int report_memory(int argc, char** argv) {
    QApplication application(argc, argv);
    hodgson::ui::apply_appearance(application);
    hodgson::ui::QtDialogs dialogs;
    StepWindow window(nullptr, dialogs);
    window.resize(1000, 760);
    window.show();
    QApplication::processEvents();
    const std::vector<hodgson::Job> jobs = hodgson::bench::worst_case_jobs(2000, Numbers::wide);
    QImage image(canvas_of(window)->size(), QImage::Format_RGB32);
    draw(window, image);
    hodgson::bench::restart_peak();
    const long before = hodgson::bench::resident_kib();
    window.show_table(jobs);
    draw(window, image);
    const long opened = hodgson::bench::resident_kib();
    const std::size_t middle = window.step_count() / 2;
    for (std::size_t k = 0; k < 1000; ++k) {
        window.go_to(middle + k);
        draw(window, image);
    }
    window.go_to_end();
    draw(window, image);
    window.go_to_start();
    draw(window, image);
    const long peak = hodgson::bench::peak_kib();
    std::printf("steps: %zu\n", window.step_count());
    std::printf("resident before the table: %.1f MiB\n", mib(before));
    std::printf("resident after opening it: %.1f MiB (+%.1f MiB)\n", mib(opened), mib(opened - before));
    std::printf("peak while stepping: %.1f MiB (+%.1f MiB over the window before the table)\n",
                mib(peak), mib(peak - before));
    return 0;
}

void quiet_messages(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qInstallMessageHandler(quiet_messages);
    if (argc > 1 && std::string_view(argv[1]) == "--memory") {
        int qt_argc = 1;
        return report_memory(qt_argc, argv);
    }
    QApplication application(argc, argv);
    hodgson::ui::apply_appearance(application);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    windows.clear();
    return 0;
}
