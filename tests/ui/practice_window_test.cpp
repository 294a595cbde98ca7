// SPDX-License-Identifier: GPL-3.0-or-later

// The Practice window driven headless: opened with Ctrl+Shift+T and from the
// context menus, a table refused as Calculate refuses it, a table too long
// for practice, a whole run of the six-job example answered by keyboard
// against answers worked out by hand (in English and, with Persian digits,
// in Persian), a wrong answer's hint and the answer revealed after a second
// one, the summary, Again, New Exercise, the cards as a way to type job
// numbers, what the picture withholds, every card of a long row in reach by
// keys, wheel and clicks, the picture outliving the exercise it was given,
// F1 and F2, and what a screen reader is told and reads; and that no session
// is lost unasked: Ctrl+Shift+T on the same table brings it forward, another
// table and Again ask first once answers are given, a changed main table is
// said, and New Exercise never puts a table practice refuses into the main
// window.

#include "recording_dialogs.h"
#include "window_fixture.h"

#include "hodgson/exercises/exercise.h"
#include "hodgson/ui/appearance.h"
#include "hodgson/ui/job_scheduler_app.h"
#include "hodgson/ui/practice_window.h"
#include "accessibility/announcer.h"
#include "step_canvas/step_canvas.h"

#include <poppler-document.h>
#include <poppler-page.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

using hodgson::Language;
using hodgson::ui::PracticeWindow;
using hodgson_test::Window;

namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// Pass 1 places job 1 (0 to 2, due 3) and job 2 (2 to 6, due 5: late);
// job 2 is the longer and goes. Pass 2 keeps job 1 at 0 to 2 and places
// job 3 (2 to 5, due 7), job 4 (5 to 6, due 8), job 5 (6 to 8, due 9) and
// job 6 (8 to 11, due 12), all on time. On time: 1, 3, 4, 5, 6; late: 2.
const std::vector<hodgson::Job> six_jobs{{1, 2, 3}, {2, 4, 5}, {3, 3, 7}, {4, 1, 8}, {5, 2, 9}, {6, 3, 12}};

struct Asked {
    const char* question;
    const char* answer;  // as typed
};

// The six-job example's questions in order, with the answers by hand.
const Asked english_run[] = {
    {"Put the jobs in due-date order (equal due dates keep the table's order)", "1 2 3 4 5 6"},
    {"Job 1 starts at 0. When does it finish?", "2"},
    {"Is job 1 on time?", "o"},
    {"Job 2 starts at 2. When does it finish?", "6"},
    {"Is job 2 on time?", "l"},
    {"Job 2 finishes late. Which job goes?", "2"},
    {"Job 3 starts at 2. When does it finish?", "5"},
    {"Is job 3 on time?", "on time"},
    {"Job 4 starts at 5. When does it finish?", "6"},
    {"Is job 4 on time?", "o"},
    {"Job 5 starts at 6. When does it finish?", "8"},
    {"Is job 5 on time?", "o"},
    {"Job 6 starts at 8. When does it finish?", "11"},
    {"Is job 6 on time?", "o"},
    {"Which jobs are on time, in order?", "1, 3, 4, 5, 6"},
    {"Which jobs are late?", "2"},
};
constexpr int question_count = 16;

// A clock the test moves by hand, so that the time taken is known.
struct TestClock {
    std::chrono::steady_clock::time_point now{};
    PracticeWindow::Clock clock() {
        return [this] { return now; };
    }
};

