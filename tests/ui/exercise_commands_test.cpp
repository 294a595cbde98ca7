// SPDX-License-Identifier: GPL-3.0-or-later

// Generated exercises from the main window: New Exercise fills the table as
// one step of undo and tells the code, Save Exercise Sheets writes the
// worksheet and the answer key beside the chosen name (read back with
// poppler), and Check an Answer gives each verdict in words, in either
// language. The New Exercise dialog is answered by the recording seam; the
// table is filled and read as a whole, never row widget by row widget.

#include "export_test_support.h"
#include "recording_dialogs.h"
#include "window_fixture.h"

#include "hodgson/exercises/exercise.h"
#include "hodgson/ui/appearance.h"
#include "hodgson/ui/check_window.h"
#include "hodgson/ui/job_scheduler_app.h"
#include "hodgson/ui/results_area.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

using hodgson::exercises::ExerciseParameters;
using hodgson::ui::CheckWindow;
using hodgson_test::Rows;
using hodgson_test::table_of;
using hodgson_test::Window;

namespace {

const QString code = "J6-P1.10-T50-R50-L2-S2024";
// The table of that code, as hodgson-trace --generate --code prints it: six
// processing times from 1 to 10 (sum 36), due dates from the window
// [36 (1 - 0.5 - 0.25), 36 (1 - 0.5 + 0.25)] = [9, 27], and Hodgson's
// algorithm drops two jobs (5 and 3), as the code asks.
const Rows code_table = {{"1", "3", "11"}, {"2", "3", "26"}, {"3", "10", "22"},
                         {"4", "2", "23"}, {"5", "9", "9"},  {"6", "9", "26"}};

ExerciseParameters of_code(const QString& text) { return *hodgson::exercises::read_exercise_code(text.toStdString()); }

// The README's four jobs: Hodgson's algorithm keeps [1, 3, 4] and drops job 2.
const std::vector<hodgson::Job> four_jobs = {{1, 2, 3}, {2, 4, 5}, {3, 3, 7}, {4, 1, 8}};

QStringList texts_of(const hodgson_test::PdfContent& pdf) {
    QStringList texts;
    for (const std::string& text : pdf.texts()) texts << QString::fromStdString(text);
    return texts;
}

QStringList entries_of(const QMenu& menu) {
    QStringList entries;
    for (const QAction* action : menu.actions()) entries << (action->isSeparator() ? QString("---") : action->text());
    return entries;
}

// Persian words, with the zero-width non-joiner written out.
QString u(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

class ExerciseCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void new_exercise_fills_the_table_as_one_step_of_undo();
    void the_code_holds_while_the_table_is_unchanged();
    void refused_parameters_leave_the_table_alone();
    void sheets_are_written_beside_the_chosen_name();
    void persian_sheets();
    void failed_sheet_save_names_file_and_reason();
    void a_faulty_table_has_no_sheets();
    void each_verdict_in_words();
    void enter_checks_esc_and_ctrl_w_close();
    void verdicts_follow_the_language();
    void a_check_reads_the_table_as_it_is_then();
    void a_long_verdict_scrolls();
    void a_check_that_fails_clears_the_last_verdict();
    void shortcuts_and_menus_reach_the_commands();
};

void ExerciseCommandsTest::new_exercise_fills_the_table_as_one_step_of_undo() {
    Window w;
    w.fill({{7, 1, 1}, {8, 2, 2}});
    w.dialogs->exercise_answers = {of_code(code)};
    w.app->new_exercise();

    // The dialog opened in English with the usual parameters and a seed of its own.
    QCOMPARE(w.dialogs->exercise_requests.size(), std::size_t{1});
    const hodgson::ui::ExerciseRequest& first = w.dialogs->exercise_requests[0];
    QCOMPARE(first.language, hodgson::Language::english);
    QCOMPARE(first.initial.jobs, std::int64_t{10});
    QCOMPARE(first.initial.min_time, std::int64_t{1});
    QCOMPARE(first.initial.max_time, std::int64_t{10});
    QCOMPARE(first.initial.tightness, std::int64_t{50});
    QCOMPARE(first.initial.range, std::int64_t{50});
    QVERIFY(!first.initial.late_jobs);
    QVERIFY(first.initial.seed >= 1 && first.initial.seed <= 999'999);

    QCOMPARE(table_of(w), code_table);
    QVERIFY(w.dialogs->exercise_refusals.empty());
    QVERIFY(w.dialogs->warnings.empty());
    QCOMPARE(w.dialogs->informations.size(), std::size_t{1});
    QCOMPARE(w.dialogs->informations[0].title, QString("Info"));
    QCOMPARE(w.dialogs->informations[0].message,
             QString("The table of exercise J6-P1.10-T50-R50-L2-S2024 is in the window. The code makes the same "
                     "table again."));
    QVERIFY(w.dialogs->informations[0].copyable);
    QCOMPARE(w.app->current_exercise_code(), code);

    // One Undo brings the old table back, and nothing is left to undo.
    QVERIFY(w.app->can_undo_table());
    w.app->undo_table();
    QCOMPARE(table_of(w), Rows({{"7", "1", "1"}, {"8", "2", "2"}}));
    QVERIFY(!w.app->can_undo_table());
    QCOMPARE(w.app->current_exercise_code(), QString());

    // The next opening proposes the last exercise's parameters with a new seed.
    w.app->new_exercise();
    QCOMPARE(w.dialogs->exercise_requests.size(), std::size_t{2});
    const ExerciseParameters& next = w.dialogs->exercise_requests[1].initial;
    QCOMPARE(next.jobs, std::int64_t{6});
    QVERIFY(next.late_jobs == std::optional<std::int64_t>(2));
    QCOMPARE(next.number, std::uint64_t{1});
    QVERIFY(next.seed >= 1 && next.seed <= 999'999);
    // Cancelled: no table change, no box, no step of undo.
    QCOMPARE(table_of(w), Rows({{"7", "1", "1"}, {"8", "2", "2"}}));
    QCOMPARE(w.dialogs->informations.size(), std::size_t{1});
    QVERIFY(!w.app->can_undo_table());
}

void ExerciseCommandsTest::the_code_holds_while_the_table_is_unchanged() {
    Window w;
    QCOMPARE(w.app->current_exercise_code(), QString());
    w.dialogs->exercise_answers = {of_code(code)};
    w.app->new_exercise();
    QCOMPARE(w.app->current_exercise_code(), code);
    // Any change to the table (here one due date, as if typed) parts it from the code ...
    std::vector<hodgson::JobFields> rows = w.app->table_fields();
    rows[4].dj = "10";
    w.app->replace_table(rows);
    QCOMPARE(w.app->current_exercise_code(), QString());
    // ... and the same rows again are the exercise again.
    rows[4].dj = "9";
    w.app->replace_table(rows);
    QCOMPARE(w.app->current_exercise_code(), code);
    // A blank row at the end, as Enter adds one, holds no job and changes nothing.
    rows.push_back({"", " ", ""});
    w.app->replace_table(rows);
    QCOMPARE(w.app->current_exercise_code(), code);
    // A seventh job does.
    rows.back() = {"7", "1", "30"};
    w.app->replace_table(rows);
    QCOMPARE(w.app->current_exercise_code(), QString());
}

void ExerciseCommandsTest::refused_parameters_leave_the_table_alone() {
    Window w;
    w.fill({{7, 1, 1}});
    // Every due date equal to the sum of the processing times: no job is ever late.
    ExerciseParameters never_late;
    never_late.jobs = 3;
    never_late.tightness = 0;
    never_late.range = 0;
    never_late.late_jobs = 3;
    never_late.seed = 1;
    // Five jobs, one possible due date.
    ExerciseParameters one_due_date;
    one_due_date.jobs = 5;
    one_due_date.range = 0;
    one_due_date.distinct_due_dates = true;
    one_due_date.seed = 1;
    w.dialogs->exercise_answers = {never_late, one_due_date};
    w.app->new_exercise();
    QCOMPARE(w.dialogs->exercise_refusals,
             std::vector<QString>({"No table with exactly 3 late jobs turned up in 10000 tries. Try another "
                                   "tightness or range of the due dates, or another number of late jobs.",
                                   "The due dates cannot all differ: their range holds fewer whole numbers than "
                                   "there are jobs. Choose a wider range of the due dates or longer processing "
                                   "times."}));
    // The user gave up: the table is as it was.
    QCOMPARE(table_of(w), Rows({{"7", "1", "1"}}));
    QVERIFY(!w.app->can_undo_table());
    QVERIFY(w.dialogs->informations.empty());

    // After a refusal the user tries again, and the table comes.
    w.dialogs->exercise_answers = {never_late, of_code(code)};
    w.app->new_exercise();
    QCOMPARE(w.dialogs->exercise_refusals.size(), std::size_t{3});
    QCOMPARE(table_of(w), code_table);
}

void ExerciseCommandsTest::sheets_are_written_beside_the_chosen_name() {
    const hodgson_test::TemporaryDirectory directory;
    Window w;
    w.dialogs->exercise_answers = {of_code(code)};
    w.app->new_exercise();
    w.dialogs->informations.clear();
    w.dialogs->save_answers = {hodgson_test::path_in(directory, "class-a.pdf")};
    w.app->save_exercise_sheets();

    // One name asked for, the code proposed as the name.
    QCOMPARE(w.dialogs->save_requests.size(), std::size_t{1});
    QCOMPARE(w.dialogs->save_requests[0].title, QString("Save Exercise Sheets"));
    QCOMPARE(w.dialogs->save_requests[0].default_suffix, QString("pdf"));
    QCOMPARE(w.dialogs->save_requests[0].pattern, QString("*.pdf"));
    QCOMPARE(w.dialogs->save_requests[0].proposed, code + ".pdf");
    QVERIFY(w.dialogs->warnings.empty());
    QCOMPARE(w.dialogs->informations.size(), std::size_t{1});
    QCOMPARE(w.dialogs->informations[0].message,
             QString("Exercise sheets saved.\nWorksheet: class-a-worksheet.pdf\nAnswer key: class-a-key.pdf"));
    QCOMPARE(QDir(QString::fromStdString(directory.path().string())).entryList(QDir::Files),
             QStringList({"class-a-key.pdf", "class-a-worksheet.pdf"}));

    const QStringList worksheet = texts_of(hodgson_test::read_pdf(directory / "class-a-worksheet.pdf"));
    QCOMPARE(worksheet.mid(0, 2), QStringList({"Hodgson's Algorithm: Exercise", "Exercise code: " + code}));
    const qsizetype header = worksheet.indexOf("j tj dj");
    QVERIFY(header > 0);
    QCOMPARE(worksheet.mid(header + 1, 6), QStringList({"1 3 11", "2 3 26", "3 10 22", "4 2 23", "5 9 9", "6 9 26"}));
    QVERIFY(worksheet.contains("On-time jobs, in order:"));

    const QStringList key = texts_of(hodgson_test::read_pdf(directory / "class-a-key.pdf"));
    QCOMPARE(key.mid(0, 2), QStringList({"Hodgson's Algorithm: Answer Key", "Exercise code: " + code}));
    for (const char* line : {"5 9 9", "Initial Sequence (EDD): [5, 1, 3, 4, 2, 6]", "Final Sequence: [1, 4, 2, 6]",
                             "On-time jobs, in order: [1, 4, 2, 6]", "Late jobs: [5, 3]",
                             "Late jobs: 2 of 6; no order leaves fewer late.", "Why no order leaves fewer jobs late"}) {
        QVERIFY2(key.contains(line), line);
    }

    // A table typed by hand is no exercise: its sheets carry no code.
    w.fill(four_jobs);
    QCOMPARE(w.app->current_exercise_code(), QString());
    w.dialogs->save_answers = {hodgson_test::path_in(directory, "typed.pdf")};
    w.app->save_exercise_sheets();
    QCOMPARE(QFileInfo(w.dialogs->save_requests[1].proposed).fileName(), QString("exercise.pdf"));
    const QStringList typed = texts_of(hodgson_test::read_pdf(directory / "typed-worksheet.pdf"));
    QCOMPARE(typed.mid(0, 2), QStringList({"Hodgson's Algorithm: Exercise", "Name:"}));
    QVERIFY(QFileInfo::exists(hodgson_test::path_in(directory, "typed-key.pdf")));
}

void ExerciseCommandsTest::persian_sheets() {
    const hodgson_test::TemporaryDirectory directory;
    const hodgson_test::ScopedWorkingDirectory in_directory(directory.path());
    hodgson_test::install_persian_font();
    Window w;
    w.pick_language("Persian");
    w.dialogs->exercise_answers = {of_code(code)};
    w.app->new_exercise();
    w.dialogs->save_answers = {hodgson_test::path_in(directory, "persian.pdf")};
    w.app->save_exercise_sheets();
    QVERIFY(w.dialogs->warnings.empty());
    // "برگه‌های تمرین ذخیره شدند." and the two names.
    QCOMPARE(w.dialogs->informations.back().message,
             u("\u0628\u0631\u06AF\u0647\u200C\u0647\u0627\u06CC \u062A\u0645\u0631\u06CC\u0646 \u0630\u062E\u06CC\u0631\u0647 "
               "\u0634\u062F\u0646\u062F.\n\u0628\u0631\u06AF\u0647 \u062A\u0645\u0631\u06CC\u0646: persian-worksheet.pdf\n"
               "\u067E\u0627\u0633\u062E\u200C\u0646\u0627\u0645\u0647: persian-key.pdf"));
    QCOMPARE(w.dialogs->informations.back().direction, Qt::RightToLeft);
    // Both sheets in Vazir, with the code; their right-to-left layout is the export tests' part.
    for (const char* name : {"persian-worksheet.pdf", "persian-key.pdf"}) {
        const hodgson_test::PdfContent pdf = hodgson_test::read_pdf(directory / name);
        QVERIFY2(pdf.loaded, name);
        QVERIFY(std::ranges::any_of(pdf.fonts, [](const auto& font) { return font.name.find("Vazir") != std::string::npos; }));
        QVERIFY2(std::ranges::any_of(pdf.lines, [](const auto& line) { return line.text.find(code.toStdString()) != std::string::npos; }),
                 name);
    }
}

void ExerciseCommandsTest::failed_sheet_save_names_file_and_reason() {
    const hodgson_test::TemporaryDirectory directory;
    Window w;
    w.fill(four_jobs);
    // Cancelled: nothing at all.
    w.dialogs->save_answers = {QString()};
    w.app->save_exercise_sheets();
    QVERIFY(w.dialogs->warnings.empty() && w.dialogs->informations.empty());

    // A folder that does not exist: the worksheet is named, nothing is written.
    w.dialogs->save_answers = {hodgson_test::path_in(directory, "no-such-folder/class.pdf")};
    w.app->save_exercise_sheets();
    QVERIFY(w.dialogs->informations.empty());
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{1});
    QCOMPARE(w.dialogs->warnings[0].title, QString("Warning"));
    QCOMPARE(w.dialogs->warnings[0].message,
             QString("The exercise sheets could not be saved to class-worksheet.pdf: the folder does not exist."));
    QVERIFY(QDir(QString::fromStdString(directory.path().string())).entryList(QDir::Files).isEmpty());

    // The key's name taken by a folder: the worksheet is saved, the key is named.
    QVERIFY(QDir(QString::fromStdString(directory.path().string())).mkdir("class-key.pdf"));
    w.dialogs->save_answers = {hodgson_test::path_in(directory, "class.pdf")};
    w.app->save_exercise_sheets();
    QVERIFY(w.dialogs->informations.empty());
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{2});
    QCOMPARE(w.dialogs->warnings[1].message,
             QString("The exercise sheets could not be saved to class-key.pdf: a folder has that name."));
    QVERIFY(QFileInfo(hodgson_test::path_in(directory, "class-key.pdf")).isDir());
    QVERIFY(QFileInfo::exists(hodgson_test::path_in(directory, "class-worksheet.pdf")));

    // 2,000 jobs of time 1 all due at 1,000: passes that each place 1,001
    // jobs, a million trace lines, an answer key far past 5,000 pages. It is
    // refused as Save Result: PDF refuses a result that long, and neither
    // sheet is made.
    std::vector<hodgson::Job> long_trace;
    for (std::int64_t j = 1; j <= 2000; ++j) long_trace.push_back({j, 1, 1000});
    w.fill(long_trace);
    w.dialogs->save_answers = {hodgson_test::path_in(directory, "long.pdf")};
    w.app->save_exercise_sheets();
    QVERIFY(w.dialogs->informations.empty());
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{3});
    QCOMPARE(w.dialogs->warnings[2].message,
             QString("The exercise sheets could not be saved to long-key.pdf: it would have more than 5000 pages; "
                     "save the result as text instead."));
    QVERIFY(!QFileInfo::exists(hodgson_test::path_in(directory, "long-worksheet.pdf")));
    QVERIFY(!QFileInfo::exists(hodgson_test::path_in(directory, "long-key.pdf")));
}

