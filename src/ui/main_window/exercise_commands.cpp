// SPDX-License-Identifier: GPL-3.0-or-later

// Generated exercises in the window: New Exercise fills the table from the
// exercise dialog, Save Exercise Sheets writes the table's worksheet and
// answer key, and Check an Answer opens the check window; all three keep to
// the current language.

#include "hodgson/ui/job_scheduler_app.h"

#include "common/busy_cursor.h"
#include "common/command_guard.h"
#include "common/save_report.h"
#include "hodgson/exercises/exercise_messages.h"
#include "hodgson/export/exercise_sheets.h"
#include "hodgson/practice/practice.h"
#include "hodgson/ui/check_window.h"
#include "hodgson/ui/qt_text.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>

#include <algorithm>
#include <iostream>
#include <span>
#include <utility>

namespace hodgson::ui {
namespace {

using detail::BusyCursor;
using detail::guarded;

// Blank rows at the end hold no job (a row added with Enter and not yet
// typed into), so they do not part a table from its exercise.
bool same_rows(std::span<const JobFields> a, std::span<const JobFields> b) {
    return std::ranges::equal(without_blank_end(a), without_blank_end(b));
}

// The two files of one chosen name: NAME.pdf gives NAME-worksheet.pdf and
// NAME-key.pdf beside it; the chosen file itself is not written.
struct SheetFiles {
    QString worksheet;
    QString key;
};

SheetFiles sheet_files(const QString& chosen) {
    const QString suffix = QStringLiteral(".pdf");
    const QString base = chosen.endsWith(suffix, Qt::CaseInsensitive) ? chosen.chopped(suffix.size()) : chosen;
    return {base + QStringLiteral("-worksheet.pdf"), base + QStringLiteral("-key.pdf")};
}

std::filesystem::path file_path(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

void JobSchedulerApp::create_exercise_actions() {
    // Ctrl+K would take a field's "delete to the end of the line".
    new_exercise_action =
        add_window_action("new_exercise_action", Qt::CTRL | Qt::SHIFT | Qt::Key_N, &JobSchedulerApp::new_exercise);
    save_sheets_action = add_window_action("save_sheets_action", Qt::CTRL | Qt::SHIFT | Qt::Key_P,
                                           &JobSchedulerApp::save_exercise_sheets);
    check_answer_action =
        add_window_action("check_answer_action", Qt::CTRL | Qt::SHIFT | Qt::Key_K, &JobSchedulerApp::check_an_answer);
    results->add_context_action(check_answer_action);
    retranslate_exercises();
}

std::vector<QAction*> JobSchedulerApp::exercise_menu_actions() const {
    return {new_exercise_action, save_sheets_action, check_answer_action};
}

void JobSchedulerApp::retranslate_exercises() {
    new_exercise_action->setText(extra(ExtraKey::exercise_new));
    save_sheets_action->setText(extra(ExtraKey::exercise_save_sheets));
    check_answer_action->setText(extra(ExtraKey::exercise_check_answer));
    if (check_window != nullptr) check_window->set_language(language, ui_font());
}

QString JobSchedulerApp::current_exercise_code() const {
    if (exercise_code_.empty() || !same_rows(job_rows.rows(), exercise_rows_)) return {};
    return to_qstring(exercise_code_);
}

void JobSchedulerApp::new_exercise() {
    guarded("New Exercise", [this] {
        const std::optional<ChosenExercise> chosen = ask_for_exercise(root, false);
        if (!chosen) return;
        take_exercise(chosen->parameters, chosen->jobs);
        dialogs_->show_copyable_information(
            root, to_qstring(fixed_text::info_title(language)),
            to_qstring(substitute(ExtraTexts{}(language, ExtraKey::exercise_made), {{"code", exercise_code_}})));
    });
}

std::optional<JobSchedulerApp::ChosenExercise> JobSchedulerApp::ask_for_exercise(QWidget* parent, bool for_practice) {
    // The dialog proposes the last exercise's parameters with a new seed.
    exercises::ExerciseParameters initial = exercise_parameters_;
    initial.seed = exercises::fresh_seed();
    initial.number = 1;
    std::optional<ChosenExercise> chosen;
    const auto take = [&](const exercises::ExerciseParameters& parameters) -> QString {
        // Runs inside the dialog's modal loop, which no exception may reach.
        try {
            exercises::GenerationResult result = [&] {
                const BusyCursor busy;
                return exercises::generate_exercise(parameters);
            }();
            if (!result.ok()) return to_qstring(exercises::generation_message(result, parameters, language));
            if (for_practice) {
                // Said in the dialog, which stays open for another try.
                const practice::Exercise exercise(result.jobs);
                if (exercise.refusal() != practice::Refusal::none) return to_qstring(exercise.refusal_text(language));
            }
            chosen = ChosenExercise{parameters, std::move(result.jobs)};
            return {};
        } catch (const std::exception& error) {
            std::cerr << "hodgson-scheduler: New Exercise failed: " << error.what() << std::endl;
            return to_qstring(substitute(ExtraTexts{}(language, ExtraKey::reason_other), {{"detail", error.what()}}));
        }
    };
    ExerciseRequest request{language, ui_font(), initial, take};
    if (for_practice) request.max_jobs = static_cast<std::int64_t>(practice::max_jobs);
    if (!dialogs_->ask_exercise(parent, request)) return std::nullopt;
    return chosen;
}

void JobSchedulerApp::take_exercise(const exercises::ExerciseParameters& parameters, const std::vector<Job>& table) {
    std::vector<JobFields> rows;
    rows.reserve(table.size());
    for (const Job& job : table) rows.push_back({format_number(job.j), format_number(job.tj), format_number(job.dj)});
    // One step of undo, as Open is.
    replace_table_undoably(std::move(rows));
    exercise_parameters_ = parameters;
    exercise_code_ = exercises::exercise_code(parameters);
    exercise_rows_ = table_fields();
}

void JobSchedulerApp::save_exercise_sheets() {
    guarded("Save Exercise Sheets", [this] {
        const std::optional<std::vector<Job>> table = checked_jobs();
        if (!table) return;
        // An exercise's sheets are proposed under its code, so that the
        // sheets of the next one do not replace them unasked.
        const QString code = current_exercise_code();
        const std::optional<QString> path = dialogs_->choose_save_path(
            root,
            {to_qstring(fixed_text::pdf_suffix), to_qstring(fixed_text::pdf_files_label),
             to_qstring(fixed_text::pdf_files_pattern), extra(ExtraKey::exercise_save_sheets_title)},
            (code.isEmpty() ? QStringLiteral("exercise") : code) + QStringLiteral(".pdf"));
        if (!path) return;
        const SheetFiles files = sheet_files(*path);
        // The file a failure names: the worksheet, or the key once the worksheet
        // is saved or when the key is refused before either is made.
        QString failed = files.worksheet;
        const ExportResult result = detail::result_of_save([&] {
            const BusyCursor busy;
            // A key too long to save is known from the table: nothing is made.
            if (auto refused = answer_key_refused(*table)) {
                failed = files.key;
                return std::move(*refused);
            }
            const ExerciseSheet sheet = exercise_sheet(*table, to_utf8(code), language);
            const ExportResult worksheet = save_worksheet(sheet, language, file_path(files.worksheet));
            if (!worksheet) return worksheet;
            failed = files.key;
            return save_answer_key(sheet, language, file_path(files.key));
        });
        const std::string names = substitute(ExtraTexts{}(language, ExtraKey::exercise_sheets_files),
                                             {{"worksheet", to_utf8(QFileInfo(files.worksheet).fileName())},
                                              {"key", to_utf8(QFileInfo(files.key).fileName())}});
        detail::report_save({*dialogs_, root, language, "Save Exercise Sheets", ExtraKey::exercise_sheets_not_saved,
                             extra(ExtraKey::exercise_sheets_saved) + '\n' + to_qstring(names)},
                            failed, result);
    });
}

void JobSchedulerApp::check_an_answer() {
    guarded("Check an Answer", [this] {
        if (check_window == nullptr) {
            // Each check reads the table as it is then.
            check_window = new CheckWindow(root, [this] { return collect_jobs(job_rows.rows()); });
            check_window->set_language(language, ui_font());
        }
        check_window->show();
        check_window->raise();
        check_window->activateWindow();
        check_window->answer_field->setFocus(Qt::OtherFocusReason);
    });
}

}  // namespace hodgson::ui