PracticeWindow* open_with_keys(Window& w) {
    w.root->show();
    w.root->activateWindow();
    if (!QTest::qWaitForWindowActive(w.root.get())) return nullptr;
    QTest::keyClick(w.root.get(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    PracticeWindow* practice = w.app->practice_window;
    if (practice == nullptr) return nullptr;
    practice->activateWindow();
    if (!QTest::qWaitForWindowActive(practice)) return nullptr;
    QApplication::processEvents();
    return practice;
}

// Ctrl+Shift+T pressed again in the main window; the Practice window is
// left to raise itself.
bool press_practice_keys(Window& w) {
    w.root->activateWindow();
    // The Practice window counts as the main window's for isActiveWindow():
    // wait for the main window itself.
    if (!QTest::qWaitFor([&w] { return QApplication::activeWindow() == w.root.get(); })) return false;
    QTest::keyClick(w.root.get(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::processEvents();
    return true;
}

// The Practice window has come forward: it is the active window.
bool came_forward(const PracticeWindow* practice) {
    return QTest::qWaitFor([practice] { return QApplication::activeWindow() == practice; });
}

// The texts of the questions asked before answers are lost, by hand.
const QString again_question_english =
    "Start this practice again from the first question? The answers given so far will be lost.";
const QString table_question_english =
    "The main window's table has changed since this practice began. Start practice on the new table? The answers "
    "given so far will be lost.";
const QString table_changed_english =
    "The main window's table has changed since this practice began; the practice goes on with the table it began "
    "with. Ctrl+Shift+T in the main window starts practice on the new table.";
// "این تمرین از پرسش نخست دوباره شروع شود؟ پاسخ‌هایی که تا اینجا داده‌اید از دست می‌روند."
const char* const again_question_persian =
    "\u0627\u06CC\u0646 \u062A\u0645\u0631\u06CC\u0646 \u0627\u0632 \u067E\u0631\u0633\u0634 "
    "\u0646\u062E\u0633\u062A \u062F\u0648\u0628\u0627\u0631\u0647 \u0634\u0631\u0648\u0639 "
    "\u0634\u0648\u062F\u061F \u067E\u0627\u0633\u062E\u200C\u0647\u0627\u06CC\u06CC \u06A9\u0647 "
    "\u062A\u0627 \u0627\u06CC\u0646\u062C\u0627 \u062F\u0627\u062F\u0647\u200C\u0627\u06CC\u062F "
    "\u0627\u0632 \u062F\u0633\u062A \u0645\u06CC\u200C\u0631\u0648\u0646\u062F.";
// "جدول پنجره اصلی از آغاز این تمرین تغییر کرده است. تمرین با جدول تازه
// شروع شود؟ پاسخ‌هایی که تا اینجا داده‌اید از دست می‌روند."
const char* const table_question_persian =
    "\u062C\u062F\u0648\u0644 \u067E\u0646\u062C\u0631\u0647 \u0627\u0635\u0644\u06CC \u0627\u0632 "
    "\u0622\u063A\u0627\u0632 \u0627\u06CC\u0646 \u062A\u0645\u0631\u06CC\u0646 "
    "\u062A\u063A\u06CC\u06CC\u0631 \u06A9\u0631\u062F\u0647 \u0627\u0633\u062A. "
    "\u062A\u0645\u0631\u06CC\u0646 \u0628\u0627 \u062C\u062F\u0648\u0644 \u062A\u0627\u0632\u0647 "
    "\u0634\u0631\u0648\u0639 \u0634\u0648\u062F\u061F \u067E\u0627\u0633\u062E\u200C\u0647\u0627\u06CC\u06CC "
    "\u06A9\u0647 \u062A\u0627 \u0627\u06CC\u0646\u062C\u0627 \u062F\u0627\u062F\u0647\u200C\u0627\u06CC\u062F "
    "\u0627\u0632 \u062F\u0633\u062A \u0645\u06CC\u200C\u0631\u0648\u0646\u062F.";
// "تمرین گام به گام", "شروع دوباره", "ادامه همین تمرین"
const char* const practice_title_persian =
    "\u062A\u0645\u0631\u06CC\u0646 \u06AF\u0627\u0645 \u0628\u0647 \u06AF\u0627\u0645";
const char* const start_over_persian = "\u0634\u0631\u0648\u0639 \u062F\u0648\u0628\u0627\u0631\u0647";
const char* const keep_practising_persian = "\u0627\u062F\u0627\u0645\u0647 \u0647\u0645\u06CC\u0646 \u062A\u0645\u0631\u06CC\u0646";

// Typed where the cursor is, then Enter. A Persian character comes as a
// key event that carries its text, as a Persian keyboard layout sends it.
void type_answer(const QString& answer) {
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target != nullptr);
    for (const QChar c : answer) {
        if (c.unicode() < 0x80) QTest::keyClick(target, c.toLatin1());
        else QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QTest::keyClick(target, Qt::Key_Return);
}

QString reply_of(const PracticeWindow& practice) { return practice.reply_label->text(); }
QString question_of(const PracticeWindow& practice) { return practice.question_label->text(); }

// Every text the picture draws.
QStringList picture_texts(const hodgson::steps::StepPicture& picture) {
    QStringList texts;
    const auto add = [&texts](const hodgson::chart::TextItem& item) {
        if (!item.text.empty()) texts << QString::fromStdString(item.text);
    };
    for (const auto* item : {&picture.pass, &picture.step, &picture.counts, &picture.late_heading}) add(*item);
    for (const auto& line : picture.sentence) add(line);
    for (const auto& card : picture.cards) {
        add(card.number);
        add(card.processing);
        add(card.due);
        if (card.completion) add(*card.completion);
    }
    for (const auto& note : {picture.late_note, picture.goes_note, picture.more_before, picture.more_after, picture.more_late}) {
        if (note) add(*note);
    }
    for (const auto& chip : picture.chips) add(chip.number);
    return texts;
}

QStringList card_numbers(const hodgson::steps::StepPicture& picture) {
    QStringList numbers;
    for (const auto& card : picture.cards) numbers << QString::fromStdString(card.number.text);
    return numbers;
}

// 30 jobs of time 1 all due at 100, in due-date order: all on time.
std::vector<hodgson::Job> thirty_jobs() {
    std::vector<hodgson::Job> jobs;
    for (std::int64_t k = 1; k <= 30; ++k) jobs.push_back({k, 1, 100});
    return jobs;
}

// A turn of the mouse wheel over the canvas: one notch is 120.
void turn_wheel(QWidget* canvas, QPoint angle) {
    const QPointF at(canvas->width() / 2.0, canvas->height() / 2.0);
    QWheelEvent wheel(at, canvas->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(canvas, &wheel);
}

// What the window raised for a screen reader, in order.
QStringList said;
void record(QAccessibleEvent* event) {
    if (event->type() != QAccessible::Alert) return;
    if (QAccessibleInterface* alert = event->accessibleInterface()) said << alert->text(QAccessible::Name);
}

}  // namespace

class PracticeWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void opens_with_ctrl_shift_t_and_from_the_context_menus();
    void a_faulty_table_is_refused_with_its_field_marked();
    void tables_practice_does_not_take_are_refused_data();
    void tables_practice_does_not_take_are_refused();
    void a_whole_run_by_keyboard();
    void wrong_answers_get_a_hint_then_the_answer();
    void again_starts_over();
    void persian_run_with_persian_digits();
    void follows_the_language();
    void the_picture_withholds_what_is_asked();
    void cards_add_their_job_numbers();
    void every_card_can_be_reached();
    void the_picture_keeps_what_it_draws();
    void new_exercise_comes_from_the_same_parameters();
    void new_exercise_never_puts_a_table_practice_refuses_into_the_main_window();
    void ctrl_shift_t_brings_the_session_forward_on_the_same_table();
    void another_table_asks_before_answers_are_lost_data();
    void another_table_asks_before_answers_are_lost();
    void again_asks_before_answers_are_lost();
    void says_when_the_main_table_is_no_longer_the_one_practised();
    void f1_names_the_keys();
    void f2_reads_the_picture();
    void saves_the_practice_record();
};

void PracticeWindowTest::initTestCase() { hodgson::ui::watch_handed_on(record); }

void PracticeWindowTest::opens_with_ctrl_shift_t_and_from_the_context_menus() {
    Window w;
    w.fill(six_jobs);
    QCOMPARE(w.app->practice_action->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
    QCOMPARE(w.app->practice_action->text(), QString("Practice"));
    PracticeWindow* practice = open_with_keys(w);
    QVERIFY(practice != nullptr);
    QVERIFY(practice->isVisible());
    QVERIFY(practice->isWindow());
    QCOMPARE(practice->parentWidget(), w.root.get());
    QCOMPARE(practice->windowTitle(), QString("Practice"));
    QCOMPARE(question_of(*practice), QString(english_run[0].question));
    // The cursor is in the answer field, ready for the first answer.
    QCOMPARE(QApplication::focusWidget(), practice->answer_field);
    // Practice never fills the results area.
    QVERIFY(w.app->results->content().isEmpty());

    // Esc and Ctrl+W close it; the keys open the same window again.
    for (const QKeyCombination key : {QKeyCombination(Qt::Key_Escape), Qt::CTRL | Qt::Key_W}) {
        QCOMPARE(open_with_keys(w), practice);
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
        QVERIFY2(!practice->isVisible(), qPrintable(QKeySequence(key).toString()));
    }

    // The results area's menu has it after Step by Step, and so does a field's.
    const std::unique_ptr<QMenu> menu(w.app->results->create_context_menu());
    QCOMPARE(menu->actions().last(), w.app->practice_action);
    const std::vector<QAction*> windows = w.app->window_menu_actions();
    const auto steps_at = std::find(windows.begin(), windows.end(), w.app->steps_action);
    QVERIFY(steps_at + 1 != windows.end());
    QCOMPARE(*(steps_at + 1), w.app->practice_action);
    menu->actions().last()->trigger();
    QVERIFY(practice->isVisible());
    QCOMPARE(question_of(*practice), QString(english_run[0].question));
}

void PracticeWindowTest::a_faulty_table_is_refused_with_its_field_marked() {
    Window w;
    w.fill(six_jobs);
    w.set_row(2, "3", "x", "7");
    // What Calculate shows for this table.
    w.app->calculate_schedule();
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{1});
    const QString calculate_says = w.dialogs->warnings[0].message;
    QCOMPARE(calculate_says, QString("Please enter valid numeric values."));
    w.app->row_widgets(2).tj_entry->setText("y");  // editing clears the mark
    QVERIFY(!w.app->row_widgets(2).tj_entry->property("error").toBool());

    w.app->practice_action->trigger();
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{2});
    QCOMPARE(w.dialogs->warnings[1].message, calculate_says);
    QVERIFY(w.app->row_widgets(2).tj_entry->property("error").toBool());
    QVERIFY(w.app->practice_window == nullptr);
}

void PracticeWindowTest::tables_practice_does_not_take_are_refused_data() {
    QTest::addColumn<int>("jobs");
    QTest::addColumn<int>("repeated_row");  // a row (from 0) that gets job number 1 again; -1 for none
    QTest::addColumn<QString>("message");
    QTest::newRow("31 jobs") << 31 << -1 << "Practice takes at most 30 jobs; this table has 31.";
    QTest::newRow("job number twice")
        << 5 << 3
        << "This table cannot be practised: job number 1 appears more than once, and practice needs every job "
           "number to be unique.";
}

void PracticeWindowTest::tables_practice_does_not_take_are_refused() {
    QFETCH(int, jobs);
    QFETCH(int, repeated_row);
    QFETCH(QString, message);
    Window w;
    std::vector<hodgson::Job> table;
    for (std::int64_t j = 1; j <= jobs; ++j) table.push_back({j == repeated_row + 1 ? 1 : j, 1, 40});
    w.fill(table);
    w.app->practice_action->trigger();
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{1});
    QCOMPARE(w.dialogs->warnings[0].message, message);
    QVERIFY(w.app->practice_window == nullptr);
    // Without the last row, or with the number put right, the table is taken.
    const std::size_t last = static_cast<std::size_t>(repeated_row >= 0 ? repeated_row : jobs - 1);
    if (repeated_row >= 0) {
        w.app->row_widgets(last).j_entry->setText(QString::number(repeated_row + 1));
    } else {
        w.app->row_widgets(last).j_entry->clear();
        w.app->row_widgets(last).tj_entry->clear();
        w.app->row_widgets(last).dj_entry->clear();
    }
    w.app->practice_action->trigger();
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{1});
    QVERIFY(w.app->practice_window != nullptr);
    QCOMPARE(w.app->practice_window->exercise()->model().job_count(),
             static_cast<std::size_t>(repeated_row >= 0 ? jobs : 30));
}

