// SPDX-License-Identifier: GPL-3.0-or-later

// Opening the Practice window on the table, refused as Calculate refuses a
// table, and making its new exercises; keeping it in the current language
// and told whether the table is still the one practised. No session with
// answers is given up without asking.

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
        } else if (!starts_practice_over_on(*table)) {
            bring_practice_forward();
            return;
        }
        practised_table_ = *table;
        practice_window->start(std::move(exercise), current_exercise_code());
        note_table_edited();
        bring_practice_forward();
    });
}

// The table practised: the session goes on where it was, finished or not
// (Again starts over). Another table: a session without answers has nothing
// to lose, one with answers is given up only when the user says so.
bool JobSchedulerApp::starts_practice_over_on(const std::vector<Job>& table) {
    if (practice_window->session() == nullptr) return true;
    if (table == practised_table_) return false;
    if (!practice_window->answers_given()) return true;
    return dialogs_->ask_question(
        root, PracticeWindow::start_over_question(language, ExtraKey::practice_table_changed_question));
}

void JobSchedulerApp::bring_practice_forward() {
    practice_window->show();
    practice_window->raise();
    practice_window->activateWindow();
}

// "The same parameters" is the series the table's exercise belongs to: its
// next exercise. A table typed or opened has no parameters of its own, and
// the user chooses them in the dialog as for New Exercise. A table practice
// would refuse never reaches the main window.
std::optional<JobSchedulerApp::MadeTable> JobSchedulerApp::make_practice_exercise(QWidget* parent) {
    std::optional<ChosenExercise> chosen;
    if (current_exercise_code().isEmpty()) {
        chosen = ask_for_exercise(parent, true);
        if (!chosen) return std::nullopt;
    } else {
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
        // The series of a table longer than practice takes, typed in since the practice began.
        const practice::Exercise exercise(result.jobs);
        if (exercise.refusal() != practice::Refusal::none) {
            dialogs_->show_warning(parent, to_qstring(fixed_text::warning_title(language)),
                                   to_qstring(exercise.refusal_text(language)));
            return std::nullopt;
        }
        chosen = ChosenExercise{next, std::move(result.jobs)};
    }
    // The Practice window starts on it as soon as it is in the table.
    practised_table_ = chosen->jobs;
    take_exercise(chosen->parameters, chosen->jobs);
    return MadeTable{std::move(chosen->jobs), exercise_code_};
}

void JobSchedulerApp::note_table_edited() {
    if (practice_window == nullptr || practice_window->session() == nullptr) return;
    practice_window->set_table_changed(!table_is_practised());
}

bool JobSchedulerApp::table_is_practised() const {
    const std::span<const JobFields> rows = without_blank_end(job_rows.rows());
    // Practice takes at most practice::max_jobs jobs: a longer table is
    // another table, and is not read at every keystroke.
    if (rows.size() != practised_table_.size()) return false;
    const CollectResult collected = collect_jobs(rows);
    return !collected.warning && collected.jobs == practised_table_;
}

void JobSchedulerApp::retranslate_practice() {
    practice_action->setText(extra(ExtraKey::practice_title));
    if (practice_window != nullptr) practice_window->set_language(language, ui_font());
}

}  // namespace hodgson::ui
