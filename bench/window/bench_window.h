// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the window benchmarks share: one window as the program shows it, the
// tables they fill it with, and the process's memory from the kernel's own
// accounting.

#include "../process_memory.h"
#include "../worst_case.h"

#include "hodgson/ui/dialogs.h"
#include "hodgson/ui/job_scheduler_app.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hodgson::bench {

using Clock = std::chrono::steady_clock;

// ---------------------------------------------------------------------------
// One window, as the program shows it.

class BenchDialogs final : public hodgson::ui::Dialogs {
public:
    void show_warning(QWidget*, const QString&, const QString&) override {}
    void show_information(QWidget*, const QString&, const QString&) override { ++confirmations; }
    std::optional<QString> ask_save_path(QWidget*, const hodgson::ui::SaveFileRequest&) override {
        return save_path.isEmpty() ? std::nullopt : std::optional<QString>(save_path);
    }
    QString save_path;
    int confirmations = 0;
    std::optional<QString> ask_open_path(QWidget*, const hodgson::ui::OpenFileRequest&) override { return {}; }
};

// Counts the paint events of a widget, so that "shown" means painted.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

enum class Table { on_time, worst_case };

// Every job on time: one pass, one processing line per job.
inline std::vector<hodgson::Job> on_time_jobs(std::size_t rows) {
    std::vector<hodgson::Job> jobs;
    for (std::size_t i = 0; i < rows; ++i) {
        jobs.push_back({static_cast<std::int64_t>(i + 1), 3, static_cast<std::int64_t>(3 * (i + 1))});
    }
    return jobs;
}

inline std::vector<hodgson::Job> jobs_for(Table table, std::size_t rows) {
    return table == Table::worst_case ? worst_case_jobs(rows, Numbers::small) : on_time_jobs(rows);
}

struct Window {
    std::unique_ptr<QMainWindow> root = std::make_unique<QMainWindow>();
    BenchDialogs* dialogs = new BenchDialogs();
    hodgson::ui::JobSchedulerApp* app =
        new hodgson::ui::JobSchedulerApp(root.get(), std::unique_ptr<hodgson::ui::Dialogs>(dialogs));
    PaintCounter* painted = new PaintCounter(app->results->viewport());

    Window() {
        root->show();
        settle();
    }

    // One pass of the event loop as the running program makes it: deferred
    // deletions, posted layout requests and the repaint of the window.
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // The command's result is on screen: the event loop has had its pass and
    // the results area has painted its first screen since the command.
    void show_result(int paints_before) {
        settle();
        if (painted->paints == paints_before) app->results->viewport()->repaint();
    }

    void fill(Table table, std::size_t rows) {
        std::vector<hodgson::JobFields> fields;
        for (const hodgson::Job& job : jobs_for(table, rows)) {
            fields.push_back({std::to_string(job.j), std::to_string(job.tj), std::to_string(job.dj)});
        }
        app->replace_table(fields);
        settle();
    }
    void set_language(bool persian) {
        const hodgson::Language wanted = persian ? hodgson::Language::persian : hodgson::Language::english;
        if (app->language != wanted) app->change_language(persian ? "Persian" : "English");
        settle();
    }
    // The table and its whole trace in the given language, as the user finds
    // them a while after pressing Calculate.
    void show_trace(Table table, std::size_t rows, bool persian) {
        // Filled every time: the row benchmarks leave empty rows behind.
        fill(table, rows);
        set_language(persian);
        app->calculate_schedule();
        until_complete();
    }
    // Runs the event loop until the area has taken in all of its text.
    void until_complete() {
        do {
            settle();
        } while (app->results->appending());
    }
    // The lines of the area's content.
    long content_lines() const { return static_cast<long>(app->results->content().count(u'\n')) + 1; }

    // Times a command until its result is shown.
    template <typename Command>
    double shown_seconds(Command&& command) {
        const int paints_before = painted->paints;
        const auto start = Clock::now();
        command();
        show_result(paints_before);
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    // What a command leaves for later turns of the event loop (the rest of a
    // long trace, a layout that goes on in steps) would freeze the window as
    // well as the command itself. Runs the event loop until the area has all
    // of its text and 300 ms more; returns the longest single turn and the
    // time from `start` until the text was complete.
    struct Aftermath {
        double longest_turn_ms = 0;
        double complete_ms = 0;
    };
    Aftermath watch_aftermath(Clock::time_point start) {
        Aftermath seen;
        bool complete = false;
        Clock::time_point quiet_from = Clock::now();
        while (!complete || Clock::now() - quiet_from < std::chrono::milliseconds(300)) {
            const auto turn = Clock::now();
            settle();
            seen.longest_turn_ms =
                std::max(seen.longest_turn_ms, std::chrono::duration<double, std::milli>(Clock::now() - turn).count());
            if (!complete && !app->results->appending()) {
                complete = true;
                quiet_from = Clock::now();
                seen.complete_ms = std::chrono::duration<double, std::milli>(quiet_from - start).count();
            }
        }
        return seen;
    }

};

// The windows live across benchmarks, as filling 2,000 rows takes seconds,
// and go before the application object does.
inline std::map<std::size_t, std::unique_ptr<Window>> windows;

inline Window& window_with_rows(std::size_t rows) {
    auto& window = windows[rows];
    if (!window) window = std::make_unique<Window>();
    return *window;
}

inline void finish(benchmark::State& state, Window& w) {
    state.counters["peak_MiB"] = mib(peak_kib());
    w.until_complete();
    state.counters["lines"] = static_cast<double>(w.content_lines());
}

// table_bench.cpp: the memory a row of the table costs.
int report_table_memory(int argc, char** argv);

}  // namespace hodgson::bench
