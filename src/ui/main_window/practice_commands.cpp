// SPDX-License-Identifier: GPL-3.0-or-later

// Opening the Practice window on the table, refused as Calculate refuses a
// table, and making its new exercises; keeping it in the current language.

#include "hodgson/ui/job_scheduler_app.h"

#include "common/busy_cursor.h"
#include "common/command_guard.h"
#include "hodgson/exercises/exercise_messages.h"
#include "hodgson/practice/practice.h"
#include "hodgson/ui/practice_window.h"
#include "hodgson/ui/qt_text.h"

#include <QAction>
#include <QMainWindow>

#include <utility>

namespace hodgson::ui {

void JobSchedulerApp::create_practice_action() {
    practice_action =
        add_window_action("practice_action", Qt::CTRL | Qt::SHIFT | Qt::Key_T, &JobSchedulerApp::show_practice);
    results->add_context_action(practice_action);
    retranslate_practice();
}

void JobSchedulerApp::show_practice() {
    detail::guarded("Practice", [this] {
        const std::optional<std::vector<Job>> table = checked_jobs();
        if (!table) return;
        // Too many jobs, or job numbers that repeat, which answers could not tell apart.
        practice::Exercise exercise(*table);
        if (exercise.refusal() != practice::Refusal::none) {
            dialogs_->show_warning(root, to_qstring(fixed_text::warning_title(language)),
                                   to_qstring(exercise.refusal_text(language)));
            return;
        }
        if (practice_window == nullptr) {
            practice_window = new PracticeWindow(root, *dialogs_, [this]() -> std::optional<PracticeWindow::MadeExercise> {
                std::optional<MadeTable> made = make_practice_exercise(practice_window);
                if (!made) return std::nullopt;
                return PracticeWindow::MadeExercise{std::move(made->jobs), to_qstring(made->code)};
            });
            practice_window->set_language(language, ui_font());
        }
        // Each opening starts over on the table as it is now.
        practice_window->start(std::move(exercise), current_exercise_code());
        practice_window->show();
        practice_window->raise();
        practice_window->activateWindow();
    });
}

// "The same parameters" is the series the table's exercise belongs to: its
// next exercise. A table typed or opened has no parameters of its own, and
// the user chooses them in the dialog as for New Exercise.
std::optional<JobSchedulerApp::MadeTable> JobSchedulerApp::make_practice_exercise(QWidget* parent) {
    if (current_exercise_code().isEmpty()) return ask_for_exercise(parent);
    exercises::ExerciseParameters next = exercise_parameters_;
    ++next.number;
    exercises::GenerationResult result = [&] {
        const detail::BusyCursor busy;
        return exercises::generate_exercise(next);
    }();
    if (!result.ok()) {
        dialogs_->show_warning(parent, to_qstring(fixed_text::warning_title(language)),
                               to_qstring(exercises::generation_message(result, next, language)));
        return std::nullopt;
    }
    take_exercise(next, result.jobs);
    return MadeTable{std::move(result.jobs), exercise_code_};
}

void JobSchedulerApp::retranslate_practice() {
    practice_action->setText(extra(ExtraKey::practice_title));
    if (practice_window != nullptr) practice_window->set_language(language, ui_font());
}

}  // namespace hodgson::ui