void PracticeWindowTest::a_whole_run_by_keyboard() {
    Window w;
    w.fill(six_jobs);
    PracticeWindow* practice = open_with_keys(w);
    QVERIFY(practice != nullptr);
    TestClock clock;
    practice->set_clock(clock.clock());
    practice->again();
    QCOMPARE(practice->progress->maximum(), question_count);
    for (int i = 0; i < question_count; ++i) {
        const Asked& asked = english_run[i];
        QCOMPARE(question_of(*practice), QString(asked.question));
        QCOMPARE(practice->progress->value(), i);
        QCOMPARE(practice->progress->text(), QString("%1 of 16 questions done").arg(i));
        QCOMPARE(QApplication::focusWidget(), practice->answer_field);
        if (i == question_count - 1) clock.now += std::chrono::seconds(125);
        type_answer(u(asked.answer));
        QCOMPARE(reply_of(*practice), QString("Right."));
        QCOMPARE(practice->answer_field->text(), QString());
    }
    QVERIFY(practice->session()->finished());
    QCOMPARE(practice->progress->value(), question_count);
    QVERIFY(practice->question_label->isHidden());
    QVERIFY(practice->summary_label->isVisibleTo(practice));
    QCOMPARE(practice->summary_label->text(),
             QString("Done: 16 of 16 answers right at the first try.\n"
                     "Mistakes: order 0, completion time 0, on time / late 0, job that goes 0, final answer 0.\n"
                     "Time taken: 2 min 5 s."));
    // Enter again changes nothing.
    type_answer("1");
    QCOMPARE(practice->session()->done(), std::size_t{16});
    QVERIFY(w.app->results->content().isEmpty());
}

void PracticeWindowTest::wrong_answers_get_a_hint_then_the_answer() {
    Window w;
    w.fill(six_jobs);
    PracticeWindow* practice = open_with_keys(w);
    QVERIFY(practice != nullptr);
    TestClock clock;
    practice->set_clock(clock.clock());
    practice->again();
    type_answer(u(english_run[0].answer));

    // Job 1 starts at 0 and takes 2: 3 is wrong, the hint names the rule.
    QCOMPARE(question_of(*practice), QString(english_run[1].question));
    said.clear();
    type_answer("3");
    QCOMPARE(question_of(*practice), QString(english_run[1].question));
    QCOMPARE(reply_of(*practice), QString("Not right. A job finishes at its start plus its processing time."));
    QCOMPARE(practice->progress->value(), 1);
    // The wrong answer is selected: typing replaces it.
    QCOMPARE(practice->answer_field->selectedText(), QString("3"));
    // Said as it appears; the label is the text a screen reader reads.
    QCOMPARE(said, QStringList{reply_of(*practice)});
    QCOMPARE(QAccessible::queryAccessibleInterface(practice->reply_label)->text(QAccessible::Name), reply_of(*practice));
    // An answer that is no number is asked again without a try counted.
    type_answer("soon");
    QCOMPARE(reply_of(*practice), QString("Not read as an answer; no try counted. Expected a number."));
    QCOMPARE(question_of(*practice), QString(english_run[1].question));
    // The second wrong answer: the right one is shown, and on it goes.
    type_answer("4");
    // Under the next question, the revealed answer names its own question;
    // the next one is said with what it needs.
    QCOMPARE(reply_of(*practice),
             QString("Not right again. The answer to “Job 1 starts at 0. When does it finish?” is 2."));
    QCOMPARE(question_of(*practice), QString(english_run[2].question));
    QCOMPARE(said.last(), QString("Not right again. The answer to “Job 1 starts at 0. When does it finish?” is 2. "
                                  "Is job 1 on time? Job 1 finishes at 2; its due date is 3."));
    QCOMPARE(QAccessible::queryAccessibleInterface(practice->question_label)->text(QAccessible::Name),
             QString("Is job 1 on time?"));
    QCOMPARE(practice->progress->value(), 2);

    // A wrong final answer once, then right: a mistake, and not right at the first try.
    for (int i = 2; i < question_count - 2; ++i) type_answer(u(english_run[i].answer));
    QCOMPARE(question_of(*practice), QString(english_run[14].question));
    type_answer("1 2 3 4 5 6");
    QVERIFY(reply_of(*practice).startsWith("Not right. "));
    type_answer(u(english_run[14].answer));
    QCOMPARE(reply_of(*practice), QString("Right."));
    // Twice wrong about the late jobs.
    type_answer("3");
    type_answer("4");
    QCOMPARE(reply_of(*practice), QString("Not right again. The answer to “Which jobs are late?” is 2."));
    QVERIFY(practice->session()->finished());
    QCOMPARE(said.last(), reply_of(*practice) + '\n' + practice->summary_label->text());
    QCOMPARE(practice->summary_label->text(),
             QString("Done: 13 of 16 answers right at the first try.\n"
                     "Mistakes: order 0, completion time 1, on time / late 0, job that goes 0, final answer 2.\n"
                     "Time taken: 0 min 0 s."));
}

void PracticeWindowTest::again_starts_over() {
    Window w;
    w.fill(six_jobs);
    PracticeWindow* practice = open_with_keys(w);
    QVERIFY(practice != nullptr);
    for (const Asked& asked : english_run) type_answer(u(asked.answer));
    QVERIFY(practice->session()->finished());
    QVERIFY(practice->answer_field->isReadOnly());

    // By keyboard: Tab from the field reaches the button after the answer button.
    QCOMPARE(QApplication::focusWidget(), practice->answer_field);
    QTest::keyClick(practice->answer_field, Qt::Key_Tab);
    if (QApplication::focusWidget() == practice->answer_button) QTest::keyClick(practice->answer_button, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), practice->again_button);
    // The answers given would be lost: the user is asked first, and says yes.
    w.dialogs->question_answers.push_back(true);
    QTest::keyClick(practice->again_button, Qt::Key_Space);
    QCOMPARE(w.dialogs->questions.size(), std::size_t{1});

    QVERIFY(!practice->session()->finished());
    QCOMPARE(practice->session()->done(), std::size_t{0});
    QCOMPARE(practice->progress->value(), 0);
    QCOMPARE(question_of(*practice), QString(english_run[0].question));
    QVERIFY(!practice->answer_field->isReadOnly());
    QVERIFY(practice->summary_label->isHidden());
    QCOMPARE(reply_of(*practice), QString());
    QCOMPARE(QApplication::focusWidget(), practice->answer_field);
    type_answer("1 2 3 4 5 6");
    QCOMPARE(reply_of(*practice), QString("Right."));
}