void ExerciseCommandsTest::a_faulty_table_has_no_sheets() {
    Window w;
    w.app->replace_table({{"1", "2", "3"}, {"2", "x", "5"}});
    w.app->save_exercise_sheets();
    // Calculate's warning, and no name asked for.
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{1});
    QCOMPARE(w.dialogs->warnings[0].message, QString("Please enter valid numeric values."));
    QVERIFY(w.dialogs->save_requests.empty());
    // The field at fault is marked, as Calculate marks it.
    QList<QLineEdit*> marked;
    for (QLineEdit* field : w.root->findChildren<QLineEdit*>()) {
        if (field->property("error").toBool()) marked << field;
    }
    QCOMPARE(marked.size(), qsizetype{1});
    QCOMPARE(marked[0]->text(), QString("x"));
}

void ExerciseCommandsTest::each_verdict_in_words() {
    Window w;
    w.fill(four_jobs);
    w.app->check_an_answer();
    CheckWindow* check = w.app->check_window;
    QVERIFY(check != nullptr);
    QVERIFY(check->isVisible());
    QVERIFY(check->isWindow());
    QCOMPARE(check->windowTitle(), QString("Check an Answer"));
    QCOMPARE(check->layoutDirection(), Qt::LeftToRight);
    QCOMPARE(check->field_label->text(), QString("Your answer: the on-time jobs in the order they run, such as 1, 3, 4"));
    QCOMPARE(check->check_button->text(), QString("Check"));
    QCOMPARE(check->verdict->text(), QString());

    // Worked out by hand: in due-date order 1 (2 <= 3), 2 (6 > 5: job 2 goes),
    // 3 (5 <= 7), 4 (6 <= 8), so [1, 3, 4] with one job late is the fewest.
    struct Case {
        const char* answer;
        const char* kind;
        const char* verdict;
    };
    const Case cases[] = {
        {"1, 3, 4", "optimal",
         "Right: every job you named is on time, and no order leaves fewer jobs late (1 late). It is the answer "
         "Hodgson's algorithm gives."},
        {"1 4 3", "optimal",
         "Right: every job you named is on time, and no order leaves fewer jobs late (1 late). Hodgson's algorithm "
         "keeps the same jobs on time, in the order [1, 3, 4]."},
        {"2,3,4", "optimal",
         "Right: every job you named is on time, and no order leaves fewer jobs late (1 late). It is another "
         "optimal answer; Hodgson's algorithm gives [1, 3, 4]."},
        {"3, 1, 4", "late",
         "Not right: in your order job 1 finishes at 5, after its due date 3. The same jobs in due-date order would "
         "all be on time."},
        {"1, 3", "not_fewest",
         "Not the fewest: every job you named is on time, but 1 fewer can be late: your answer leaves 2 late, and 1 "
         "is the fewest possible. Each of these late jobs could join your answer, with all its jobs on time in "
         "due-date order: [4]."},
        {"", "not_fewest",
         "Not the fewest: every job you named is on time, but 3 fewer can be late: your answer leaves 4 late, and 1 "
         "is the fewest possible. Each of these late jobs could join your answer, with all its jobs on time in "
         "due-date order: [1, 2, 3, 4]."},
        {"1, 9", "invalid", "Invalid answer: the table has no job 9."},
        {"1, 3, 1", "invalid", "Invalid answer: job 1 is named twice."},
        {"1, x", "invalid", "Invalid answer: \u201Cx\u201D is not a job number."},
    };
    for (const Case& c : cases) {
        check->answer_field->setText(c.answer);
        check->check_button->click();
        QCOMPARE(check->verdict->text(), QString::fromUtf8(c.verdict));
        QCOMPARE(check->verdict->property("verdict").toString(), QString(c.kind));
    }
    // The verdict can be selected and copied, and wraps.
    QVERIFY(check->verdict->textInteractionFlags() & Qt::TextSelectableByMouse);
    QVERIFY(check->verdict->wordWrap());
}

