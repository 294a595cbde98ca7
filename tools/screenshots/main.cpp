// SPDX-License-Identifier: GPL-3.0-or-later

// Renders the main window after a calculation of a sample table, in English
// and in Persian, and the schedule chart window for the same table, to PNG
// files for the README. Runs headless.
//   hodgson-screenshots OUTPUT_DIR
// Renders the chart window for any table (one job per line, as for
// hodgson-trace), to look at the chart at other sizes:
//   hodgson-screenshots --chart TABLE English|Persian OUTPUT.png [WIDTH HEIGHT]
// Renders the Step by Step window for any table at a step (from 1; "drop"
// for the first step that drops a job, "end" for the last step):
//   hodgson-screenshots --steps TABLE English|Persian OUTPUT.png [STEP [WIDTH HEIGHT]]
// Renders the Practice window for any table once its first ANSWERED
// questions have been answered right:
//   hodgson-screenshots --practice TABLE English|Persian OUTPUT.png [ANSWERED [WIDTH HEIGHT]]
// Writes the practice record of a run through a table in which the student
// slips twice: the second question is answered wrong once, the third wrong
// twice (its answer then shown); every other answer is right.
//   hodgson-screenshots --practice-record TABLE English|Persian OUTPUT.pdf

#include "hodgson/export/practice_record.h"
#include "hodgson/practice/practice.h"
#include "hodgson/table_text.h"
#include "hodgson/ui/appearance.h"
#include "hodgson/ui/chart_window.h"
#include "hodgson/ui/job_scheduler_app.h"
#include "hodgson/ui/practice_window.h"
#include "hodgson/ui/qt_text.h"
#include "hodgson/ui/step_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Table = std::vector<hodgson::JobFields>;

const Table sample_table{{"1", "2", "3"}, {"2", "4", "5"}, {"3", "3", "7"}, {"4", "1", "8"}};

bool save(const QPixmap& picture, const QString& path) {
    const bool saved = picture.save(path);
    std::cout << (saved ? "wrote " : "could not write ") << path.toStdString() << '\n';
    return saved;
}

// The main window after Calculate, and (when `chart_path` is given) the chart
// window opened with its shortcut's action.
bool render(const QString& language, const Table& table, const QString& window_path, const QString& chart_path,
            QSize chart_size = QSize()) {
    auto root = std::make_unique<QMainWindow>();
    auto* app = new hodgson::ui::JobSchedulerApp(root.get());
    app->language_menu->setCurrentText(language);
    app->change_language(language);
    app->replace_table(table);
    app->calculate_schedule();
    root->show();
    QApplication::processEvents();
    if (!window_path.isEmpty() && !save(root->grab(), window_path)) return false;
    if (chart_path.isEmpty()) return true;
    app->chart_action->trigger();
    if (chart_size.isValid()) app->chart_window->resize(chart_size);
    QApplication::processEvents();
    return save(app->chart_window->grab(), chart_path);
}

std::optional<Table> read_table_file(const char* path) {
    std::ifstream in(path, std::ios::binary);
    const hodgson::TableReadResult read = hodgson::read_table(in);
    if (!in.eof() || read.malformed_line) {
        std::cerr << "cannot read " << path << '\n';
        return std::nullopt;
    }
    Table table;
    for (const hodgson::TableRow& row : read.rows) table.push_back(row.fields);
    return table;
}

// The Step by Step window opened with its shortcut's action, at a step.
int render_steps(int argc, char** argv) {
    if (argc != 5 && argc != 6 && argc != 8) {
        std::cerr << "usage: hodgson-screenshots --steps TABLE English|Persian OUTPUT.png [STEP [WIDTH HEIGHT]]\n";
        return 2;
    }
    const std::optional<Table> table = read_table_file(argv[2]);
    if (!table) return 1;
    const QString language = QString::fromLocal8Bit(argv[3]);
    auto root = std::make_unique<QMainWindow>();
    auto* app = new hodgson::ui::JobSchedulerApp(root.get());
    app->language_menu->setCurrentText(language);
    app->change_language(language);
    app->replace_table(*table);
    app->calculate_schedule();
    app->steps_action->trigger();
    hodgson::ui::StepWindow* steps = app->steps_window;
    if (argc == 8) steps->resize(std::atoi(argv[6]), std::atoi(argv[7]));
    if (argc >= 6) {
        const std::string_view step(argv[5]);
        if (step == "end") steps->go_to_end();
        else if (step == "drop") steps->next_drop();
        else steps->go_to(static_cast<std::size_t>(std::max(1, std::atoi(argv[5])) - 1));
    }
    QApplication::processEvents();
    return save(steps->grab(), QString::fromLocal8Bit(argv[4])) ? 0 : 1;
}