void PracticeWindowTest::persian_run_with_persian_digits() {
    Window w;
    w.pick_language("Persian");
    w.fill(six_jobs);
    PracticeWindow* practice = open_with_keys(w);
    QVERIFY(practice != nullptr);
    TestClock clock;
    practice->set_clock(clock.clock());
    practice->again();
    // "تمرین گام به گام"
    QCOMPARE(practice->windowTitle(),
             u("\u062A\u0645\u0631\u06CC\u0646 \u06AF\u0627\u0645 \u0628\u0647 \u06AF\u0627\u0645"));
    QCOMPARE(practice->layoutDirection(), Qt::RightToLeft);

    // The answers of the English run, in Persian digits and the Persian
    // comma; on time and late in Persian words.
    const QString on_time = u("\u0628\u0647\u200C\u0645\u0648\u0642\u0639");      // به‌موقع
    const QString late = u("\u0628\u0627 \u062A\u0623\u062E\u06CC\u0631");          // با تأخیر
    const QString persian_answers[] = {
        u("\u06F1 \u06F2 \u06F3 \u06F4 \u06F5 \u06F6"), u("\u06F2"), on_time, u("\u06F6"), late, u("\u06F2"),
        u("\u06F5"), on_time, u("\u06F6"), on_time, u("\u06F8"), on_time, u("\u06F1\u06F1"), on_time,
        u("\u06F1\u060C \u06F3\u060C \u06F4\u060C \u06F5\u060C \u06F6"), u("\u06F2")};
    // "درست است."
    const QString right = u("\u062F\u0631\u0633\u062A \u0627\u0633\u062A.");
    for (int i = 0; i < question_count; ++i) {
        if (i == question_count - 1) clock.now += std::chrono::seconds(61);
        // Every question is in Persian.
        QVERIFY2(!question_of(*practice).contains(QRegularExpression("[A-Za-z]")), qPrintable(question_of(*practice)));
        type_answer(persian_answers[i]);
        QVERIFY2(reply_of(*practice) == right, qPrintable(QString::number(i) + ": " + reply_of(*practice)));
    }
    QVERIFY(practice->session()->finished());
    // "پایان: 16 پاسخ از 16 پاسخ در بار نخست درست بود."
    // "اشتباه‌ها: ترتیب 0، زمان تکمیل 0، به‌موقع / با تأخیر 0، کاری که حذف می‌شود 0، پاسخ پایانی 0."
    // "زمان صرف‌شده: 1 دقیقه و 1 ثانیه."
    QCOMPARE(practice->summary_label->text(),
             u("\u067E\u0627\u06CC\u0627\u0646: 16 \u067E\u0627\u0633\u062E \u0627\u0632 16 \u067E\u0627\u0633\u062E "
               "\u062F\u0631 \u0628\u0627\u0631 \u0646\u062E\u0633\u062A \u062F\u0631\u0633\u062A \u0628\u0648\u062F.\n"
               "\u0627\u0634\u062A\u0628\u0627\u0647\u200C\u0647\u0627: \u062A\u0631\u062A\u06CC\u0628 0\u060C "
               "\u0632\u0645\u0627\u0646 \u062A\u06A9\u0645\u06CC\u0644 0\u060C "
               "\u0628\u0647\u200C\u0645\u0648\u0642\u0639 / \u0628\u0627 \u062A\u0623\u062E\u06CC\u0631 0\u060C "
               "\u06A9\u0627\u0631\u06CC \u06A9\u0647 \u062D\u0630\u0641 \u0645\u06CC\u200C\u0634\u0648\u062F 0\u060C "
               "\u067E\u0627\u0633\u062E \u067E\u0627\u06CC\u0627\u0646\u06CC 0.\n"
               "\u0632\u0645\u0627\u0646 \u0635\u0631\u0641\u200C\u0634\u062F\u0647: 1 \u062F\u0642\u06CC\u0642\u0647 "
               "\u0648 1 \u062B\u0627\u0646\u06CC\u0647."));
    // The picture is laid out right to left: the first card at the right.
    const auto& cards = practice->canvas->picture().cards;
    QVERIFY(cards.size() >= 2);
    QVERIFY(cards.front().rect.x > cards.back().rect.x);
}

void PracticeWindowTest::follows_the_language() {
    Window w;
    w.fill(six_jobs);
    PracticeWindow* practice = open_with_keys(w);
    QVERIFY(practice != nullptr);
    type_answer("1 2 3 4 5 6");
    type_answer("3");
    QCOMPARE(practice->layoutDirection(), Qt::LeftToRight);
    w.pick_language("Persian");
    QCOMPARE(practice->layoutDirection(), Qt::RightToLeft);
    // The same question and the same reply, said again in Persian:
    // "کار 1 در زمان 0 شروع می‌شود. چه زمانی تمام می‌شود؟"
    QCOMPARE(question_of(*practice),
             u("\u06A9\u0627\u0631 1 \u062F\u0631 \u0632\u0645\u0627\u0646 0 \u0634\u0631\u0648\u0639 "
               "\u0645\u06CC\u200C\u0634\u0648\u062F. \u0686\u0647 \u0632\u0645\u0627\u0646\u06CC "
               "\u062A\u0645\u0627\u0645 \u0645\u06CC\u200C\u0634\u0648\u062F\u061F"));
    // "درست نیست. هر کار در زمان شروعش به‌علاوه زمان پردازشش تمام می‌شود."
    QCOMPARE(reply_of(*practice),
             u("\u062F\u0631\u0633\u062A \u0646\u06CC\u0633\u062A. \u0647\u0631 \u06A9\u0627\u0631 "
               "\u062F\u0631 \u0632\u0645\u0627\u0646 \u0634\u0631\u0648\u0639\u0634 "
               "\u0628\u0647\u200C\u0639\u0644\u0627\u0648\u0647 \u0632\u0645\u0627\u0646 "
               "\u067E\u0631\u062F\u0627\u0632\u0634\u0634 \u062A\u0645\u0627\u0645 "
               "\u0645\u06CC\u200C\u0634\u0648\u062F."));
    // The session goes on where it was.
    QCOMPARE(practice->session()->done(), std::size_t{1});
    QCOMPARE(practice->session()->tries(), std::size_t{1});
}

void PracticeWindowTest::the_picture_withholds_what_is_asked() {
    Window w;
    // Due-date order 8, 9, 7. Job 8 (tj 2, due 2) finishes at 2, on time;
    // job 9 (tj 1, due 3) at 3, on time; job 7 (tj 3, due 4) at 6, late, and
    // being the longest it goes. The second pass keeps 8 and 9: no more
    // questions until the final ones.
    w.fill({{7, 3, 4}, {8, 2, 2}, {9, 1, 3}});
    PracticeWindow* practice = open_with_keys(w);
    QVERIFY(practice != nullptr);
    practice->resize(1040, 820);
    QApplication::processEvents();
    const auto picture = [practice]() -> const hodgson::steps::StepPicture& { return practice->canvas->picture(); };

    // The order question: the cards in table order, no count of passes or steps.
    QCOMPARE(card_numbers(picture()), QStringList({"7", "8", "9"}));
    QCOMPARE(QString::fromStdString(picture().step.text), QString());
    type_answer("8 9 7");
    type_answer("2");
    type_answer("o");
    type_answer("3");
    type_answer("o");

    // "Job 7 starts at 3. When does it finish?": 6 is nowhere among the
    // picture's texts, nor is it marked late, nor has it a bar.
    QCOMPARE(question_of(*practice), QString("Job 7 starts at 3. When does it finish?"));
    QCOMPARE(card_numbers(picture()), QStringList({"8", "9", "7"}));
    QVERIFY2(!picture_texts(picture()).contains("6"), qPrintable(picture_texts(picture()).join(" | ")));
    const auto& asked = picture().cards[2];
    QVERIFY(asked.current);
    QVERIFY(!asked.late);
    QVERIFY(!picture().late_note.has_value());
    QVERIFY(!picture().goes_note.has_value());
    QCOMPARE(picture().strip.lane.bars.size(), std::size_t{2});
    // The jobs placed before keep their times.
    QVERIFY(picture_texts(picture()).contains("2"));
    QVERIFY(picture_texts(picture()).contains("3"));
    QCOMPARE(QString::fromStdString(picture().pass.text), QString("Pass 1"));

    // "Is job 7 on time?": the time is there, nothing says late.
    type_answer("6");
    QVERIFY(picture_texts(picture()).contains("6"));
    QVERIFY(!picture().cards[2].late);
    QVERIFY(!picture().late_note.has_value());
    QCOMPARE(picture().strip.lane.bars.size(), std::size_t{2});

    // "Job 7 finishes late. Which job goes?": late, but no job is said to go.
    type_answer("l");
    QCOMPARE(question_of(*practice), QString("Job 7 finishes late. Which job goes?"));
    QVERIFY(picture().cards[2].late);
    QVERIFY(picture().late_note.has_value());
    QVERIFY(!picture().goes_note.has_value());
    for (const auto& card : picture().cards) QVERIFY(!card.chosen);

    // The final questions: the jobs in table order, nothing of the passes.
    type_answer("7");
    for (const char* final_question : {"Which jobs are on time, in order?", "Which jobs are late?"}) {
        QCOMPARE(question_of(*practice), QString(final_question));
        QCOMPARE(card_numbers(picture()), QStringList({"7", "8", "9"}));
        for (const auto& card : picture().cards) QVERIFY(!card.placed && !card.late && !card.completion);
        QVERIFY(picture().chips.empty());
        QCOMPARE(QString::fromStdString(picture().late_heading.text), QString());
        QCOMPARE(QString::fromStdString(picture().pass.text), QString());
        QVERIFY(picture().strip.lane.bars.empty());
        type_answer(QString(final_question).contains("late") ? "7" : "8 9");
    }
    QVERIFY(practice->session()->finished());
}