void ExerciseCommandsTest::enter_checks_esc_and_ctrl_w_close() {
    for (const QKeyCombination key : {QKeyCombination(Qt::Key_Escape), Qt::CTRL | Qt::Key_W}) {
        Window w;
        w.fill(four_jobs);
        w.app->check_an_answer();
        CheckWindow* check = w.app->check_window;
        check->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(check));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(check->answer_field));
        QTest::keyClicks(check->answer_field, "1 3 4");
        QTest::keyClick(check->answer_field, Qt::Key_Return);
        QCOMPARE(check->verdict->property("verdict").toString(), QString("optimal"));
        QTest::keyClick(check->answer_field, key.key(), key.keyboardModifiers());
        QVERIFY(!check->isVisible());
        // Opened again, it is the same window with its last answer.
        w.app->check_an_answer();
        QCOMPARE(w.app->check_window, check);
        QVERIFY(check->isVisible());
        QCOMPARE(check->answer_field->text(), QString("1 3 4"));
    }
}

void ExerciseCommandsTest::verdicts_follow_the_language() {
    Window w;
    w.fill(four_jobs);
    w.app->check_an_answer();
    CheckWindow* check = w.app->check_window;
    check->answer_field->setText("3, 1, 4");
    check->check();
    w.pick_language("Persian");
    // The same check, said again in Persian, right to left; the answer starts at the right edge.
    QCOMPARE(check->layoutDirection(), Qt::RightToLeft);
    QVERIFY(check->answer_field->alignment() & Qt::AlignRight);
    // "بررسی یک پاسخ"
    QCOMPARE(check->windowTitle(), u("\u0628\u0631\u0631\u0633\u06CC \u06CC\u06A9 \u067E\u0627\u0633\u062E"));
    // "بررسی"
    QCOMPARE(check->check_button->text(), u("\u0628\u0631\u0631\u0633\u06CC"));
    // "نادرست: در ترتیب شما کار 1 در زمان 5 تمام می‌شود، بعد از موعد تحویلش یعنی 3.
    //  همین کارها به ترتیب موعد تحویل همه به‌موقع تمام می‌شدند."
    QCOMPARE(check->verdict->text(),
             u("\u0646\u0627\u062F\u0631\u0633\u062A: \u062F\u0631 \u062A\u0631\u062A\u06CC\u0628 \u0634\u0645\u0627 "
               "\u06A9\u0627\u0631 1 \u062F\u0631 \u0632\u0645\u0627\u0646 5 \u062A\u0645\u0627\u0645 "
               "\u0645\u06CC\u200C\u0634\u0648\u062F\u060C \u0628\u0639\u062F \u0627\u0632 \u0645\u0648\u0639\u062F "
               "\u062A\u062D\u0648\u06CC\u0644\u0634 \u06CC\u0639\u0646\u06CC 3. \u0647\u0645\u06CC\u0646 "
               "\u06A9\u0627\u0631\u0647\u0627 \u0628\u0647 \u062A\u0631\u062A\u06CC\u0628 \u0645\u0648\u0639\u062F "
               "\u062A\u062D\u0648\u06CC\u0644 \u0647\u0645\u0647 \u0628\u0647\u200C\u0645\u0648\u0642\u0639 "
               "\u062A\u0645\u0627\u0645 \u0645\u06CC\u200C\u0634\u062F\u0646\u062F."));

    // Persian digits and the Persian comma: "۱، ۳، ۴".
    check->answer_field->setText(u("\u06F1\u060C \u06F3\u060C \u06F4"));
    check->check();
    QCOMPARE(check->verdict->property("verdict").toString(), QString("optimal"));
    // "درست است: همه کارهایی که نوشته‌اید به‌موقع‌اند و هیچ ترتیبی کارهای با تأخیر کمتری ندارد
    //  (1 کار با تأخیر). این همان پاسخی است که الگوریتم هاجسون می‌دهد."
    QCOMPARE(check->verdict->text(),
             u("\u062F\u0631\u0633\u062A \u0627\u0633\u062A: \u0647\u0645\u0647 \u06A9\u0627\u0631\u0647\u0627\u06CC\u06CC "
               "\u06A9\u0647 \u0646\u0648\u0634\u062A\u0647\u200C\u0627\u06CC\u062F "
               "\u0628\u0647\u200C\u0645\u0648\u0642\u0639\u200C\u0627\u0646\u062F \u0648 \u0647\u06CC\u0686 "
               "\u062A\u0631\u062A\u06CC\u0628\u06CC \u06A9\u0627\u0631\u0647\u0627\u06CC \u0628\u0627 "
               "\u062A\u0623\u062E\u06CC\u0631 \u06A9\u0645\u062A\u0631\u06CC \u0646\u062F\u0627\u0631\u062F (1 "
               "\u06A9\u0627\u0631 \u0628\u0627 \u062A\u0623\u062E\u06CC\u0631). \u0627\u06CC\u0646 \u0647\u0645\u0627\u0646 "
               "\u067E\u0627\u0633\u062E\u06CC \u0627\u0633\u062A \u06A9\u0647 \u0627\u0644\u06AF\u0648\u0631\u06CC\u062A\u0645 "
               "\u0647\u0627\u062C\u0633\u0648\u0646 \u0645\u06CC\u200C\u062F\u0647\u062F."));

    // Back in English, the last verdict in English.
    w.pick_language("English");
    QCOMPARE(check->layoutDirection(), Qt::LeftToRight);
    QVERIFY(check->answer_field->alignment() & Qt::AlignLeft);
    QCOMPARE(check->verdict->text(),
             QString("Right: every job you named is on time, and no order leaves fewer jobs late (1 late). It is the "
                     "answer Hodgson's algorithm gives."));
}