// The Practice window opened with its shortcut's action, some questions in.
int render_practice(int argc, char** argv) {
    if (argc != 5 && argc != 6 && argc != 8) {
        std::cerr << "usage: hodgson-screenshots --practice TABLE English|Persian OUTPUT.png [ANSWERED [WIDTH HEIGHT]]\n";
        return 2;
    }
    const std::optional<Table> table = read_table_file(argv[2]);
    if (!table) return 1;
    const QString language = QString::fromLocal8Bit(argv[3]);
    auto root = std::make_unique<QMainWindow>();
    auto* app = new hodgson::ui::JobSchedulerApp(root.get());
    app->language_menu->setCurrentText(language);
    app->change_language(language);
    app->replace_table(*table);
    app->practice_action->trigger();
    hodgson::ui::PracticeWindow* practice = app->practice_window;
    if (practice == nullptr) return 1;
    if (argc == 8) practice->resize(std::atoi(argv[6]), std::atoi(argv[7]));
    const int answered = argc >= 6 ? std::atoi(argv[5]) : 0;
    for (int i = 0; i < answered && !practice->session()->finished(); ++i) {
        const auto& question = practice->session()->current();
        practice->answer_field->setText(
            hodgson::ui::to_qstring(practice->exercise()->answer_text(question, app->language)));
        practice->answer();
    }
    QApplication::processEvents();
    return save(practice->grab(), QString::fromLocal8Bit(argv[4])) ? 0 : 1;
}

int write_practice_record(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: hodgson-screenshots --practice-record TABLE English|Persian OUTPUT.pdf\n";
        return 2;
    }
    const std::optional<Table> table = read_table_file(argv[2]);
    if (!table) return 1;
    const hodgson::CollectResult collected = hodgson::collect_jobs(*table);
    if (collected.warning) return 1;
    const hodgson::Language language =
        std::string_view(argv[3]) == "Persian" ? hodgson::Language::persian : hodgson::Language::english;
    const hodgson::practice::Exercise exercise(collected.jobs);
    hodgson::practice::Session session(exercise);
    // The first completion time is answered wrong once (a number one too
    // many), the first on time / late question wrong twice.
    bool finish_slipped = false;
    bool on_time_slipped = false;
    while (!session.finished()) {
        const hodgson::practice::Question& question = session.current();
        const std::string right = exercise.answer_text(question, hodgson::Language::english);
        if (question.kind == hodgson::practice::QuestionKind::finish && !finish_slipped) {
            finish_slipped = true;
            session.answer(std::to_string(std::stoll(right) + 1));
        } else if (question.kind == hodgson::practice::QuestionKind::on_time && !on_time_slipped) {
            on_time_slipped = true;
            const std::string wrong = right == "late" ? "o" : "l";
            session.answer(wrong);
            session.answer(wrong);
            continue;
        }
        session.answer(exercise.answer_text(question, language));
    }
    const std::string name = language == hodgson::Language::persian ? "سارا احمدی" : "Sara Ahmadi";
    const hodgson::PracticeRecordInput input{name, "2026-12-18", "", session, 342};
    const hodgson::ExportResult result = hodgson::save_practice_record(argv[4], input, language);
    std::cout << (result.ok() ? "wrote " : "could not write ") << argv[4] << '\n';
    return result.ok() ? 0 : 1;
}

int render_table(int argc, char** argv) {
    if (argc != 5 && argc != 7) {
        std::cerr << "usage: hodgson-screenshots --chart TABLE English|Persian OUTPUT.png [WIDTH HEIGHT]\n";
        return 2;
    }
    const std::optional<Table> read = read_table_file(argv[2]);
    if (!read) return 1;
    const Table& table = *read;
    const QSize size = argc == 7 ? QSize(std::atoi(argv[5]), std::atoi(argv[6])) : QSize();
    return render(QString::fromLocal8Bit(argv[3]), table, QString(), QString::fromLocal8Bit(argv[4]), size) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    hodgson::ui::apply_appearance(application);
    if (argc > 1 && std::string_view(argv[1]) == "--chart") return render_table(argc, argv);
    if (argc > 1 && std::string_view(argv[1]) == "--steps") return render_steps(argc, argv);
    if (argc > 1 && std::string_view(argv[1]) == "--practice") return render_practice(argc, argv);
    if (argc > 1 && std::string_view(argv[1]) == "--practice-record") return write_practice_record(argc, argv);
    const QDir output(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    if (!output.exists() && !QDir().mkpath(output.path())) return 1;
    const bool ok =
        render("English", sample_table, output.filePath("english.png"), output.filePath("chart.png")) &&
        render("Persian", sample_table, output.filePath("persian.png"), output.filePath("chart-persian.png"));
    return ok ? 0 : 1;
}