void PracticeWindowTest::cards_add_their_job_numbers() {
    Window w;
    w.fill({{7, 3, 4}, {8, 2, 2}, {9, 1, 3}});
    PracticeWindow* practice = open_with_keys(w);
    QVERIFY(practice != nullptr);
    QApplication::processEvents();
    const auto click_card = [practice](const char* number) {
        for (const auto& card : practice->canvas->picture().cards) {
            if (card.number.text == number) {
                QTest::mouseClick(practice->canvas, Qt::LeftButton, {},
                                  QPointF(card.rect.centre_x(), card.rect.centre_y()).toPoint());
                return;
            }
        }
        QFAIL(number);
    };
    click_card("8");
    click_card("9");
    click_card("7");
    QCOMPARE(practice->answer_field->text(), QString("8 9 7"));
    QCOMPARE(QApplication::focusWidget(), practice->answer_field);
    QTest::keyClick(practice->answer_field, Qt::Key_Return);
    QCOMPARE(reply_of(*practice), QString("Right."));
    // A question asking for a time takes no job number from a card.
    click_card("8");
    QCOMPARE(practice->answer_field->text(), QString());
}

void PracticeWindowTest::every_card_can_be_reached() {
    Window w;
    w.fill(thirty_jobs());
    PracticeWindow* practice = open_with_keys(w);
    QVERIFY(practice != nullptr);
    const auto picture = [practice]() -> const hodgson::steps::StepPicture& { return practice->canvas->picture(); };
    const auto first_shown = [&picture] { return picture().hidden_before; };
    for (const QSize size : {QSize(1366, 768), QSize(1024, 700)}) {
        practice->resize(size);
        QApplication::processEvents();
        // The order question: the row from its start, far too long to show whole.
        QCOMPARE(question_of(*practice), QString(english_run[0].question));
        QCOMPARE(first_shown(), std::size_t{0});
        const std::size_t shown = picture().cards.size();
        QVERIFY2(shown < 30, qPrintable(QString::number(shown)));
        QCOMPARE(picture().hidden_after, 30 - shown);

        // From the answer field, with Alt: the cursor stays where it is.
        QTest::keyClick(practice->answer_field, Qt::Key_End, Qt::AltModifier);
        QCOMPARE(card_numbers(picture()).last(), QString("30"));
        QCOMPARE(first_shown(), 30 - shown);
        QTest::keyClick(practice->answer_field, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(first_shown(), 29 - shown);
        QTest::keyClick(practice->answer_field, Qt::Key_Home, Qt::AltModifier);
        QCOMPARE(card_numbers(picture()).first(), QString("1"));
        QTest::keyClick(practice->answer_field, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(first_shown(), std::size_t{1});
        QTest::keyClick(practice->answer_field, Qt::Key_PageDown, Qt::AltModifier);
        QCOMPARE(first_shown(), std::min(1 + shown, 30 - shown));
        QTest::keyClick(practice->answer_field, Qt::Key_PageUp, Qt::AltModifier);
        QCOMPARE(first_shown(), std::min(1 + shown, 30 - shown) - shown);
        QCOMPARE(QApplication::focusWidget(), practice->answer_field);
        QCOMPARE(practice->answer_field->text(), QString());

        // The wheel, three cards a notch.
        QTest::keyClick(practice->answer_field, Qt::Key_Home, Qt::AltModifier);
        turn_wheel(practice->canvas, QPoint(0, -120));
        QCOMPARE(first_shown(), std::size_t{3});
        turn_wheel(practice->canvas, QPoint(0, 120));
        QCOMPARE(first_shown(), std::size_t{0});

        // "N more": a click shows the cards it counts and leaves the cursor
        // in the answer field, which takes no job number from it.
        const auto more = *picture().more_after_area;
        QCOMPARE(QString::fromStdString(picture().more_after->text), QString("%1 more").arg(30 - shown));
        QTest::mouseClick(practice->canvas, Qt::LeftButton, {}, QPointF(more.centre_x(), more.centre_y()).toPoint());
        QCOMPARE(first_shown(), std::min(shown, 30 - shown));
        QCOMPARE(QApplication::focusWidget(), practice->answer_field);
        QCOMPARE(practice->answer_field->text(), QString());

        // Shift+Tab reaches the picture, where the keys need no Alt; Tab goes back.
        QTest::keyClick(practice->answer_field, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(practice->canvas));
        QTest::keyClick(practice->canvas, Qt::Key_End);
        QCOMPARE(card_numbers(picture()).last(), QString("30"));
        QTest::keyClick(practice->canvas, Qt::Key_Home);
        QCOMPARE(first_shown(), std::size_t{0});
        QTest::keyClick(practice->canvas, Qt::Key_Right);
        QCOMPARE(first_shown(), std::size_t{1});
        QTest::keyClick(practice->canvas, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), practice->answer_field);
        QTest::keyClick(practice->answer_field, Qt::Key_Home, Qt::AltModifier);
    }

    // Scrolled to the end, the next question shows its own job again.
    QTest::keyClick(practice->answer_field, Qt::Key_End, Qt::AltModifier);
    QStringList order;
    for (int k = 1; k <= 30; ++k) order << QString::number(k);
    type_answer(order.join(' '));
    QCOMPARE(question_of(*practice), QString("Job 1 starts at 0. When does it finish?"));
    QCOMPARE(first_shown(), std::size_t{0});
    QVERIFY(picture().cards.front().current);
    QCOMPARE(card_numbers(picture()).first(), QString("1"));
    // Down the row: the job asked about is always among the cards shown.
    const auto asked_card = [&picture]() -> QString {
        const auto current = std::ranges::find_if(picture().cards, [](const auto& card) { return card.current; });
        return current != picture().cards.end() ? QString::fromStdString(current->number.text) : QString();
    };
    for (int k = 1; k <= 20; ++k) {
        QTest::keyClick(practice->answer_field, k % 2 == 0 ? Qt::Key_Home : Qt::Key_End, Qt::AltModifier);
        type_answer(QString::number(k));  // finishes at k
        QCOMPARE(question_of(*practice), QString("Is job %1 on time?").arg(k));
        QCOMPARE(asked_card(), QString::number(k));
        QTest::keyClick(practice->answer_field, k % 2 == 0 ? Qt::Key_End : Qt::Key_Home, Qt::AltModifier);
        type_answer("o");
        QCOMPARE(question_of(*practice), QString("Job %1 starts at %2. When does it finish?").arg(k + 1).arg(k));
        QCOMPARE(asked_card(), QString::number(k + 1));
    }
}

void PracticeWindowTest::the_picture_keeps_what_it_draws() {
    Window w;
    w.fill(six_jobs);
    PracticeWindow* practice = open_with_keys(w);
    QVERIFY(practice != nullptr);
    QApplication::processEvents();
    QCOMPARE(card_numbers(practice->canvas->picture()).size(), 6);
    // Another exercise takes the place of the first, whose model the canvas
    // was drawing; then it is laid out and painted again.
    const std::vector<hodgson::Job> three_jobs{{7, 3, 4}, {8, 2, 2}, {9, 1, 3}};
    practice->start(hodgson::practice::Exercise(three_jobs), QString());
    practice->resize(practice->width() + 10, practice->height());
    practice->canvas->grab();
    QCOMPARE(card_numbers(practice->canvas->picture()), QStringList({"7", "8", "9"}));
    practice->start(hodgson::practice::Exercise(six_jobs), QString());
    practice->canvas->grab();
    QCOMPARE(card_numbers(practice->canvas->picture()).size(), 6);

    // The canvas keeps a model whose last other owner has let it go.
    hodgson::ui::detail::StepCanvas canvas(hodgson::ui::detail::StepCanvas::Use::practice);
    canvas.resize(1000, 440);
    auto model = std::make_shared<const hodgson::steps::StepModel>(six_jobs);
    canvas.show_step(std::move(model), 1);
    QVERIFY(model == nullptr);
    const QImage image = canvas.grab().toImage();
    QVERIFY(!image.isNull());
    QCOMPARE(card_numbers(canvas.picture()).size(), 6);
    QVERIFY(canvas.picture().step.text.starts_with("Step 2 of "));
}

void PracticeWindowTest::new_exercise_comes_from_the_same_parameters() {
    Window w;
    hodgson::exercises::ExerciseParameters parameters;
    parameters.jobs = 6;
    parameters.seed = 42;
    w.dialogs->exercise_answers.push_back(parameters);
    w.app->new_exercise();
    QCOMPARE(w.app->current_exercise_code(), QString("J6-P1.10-T50-R50-S42"));
    const hodgson_test::Rows first_table = hodgson_test::table_of(w);
    PracticeWindow* practice = open_with_keys(w);
    QVERIFY(practice != nullptr);
    type_answer("1");  // a try on the first table

    // The next exercise of the series, in the main window as New Exercise puts it there.
    said.clear();
    practice->new_exercise_button->click();
    QCOMPARE(w.dialogs->exercise_requests.size(), std::size_t{1});  // no dialog this time
    QCOMPARE(w.app->current_exercise_code(), QString("J6-P1.10-T50-R50-S42.2"));
    parameters.number = 2;
    const hodgson::exercises::GenerationResult second = hodgson::exercises::generate_exercise(parameters);
    QVERIFY(second.ok());
    hodgson_test::Rows expected;
    for (const hodgson::Job& job : second.jobs) {
        expected << QStringList{QString::number(job.j), QString::number(job.tj), QString::number(job.dj)};
    }
    QCOMPARE(hodgson_test::table_of(w), expected);
    QVERIFY(hodgson_test::table_of(w) != first_table);
    // Practice starts over on it, and says which it is.
    QCOMPARE(practice->exercise()->model().job_count(), std::size_t{6});
    QCOMPARE(practice->session()->done(), std::size_t{0});
    QCOMPARE(reply_of(*practice), QString("A new exercise, J6-P1.10-T50-R50-S42.2, is in the main window."));
    QVERIFY(w.dialogs->informations.size() == 1);  // New Exercise's own box, once
    // The new table is the one practised: nothing says otherwise.
    QVERIFY(practice->table_changed_label->isHidden());
    QCOMPARE(said.size(), qsizetype{1});
    QVERIFY(said[0].startsWith("A new exercise, J6-P1.10-T50-R50-S42.2, is in the main window."));
    // One step of undo brings the first table back, as after New Exercise;
    // practice goes on with the new one and says so.
    w.app->undo_table();
    QCOMPARE(hodgson_test::table_of(w), first_table);
    QVERIFY(!practice->table_changed_label->isHidden());
    QCOMPARE(practice->exercise()->model().edd_jobs().size(), std::size_t{6});
    QCOMPARE(practice->session()->done(), std::size_t{0});

    // A table typed by hand has no parameters: the dialog asks for them.
    Window typed;
    typed.fill(six_jobs);
    typed.app->practice_action->trigger();
    typed.app->practice_window->new_exercise_button->click();
    QCOMPARE(typed.dialogs->exercise_requests.size(), std::size_t{1});
    // Cancelled: the table and the practice stay.
    QCOMPARE(typed.app->practice_window->exercise()->model().edd_jobs().front().j, std::int64_t{1});
    QCOMPARE(hodgson_test::table_of(typed).size(), qsizetype{6});
}

void PracticeWindowTest::new_exercise_never_puts_a_table_practice_refuses_into_the_main_window() {
    // A typed table: the dialog offers at most 30 jobs, and a table of 31
    // is refused inside it, the main window's table untouched.
    Window typed;
    typed.fill(six_jobs);
    PracticeWindow* practice = open_with_keys(typed);
    QVERIFY(practice != nullptr);
    const hodgson_test::Rows six_rows = hodgson_test::table_of(typed);
    hodgson::exercises::ExerciseParameters parameters;
    parameters.jobs = 31;
    parameters.seed = 42;
    typed.dialogs->exercise_answers.push_back(parameters);
    practice->new_exercise_button->click();
    QCOMPARE(typed.dialogs->exercise_requests.size(), std::size_t{1});
    QCOMPARE(typed.dialogs->exercise_requests[0].max_jobs, std::int64_t{30});
    QCOMPARE(typed.dialogs->exercise_refusals, std::vector<QString>{"Practice takes at most 30 jobs; this table has 31."});
    QVERIFY(typed.dialogs->warnings.empty());
    QCOMPARE(hodgson_test::table_of(typed), six_rows);
    QVERIFY(!typed.app->can_undo_table());
    QCOMPARE(practice->exercise()->model().job_count(), std::size_t{6});
    // Thirty are taken, and practice starts on them.
    parameters.jobs = 30;
    typed.dialogs->exercise_answers.push_back(parameters);
    practice->new_exercise_button->click();
    QCOMPARE(hodgson_test::table_of(typed).size(), qsizetype{30});
    QCOMPARE(typed.app->current_exercise_code(), QString("J30-P1.10-T50-R50-S42"));
    QCOMPARE(practice->exercise()->model().job_count(), std::size_t{30});
    QCOMPARE(reply_of(*practice), QString("A new exercise, J30-P1.10-T50-R50-S42, is in the main window."));

    // The main window's own New Exercise makes 40 jobs while practice goes
    // on: the next of that series is refused before it reaches the table.
    Window series;
    series.fill(six_jobs);
    practice = open_with_keys(series);
    QVERIFY(practice != nullptr);
    parameters.jobs = 40;
    series.dialogs->exercise_answers.push_back(parameters);
    series.app->new_exercise();
    QCOMPARE(series.app->current_exercise_code(), QString("J40-P1.10-T50-R50-S42"));
    const hodgson_test::Rows forty_rows = hodgson_test::table_of(series);
    QCOMPARE(forty_rows.size(), qsizetype{40});
    practice->new_exercise_button->click();
    QCOMPARE(series.dialogs->warnings.size(), std::size_t{1});
    QCOMPARE(series.dialogs->warnings[0].message, QString("Practice takes at most 30 jobs; this table has 40."));
    QCOMPARE(hodgson_test::table_of(series), forty_rows);
    QCOMPARE(series.app->current_exercise_code(), QString("J40-P1.10-T50-R50-S42"));
    QCOMPARE(practice->exercise()->model().job_count(), std::size_t{6});
}

void PracticeWindowTest::ctrl_shift_t_brings_the_session_forward_on_the_same_table() {
    Window w;
    w.fill(six_jobs);
    PracticeWindow* practice = open_with_keys(w);
    QVERIFY(practice != nullptr);
    type_answer(u(english_run[0].answer));
    type_answer("3");  // a wrong try
    type_answer(u(english_run[1].answer));
    QCOMPARE(question_of(*practice), QString(english_run[2].question));

    // The keys again, the main window active: the window comes forward with
    // its session where it was, and nothing is asked.
    QVERIFY(press_practice_keys(w));
    QVERIFY(came_forward(practice));
    QCOMPARE(w.app->practice_window, practice);
    QCOMPARE(practice->session()->done(), std::size_t{2});
    QCOMPARE(question_of(*practice), QString(english_run[2].question));
    QCOMPARE(practice->progress->text(), QString("2 of 16 questions done"));
    QVERIFY(w.dialogs->questions.empty());

    // Closed, and a blank row added below the table: still the same table.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!practice->isVisible());
    w.app->add_row();
    QVERIFY(press_practice_keys(w));
    QVERIFY(came_forward(practice));
    QCOMPARE(practice->session()->done(), std::size_t{2});
    QVERIFY(practice->table_changed_label->isHidden());

    // Finished: the score stays to be read or saved; Again starts over.
    practice->answer_field->setFocus(Qt::OtherFocusReason);
    for (int i = 2; i < question_count; ++i) type_answer(u(english_run[i].answer));
    QVERIFY(practice->session()->finished());
    const QString summary = practice->summary_label->text();
    QVERIFY(press_practice_keys(w));
    QVERIFY(came_forward(practice));
    QVERIFY(practice->session()->finished());
    QCOMPARE(practice->summary_label->text(), summary);
    QVERIFY(w.dialogs->questions.empty());
}

void PracticeWindowTest::another_table_asks_before_answers_are_lost_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("answers");  // typed before the table changes
    QTest::addColumn<bool>("yes");             // the user's answer, if asked
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("starts_over");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("yes_button");
    QTest::addColumn<QString>("no_button");
    QTest::newRow("no answer yet") << "English" << QStringList{} << false << false << true << QString() << QString()
                                   << QString() << QString();
    QTest::newRow("an answer, kept") << "English" << QStringList{"1 2 3 4 5 6"} << false << true << false
                                     << table_question_english << "Practice" << "Start Over" << "Keep Practising";
    QTest::newRow("a wrong try, given up") << "English" << QStringList{"6 5 4 3 2 1"} << true << true << true
                                           << table_question_english << "Practice" << "Start Over"
                                           << "Keep Practising";
    QTest::newRow("Persian, kept") << "Persian" << QStringList{"1 2 3 4 5 6"} << false << true << false
                                   << u(table_question_persian) << u(practice_title_persian) << u(start_over_persian)
                                   << u(keep_practising_persian);
}