void ExerciseCommandsTest::a_check_reads_the_table_as_it_is_then() {
    Window w;
    w.fill(four_jobs);
    w.app->check_an_answer();
    CheckWindow* check = w.app->check_window;
    // A table the window would refuse: the verdict's place says why.
    w.app->replace_table({{"1", "2", "3"}, {"2", "x", "5"}, {"3", "3", "7"}});
    check->answer_field->setText("1, 3");
    check->check();
    QCOMPARE(check->verdict->property("verdict").toString(), QString("table_fault"));
    QCOMPARE(check->verdict->text(), QString("No answer can be checked while row 2 of the job table has a fault: "
                                             "Please enter valid numeric values."));
    // No box, no mark: the check window is not where the table is edited.
    QVERIFY(w.dialogs->warnings.empty());
    w.pick_language("Persian");
    // "تا وقتی سطر 2 جدول کارها ایراد دارد، هیچ پاسخی بررسی نمی‌شود: " and the Persian warning.
    QVERIFY(check->verdict->text().startsWith(
        u("\u062A\u0627 \u0648\u0642\u062A\u06CC \u0633\u0637\u0631 2 \u062C\u062F\u0648\u0644 "
          "\u06A9\u0627\u0631\u0647\u0627 \u0627\u06CC\u0631\u0627\u062F \u062F\u0627\u0631\u062F\u060C "
          "\u0647\u06CC\u0686 \u067E\u0627\u0633\u062E\u06CC \u0628\u0631\u0631\u0633\u06CC "
          "\u0646\u0645\u06CC\u200C\u0634\u0648\u062F: ")));
    w.pick_language("English");
    // Mended, the next check reads the new table: jobs 1 and 3 are all its jobs.
    w.app->replace_table({{"1", "2", "3"}, {"3", "3", "7"}});
    check->check();
    QCOMPARE(check->verdict->property("verdict").toString(), QString("optimal"));
    QCOMPARE(check->verdict->text(), QString("Right: every job you named is on time, and no order leaves fewer jobs "
                                             "late (0 late). It is the answer Hodgson's algorithm gives."));
}

