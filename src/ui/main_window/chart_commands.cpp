// SPDX-License-Identifier: GPL-3.0-or-later

// Opening the chart window and keeping it up to date with the calculations
// and the language.

#include "hodgson/ui/job_scheduler_app.h"

#include "common/command_guard.h"
#include "hodgson/extra_texts.h"
#include "hodgson/ui/chart_window.h"
#include "hodgson/ui/qt_text.h"

#include <QAction>
#include <QMainWindow>

namespace hodgson::ui {

void JobSchedulerApp::create_chart_action() {
    chart_action = add_window_action("chart_action", Qt::CTRL | Qt::Key_G, &JobSchedulerApp::show_chart);
    results->add_context_action(chart_action);
    retranslate_chart();
}

void JobSchedulerApp::show_chart() {
    detail::guarded("Show Chart", [this] {
        if (chart_window == nullptr) {
            chart_window = new ChartWindow(root, *dialogs_);
            chart_window->set_language(language, ui_font());
            chart_window->show_schedule(std::make_shared<const chart::Schedule>(charted_table_));
        }
        chart_window->show();
        chart_window->raise();
        chart_window->activateWindow();
    });
}

void JobSchedulerApp::retranslate_chart() {
    chart_action->setText(to_qstring(ExtraTexts{}(language, ExtraKey::chart_show)));
    if (chart_window != nullptr) chart_window->set_language(language, ui_font());
}

// Every successful calculation and Clear All come here; the Step by Step
// window follows them too.
void JobSchedulerApp::update_chart(std::vector<Job> table) {
    charted_table_ = std::move(table);
    update_steps();
    // The schedule is worked out only for a window that shows it.
    if (chart_window != nullptr) {
        chart_window->show_schedule(std::make_shared<const chart::Schedule>(charted_table_));
    }
}

}  // namespace hodgson::ui