void PracticeWindowTest::another_table_asks_before_answers_are_lost() {
    QFETCH(QString, language);
    QFETCH(QStringList, answers);
    QFETCH(bool, yes);
    QFETCH(bool, asked);
    QFETCH(bool, starts_over);
    QFETCH(QString, question);
    QFETCH(QString, title);
    QFETCH(QString, yes_button);
    QFETCH(QString, no_button);
    Window w;
    w.pick_language(language);
    w.fill(six_jobs);
    PracticeWindow* practice = open_with_keys(w);
    QVERIFY(practice != nullptr);
    for (const QString& answer : answers) type_answer(answer);
    const std::size_t done = practice->session()->done();
    const std::size_t tries = practice->session()->tries();
    // Job 6 due at 13 instead of 12: the same questions, another table.
    w.set_row(5, "6", "3", "13");
    QVERIFY(!practice->table_changed_label->isHidden());
    w.dialogs->question_answers.push_back(yes);
    QVERIFY(press_practice_keys(w));

    QCOMPARE(w.dialogs->questions.size(), std::size_t{asked ? 1u : 0u});
    if (asked) {
        QCOMPARE(w.dialogs->questions[0].message, question);
        QCOMPARE(w.dialogs->questions[0].title, title);
        QCOMPARE(w.dialogs->questions[0].yes, yes_button);
        QCOMPARE(w.dialogs->questions[0].no, no_button);
        QCOMPARE(w.dialogs->question_directions[0], language == "Persian" ? Qt::RightToLeft : Qt::LeftToRight);
    }
    // Kept or started over, the window comes forward.
    QVERIFY(came_forward(practice));
    const std::int64_t last_due = practice->exercise()->model().edd_jobs().back().dj;
    if (starts_over) {
        QCOMPARE(last_due, std::int64_t{13});
        QCOMPARE(practice->session()->done(), std::size_t{0});
        QCOMPARE(practice->session()->tries(), std::size_t{0});
        QVERIFY(practice->table_changed_label->isHidden());
    } else {
        QCOMPARE(last_due, std::int64_t{12});
        QCOMPARE(practice->session()->done(), done);
        QCOMPARE(practice->session()->tries(), tries);
        QVERIFY(!practice->table_changed_label->isHidden());
    }
}