void ExerciseCommandsTest::a_long_verdict_scrolls() {
    // 200 jobs that all fit: an answer of one job leaves 199 that could join it.
    std::vector<hodgson::Job> jobs;
    for (std::int64_t j = 1; j <= 200; ++j) jobs.push_back({j, 1, 1000});
    Window w;
    w.fill(jobs);
    w.app->check_an_answer();
    CheckWindow* check = w.app->check_window;
    QVERIFY(QTest::qWaitForWindowExposed(check));
    check->answer_field->setText("1");
    check->check();
    // Jobs 2 to 200 could join; the window names the first hundred.
    QVERIFY(check->verdict->text().endsWith("100, 101, \u2026 and 99 more]."));
    // The whole verdict is there to be read, in a window made as small as it
    // goes: the area scrolls to its end.
    check->resize(check->minimumSizeHint());
    QApplication::processEvents();
    QVERIFY(check->verdict_area->verticalScrollBar()->maximum() > 0);
    QCOMPARE(check->verdict_area->verticalScrollBar()->value(), 0);
    QVERIFY(check->verdict->height() > check->verdict_area->viewport()->height());
}

// Running out of memory while the table is read: the verdict before is gone
// and the window says the check failed, in either language.
void ExerciseCommandsTest::a_check_that_fails_clears_the_last_verdict() {
    bool fail = false;
    CheckWindow check(nullptr, [&fail] {
        if (fail) throw std::bad_alloc();
        return hodgson::collect_jobs(std::vector<hodgson::JobFields>{
            {"1", "2", "3"}, {"2", "4", "5"}, {"3", "3", "7"}, {"4", "1", "8"}});
    });
    check.answer_field->setText("1 3 4");
    check.check();
    QCOMPARE(check.verdict->property("verdict").toString(), QString("optimal"));
    fail = true;
    check.check();
    QCOMPARE(check.verdict->property("verdict").toString(), QString("check_failed"));
    QCOMPARE(check.verdict->text(), QString("The answer could not be checked: the check failed unexpectedly."));
    check.set_language(hodgson::Language::persian, QString());
    // "پاسخ بررسی نشد: بررسی به‌طور غیرمنتظره‌ای انجام نشد."
    QCOMPARE(check.verdict->text(),
             u("\u067E\u0627\u0633\u062E \u0628\u0631\u0631\u0633\u06CC \u0646\u0634\u062F: "
               "\u0628\u0631\u0631\u0633\u06CC \u0628\u0647\u200C\u0637\u0648\u0631 "
               "\u063A\u06CC\u0631\u0645\u0646\u062A\u0638\u0631\u0647\u200C\u0627\u06CC "
               "\u0627\u0646\u062C\u0627\u0645 \u0646\u0634\u062F."));
    // The next check that works shows its verdict again.
    fail = false;
    check.check();
    QCOMPARE(check.verdict->property("verdict").toString(), QString("optimal"));
}

