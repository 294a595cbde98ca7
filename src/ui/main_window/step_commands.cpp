// SPDX-License-Identifier: GPL-3.0-or-later

// Opening the Step by Step window and keeping it up to date with the
// calculations and the language.

#include "hodgson/ui/job_scheduler_app.h"

#include "common/command_guard.h"
#include "hodgson/extra_texts.h"
#include "hodgson/ui/qt_text.h"
#include "hodgson/ui/step_window.h"

#include <QAction>
#include <QMainWindow>

namespace hodgson::ui {

void JobSchedulerApp::create_steps_action() {
    steps_action = add_window_action("steps_action", Qt::CTRL | Qt::Key_T, &JobSchedulerApp::show_steps);
    results->add_context_action(steps_action);
    retranslate_steps();
}

void JobSchedulerApp::show_steps() {
    detail::guarded("Show Steps", [this] {
        if (steps_window == nullptr) {
            steps_window = new StepWindow(root, *dialogs_);
            steps_window->set_language(language, ui_font());
            steps_window->show_table(charted_table_);
        }
        steps_window->show();
        steps_window->raise();
        steps_window->activateWindow();
    });
}

void JobSchedulerApp::retranslate_steps() {
    steps_action->setText(to_qstring(ExtraTexts{}(language, ExtraKey::steps_show)));
    if (steps_window != nullptr) steps_window->set_language(language, ui_font());
}

// The steps are worked out only for a window that shows them.
void JobSchedulerApp::update_steps() {
    if (steps_window != nullptr) steps_window->show_table(charted_table_);
}

}  // namespace hodgson::ui