void PracticeWindowTest::again_asks_before_answers_are_lost() {
    Window w;
    w.fill(six_jobs);
    PracticeWindow* practice = open_with_keys(w);
    QVERIFY(practice != nullptr);
    // Nothing answered: Again simply starts over.
    practice->again_button->click();
    QVERIFY(w.dialogs->questions.empty());

    type_answer(u(english_run[0].answer));
    // Answered: asked; no (and no answer at all, as Esc gives) keeps the session.
    practice->again_button->click();
    QCOMPARE(w.dialogs->questions.size(), std::size_t{1});
    QCOMPARE(w.dialogs->questions[0].title, QString("Practice"));
    QCOMPARE(w.dialogs->questions[0].message, again_question_english);
    QCOMPARE(w.dialogs->questions[0].yes, QString("Start Over"));
    QCOMPARE(w.dialogs->questions[0].no, QString("Keep Practising"));
    QCOMPARE(practice->session()->done(), std::size_t{1});
    QCOMPARE(question_of(*practice), QString(english_run[1].question));
    // A wrong try alone is an answer given too.
    w.dialogs->question_answers.push_back(true);
    practice->again_button->click();
    QCOMPARE(practice->session()->done(), std::size_t{0});
    type_answer("6 5 4 3 2 1");
    QCOMPARE(practice->session()->tries(), std::size_t{1});
    w.dialogs->question_answers.push_back(false);
    practice->again_button->click();
    QCOMPARE(w.dialogs->questions.size(), std::size_t{3});
    QCOMPARE(practice->session()->tries(), std::size_t{1});
    w.dialogs->question_answers.push_back(true);
    practice->again_button->click();
    QCOMPARE(practice->session()->tries(), std::size_t{0});
    QCOMPARE(question_of(*practice), QString(english_run[0].question));

    // In Persian, right to left.
    w.pick_language("Persian");
    type_answer(u(english_run[0].answer));
    practice->again_button->click();
    QCOMPARE(w.dialogs->questions.size(), std::size_t{5});
    QCOMPARE(w.dialogs->questions[4].title, u(practice_title_persian));
    QCOMPARE(w.dialogs->questions[4].message, u(again_question_persian));
    QCOMPARE(w.dialogs->questions[4].yes, u(start_over_persian));
    QCOMPARE(w.dialogs->questions[4].no, u(keep_practising_persian));
    QCOMPARE(w.dialogs->question_directions[4], Qt::RightToLeft);
    QCOMPARE(practice->session()->done(), std::size_t{1});
}