void ExerciseCommandsTest::shortcuts_and_menus_reach_the_commands() {
    Window w;
    w.fill(four_jobs);
    w.root->show();
    w.root->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.root.get()));
    QCOMPARE(w.app->new_exercise_action->shortcut().toString(), QString("Ctrl+Shift+N"));
    QCOMPARE(w.app->save_sheets_action->shortcut().toString(), QString("Ctrl+Shift+P"));
    QCOMPARE(w.app->check_answer_action->shortcut().toString(), QString("Ctrl+Shift+K"));

    // From a field of the table, as the user presses them.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w.dialogs->exercise_requests.size(), std::size_t{1});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w.dialogs->save_requests.size(), std::size_t{1});
    QCOMPARE(w.dialogs->save_requests[0].title, QString("Save Exercise Sheets"));
    QVERIFY(w.app->check_window == nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(w.app->check_window != nullptr);
    QVERIFY(w.app->check_window->isVisible());

    // The results area's menu offers Check an Answer above the other windows.
    const std::unique_ptr<QMenu> menu(w.app->results->create_context_menu());
    const QStringList entries = entries_of(*menu);
    QCOMPARE(entries.mid(entries.size() - 4),
             QStringList({"Check an Answer…", "Show Schedule Chart", "Show Step by Step", "Practice"}));

    // The menu entries follow the language.
    w.pick_language("Persian");
    // "تمرین جدید…", "ذخیره برگه‌های تمرین…", "بررسی یک پاسخ…"
    QCOMPARE(w.app->new_exercise_action->text(), u("\u062A\u0645\u0631\u06CC\u0646 \u062C\u062F\u06CC\u062F\u2026"));
    QCOMPARE(w.app->save_sheets_action->text(),
             u("\u0630\u062E\u06CC\u0631\u0647 \u0628\u0631\u06AF\u0647\u200C\u0647\u0627\u06CC "
               "\u062A\u0645\u0631\u06CC\u0646\u2026"));
    QCOMPARE(w.app->check_answer_action->text(), u("\u0628\u0631\u0631\u0633\u06CC \u06CC\u06A9 \u067E\u0627\u0633\u062E\u2026"));
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    hodgson::ui::apply_appearance(application);
    ExerciseCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "exercise_commands_test.moc"