void PracticeWindowTest::says_when_the_main_table_is_no_longer_the_one_practised() {
    Window w;
    w.fill(six_jobs);
    PracticeWindow* practice = open_with_keys(w);
    QVERIFY(practice != nullptr);
    type_answer(u(english_run[0].answer));
    QVERIFY(practice->table_changed_label->isHidden());
    said.clear();

    // Remove a row: the line appears and is said.
    w.remove_button(5)->click();
    QVERIFY(!practice->table_changed_label->isHidden());
    QCOMPARE(practice->table_changed_label->text(), table_changed_english);
    QCOMPARE(said, QStringList{table_changed_english});
    QCOMPARE(QAccessible::queryAccessibleInterface(practice->table_changed_label)->text(QAccessible::Name),
             table_changed_english);
    // Ctrl+Z brings the table practised back, and the line goes.
    w.app->undo_action->trigger();
    QCOMPARE(hodgson_test::table_of(w).size(), qsizetype{6});
    QVERIFY(practice->table_changed_label->isHidden());

    // Typing: said once as the table changes, not at each keystroke after.
    w.app->row_widgets(0).dj_entry->setText("30");
    w.app->row_widgets(0).dj_entry->setText("31");
    QVERIFY(!practice->table_changed_label->isHidden());
    QCOMPARE(said, (QStringList{table_changed_english, table_changed_english}));
    // A field left half typed is a changed table too.
    w.app->row_widgets(0).dj_entry->setText("");
    QVERIFY(!practice->table_changed_label->isHidden());
    w.app->row_widgets(0).dj_entry->setText("3");
    QVERIFY(practice->table_changed_label->isHidden());

    // Clear All, then Ctrl+Z.
    w.app->clear_all();
    QVERIFY(!practice->table_changed_label->isHidden());
    w.app->undo_action->trigger();
    QVERIFY(practice->table_changed_label->isHidden());

    // The practice went on through all this.
    QCOMPARE(practice->session()->done(), std::size_t{1});
    QCOMPARE(question_of(*practice), QString(english_run[1].question));

    // In Persian, the key name a left-to-right run:
    // "جدول پنجره اصلی از آغاز این تمرین تغییر کرده است؛ تمرین با همان جدول
    // آغازین ادامه می‌یابد. Ctrl+Shift+T در پنجره اصلی تمرین را با جدول تازه
    // شروع می‌کند."
    w.set_row(0, "1", "2", "4");
    w.pick_language("Persian");
    QCOMPARE(practice->table_changed_label->text(),
             u("\u062C\u062F\u0648\u0644 \u067E\u0646\u062C\u0631\u0647 \u0627\u0635\u0644\u06CC \u0627\u0632 "
               "\u0622\u063A\u0627\u0632 \u0627\u06CC\u0646 \u062A\u0645\u0631\u06CC\u0646 \u062A\u063A\u06CC\u06CC\u0631 "
               "\u06A9\u0631\u062F\u0647 \u0627\u0633\u062A\u061B \u062A\u0645\u0631\u06CC\u0646 \u0628\u0627 "
               "\u0647\u0645\u0627\u0646 \u062C\u062F\u0648\u0644 \u0622\u063A\u0627\u0632\u06CC\u0646 "
               "\u0627\u062F\u0627\u0645\u0647 \u0645\u06CC\u200C\u06CC\u0627\u0628\u062F. \u2066Ctrl+Shift+T\u2069 "
               "\u062F\u0631 \u067E\u0646\u062C\u0631\u0647 \u0627\u0635\u0644\u06CC \u062A\u0645\u0631\u06CC\u0646 "
               "\u0631\u0627 \u0628\u0627 \u062C\u062F\u0648\u0644 \u062A\u0627\u0632\u0647 \u0634\u0631\u0648\u0639 "
               "\u0645\u06CC\u200C\u06A9\u0646\u062F."));
    QVERIFY(!practice->table_changed_label->isHidden());
}

void PracticeWindowTest::f2_reads_the_picture() {
    Window w;
    w.fill(six_jobs);
    PracticeWindow* practice = open_with_keys(w);
    QVERIFY(practice != nullptr);
    for (int i = 0; i < 3; ++i) type_answer(u(english_run[i].answer));
    QCOMPARE(question_of(*practice), QString(english_run[3].question));
    said.clear();
    // From the answer field, which keeps the cursor.
    QTest::keyClick(practice->answer_field, Qt::Key_F2);
    QCOMPARE(QApplication::focusWidget(), practice->answer_field);
    QCOMPARE(said, QStringList{QString("Job 2 starts at 2. When does it finish?\n"
                                       "Pass 1\n"
                                       "Job 1: processing time 2, due date 3, placed, finishes at 2\n"
                                       "Job 2: processing time 4, due date 5, placed now, starts at 2\n"
                                       "Job 3: processing time 3, due date 7, not placed yet\n"
                                       "Job 4: processing time 1, due date 8, not placed yet\n"
                                       "Job 5: processing time 2, due date 9, not placed yet\n"
                                       "Job 6: processing time 3, due date 12, not placed yet\n"
                                       "Late jobs so far: none")});
    QCOMPARE(practice->picture_reading(), said.first());
    // The picture is read as that text, line by line, and named by the
    // question with what it needs.
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(practice->canvas);
    QVERIFY(picture != nullptr);
    const auto text_of = [picture] {
        QAccessibleTextInterface* text = picture->textInterface();
        return text != nullptr ? text->text(0, text->characterCount()) : QString("(no Text interface)");
    };
    QCOMPARE(text_of(), said.first());
    QCOMPARE(picture->text(QAccessible::Name),
             QString("Job 2 starts at 2. When does it finish? Job 2 has processing time 4."));
    QCOMPARE(picture->text(QAccessible::Description), QString("The calculation so far"));
    // The next question is read anew.
    type_answer("6");
    QVERIFY(text_of().contains("Job 2: processing time 4, due date 5, placed, finishes at 6\n"));
    QCOMPARE(picture->text(QAccessible::Name), QString("Is job 2 on time? Job 2 finishes at 6; its due date is 5."));
}

void PracticeWindowTest::f1_names_the_keys() {
    for (const char* language : {"English", "Persian"}) {
        Window w;
        w.pick_language(language);
        w.fill(six_jobs);
        PracticeWindow* practice = open_with_keys(w);
        QVERIFY(practice != nullptr);
        said.clear();
        QVERIFY(practice->keys_label->isHidden());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QVERIFY(practice->keys_label->isVisibleTo(practice));
        const QString keys = practice->keys_label->text();
        if (QString(language) == "English") {
            QCOMPARE(keys, QString("Keys: Enter answers the question, F2 reads the picture aloud, Esc or Ctrl+W "
                                   "closes the window, F1 names the keys, Tab moves to the buttons and the name field. "
                                   "To see more cards: Alt+Left, Alt+Right, Alt+PgUp, Alt+PgDown, Alt+Home, Alt+End (the "
                                   "arrows move one card, PgUp and PgDown a row, Home and End to either end of the row), "
                                   "the mouse wheel, or a click on a count of cards left out. In the picture itself "
                                   "(reached with Shift+Tab from the answer field) the same keys work without Alt."));
        } else {
            // Each key name is a left-to-right run inside the Persian text.
            QVERIFY(keys.contains(u("\u2066Ctrl+W\u2069")));
            QVERIFY(keys.contains(u("\u2066F1\u2069")));
            QVERIFY(keys.contains(u("\u2066F2\u2069")));
            QVERIFY(keys.startsWith(u("\u06A9\u0644\u06CC\u062F\u0647\u0627: ")));  // "کلیدها: "
        }
        // Said as it appears; F1 in the practice window opens no help window.
        QCOMPARE(said, QStringList{keys});
        QVERIFY(w.app->help_window == nullptr);
    }
}

void PracticeWindowTest::saves_the_practice_record() {
    const hodgson_test::TemporaryDirectory folder;
    Window w;
    w.fill(six_jobs);
    PracticeWindow* practice = open_with_keys(w);
    QVERIFY(practice != nullptr);
    type_answer("1 2 3 4 5 6");
    type_answer("3");
    type_answer("2");
    practice->name_field->setText("Sara Ahmadi");
    // Cancelled: nothing is written, nothing is said.
    practice->save_record_button->click();
    QCOMPARE(w.dialogs->save_requests.size(), std::size_t{1});
    QCOMPARE(w.dialogs->save_requests[0].title, QString("Save Practice Record"));
    QVERIFY(w.dialogs->informations.empty());

    // A name without ".pdf" gets it.
    w.dialogs->save_answers.push_back(hodgson_test::path_in(folder, "record"));
    practice->save_record_button->click();
    QCOMPARE(w.dialogs->informations.size(), std::size_t{1});
    QCOMPARE(w.dialogs->informations[0].message, QString("Practice record saved."));
    const QString written = hodgson_test::path_in(folder, "record.pdf");
    QVERIFY(hodgson_test::file_bytes(written).startsWith("%PDF-"));
    std::unique_ptr<poppler::document> document(poppler::document::load_from_file(written.toStdString()));
    QVERIFY(document != nullptr);
    QString text;
    for (int page = 0; page < document->pages(); ++page) {
        const std::unique_ptr<poppler::page> sheet(document->create_page(page));
        const poppler::byte_array bytes = sheet->text().to_utf8();
        text += QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    // The name typed, and the session so far: the second question's two tries.
    for (const char* line : {"Sara Ahmadi", "Job 1 starts at 0. When does it finish?", "Try 1: 3 (wrong)",
                             "Try 2: 2 (right)"}) {
        QVERIFY2(text.contains(line), qPrintable(QString(line) + " not in:\n" + text));
    }
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    hodgson::ui::apply_appearance(application);
    PracticeWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "practice_window_test.moc"
