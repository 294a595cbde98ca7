// SPDX-License-Identifier: GPL-3.0-or-later

// The Step by Step and Check an Answer windows as a screen reader meets them,
// through Qt's accessibility interfaces and the events the windows hand to
// assistive technology: the windows' roles, the step read as text and said
// at every step however it is reached, the timeline's value, every control
// reached with Tab and named, and the verdict read and said, in both
// languages.

#include "window_fixture.h"

#include "accessibility/announcer.h"
#include "accessibility/step_accessibility.h"
#include "hodgson/jobs.h"
#include "hodgson/ui/chart_window.h"
#include "hodgson/ui/check_window.h"
#include "hodgson/ui/help_window.h"
#include "hodgson/ui/job_scheduler_app.h"
#include "hodgson/ui/practice_window.h"
#include "hodgson/ui/step_window.h"
#include "step_canvas/step_canvas.h"
#include "step_window/timeline_slider.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <vector>

using hodgson::Job;
using hodgson::ui::StepWindow;
using hodgson_test::Window;

namespace {

// Tests a window by acting on it and then reading back the accessibility events it raised.
// initTestCase hooks record() in for the whole run, so each event watch_handed_on passes on lands
// in the shared list `told`, which told_of() and alerts() filter by type and object. init()
// empties the list before each test row, and tests empty it again just before the action under
// test, because setting a window up raises events too. open_on() brings up the step window in one
// of the two Language records, and press_in() types where the focus is.
QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// What the windows handed to assistive technology.
struct Told {
    // Decides which of the two fields below is filled: `message` for an Alert, `value` for a
    // ValueChanged. Other events leave both empty.
    QAccessible::Event type;
    // A QPointer, since an entry can outlive the widget it is about; it turns null when the object
    // is destroyed instead of dangling.
    QPointer<QObject> object;
    QString message;  // an alert's words
    QVariant value;   // a value change's value
};
// Shared by all tests in the file and appended to in the order of arrival, so back() on a filtered
// list is the latest event of that kind.
std::vector<Told> told;

// Copies what matters out of the event while it is being delivered, as the event itself must not
// be kept. An alert's words are read from the object's accessible name at this moment: the same
// announcer speaks again later under another name, so reading it afterwards would give only the
// last message.
void record(QAccessibleEvent* event) {
    Told entry{event->type(), event->object(), {}, {}};
    if (event->type() == QAccessible::Alert) {
        if (QAccessibleInterface* alert = event->accessibleInterface()) entry.message = alert->text(QAccessible::Name);
    }
    // The event's type is what makes the downcast valid: in Qt a ValueChanged event is a
    // QAccessibleValueChangeEvent.
    if (event->type() == QAccessible::ValueChanged) entry.value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
    told.push_back(entry);
}

// A null `object` matches events of the type from any sender. The entries are returned as copies,
// so a result stays usable after told.clear().
std::vector<Told> told_of(QAccessible::Event type, const QObject* object = nullptr) {
    std::vector<Told> found;
    for (const Told& entry : told) {
        if (entry.type == type && (object == nullptr || entry.object == object)) found.push_back(entry);
    }
    return found;
}

// Without an announcer this gathers the alerts of every window, the main window's included; with
// one, only what that announcer said. Comparing the result with a one-element list therefore
// checks both the words and that they were said once.
QStringList alerts(const QObject* announcer = nullptr) {
    QStringList messages;
    for (const Told& entry : told_of(QAccessible::Alert, announcer)) messages << entry.message;
    return messages;
}

// Worked through: job 1 ends at 2, within 3; job 2 ends at 6, past 5, and being the longest so far
// (4 against 2) is dropped. The second pass places jobs 1, 3, 4, 5 and 6, ending at 2, 5, 6, 8 and
// 11, all in time. The texts in both Language records, their 11 steps and 2 passes, depend on
// these numbers, so a change here means changing them too.
const std::vector<Job> one_late = {{1, 2, 3}, {2, 4, 5}, {3, 3, 7}, {4, 1, 8}, {5, 2, 9}, {6, 3, 12}};

QAccessibleInterface* accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// Reads through the Text interface rather than the accessible name, as a screen reader does when
// it moves through a text. An object lacking that interface gives a marker string, so a comparison
// fails with a readable message instead of a null dereference.
QString whole_text(QObject* object) {
    QAccessibleTextInterface* text = accessible(object)->textInterface();
    return text != nullptr ? text->text(0, text->characterCount()) : QString("(no Text interface)");
}

// The expected key and texts for one interface language. Both records are filled by position, so a
// field added or moved here must be added or moved in each of them.
struct Language {
    QString name;
    // The arrow key that moves to the next step: Right in English, Left in Persian, whose layout
    // runs right to left.
    Qt::Key forward;
    QString title;
    QString step_1;   // the sentence and state of steps 1, 2, 4 and 6 as said
    QString step_2;
    QString step_4;
    // Holds the parts on separate lines, where the step_ texts above join sentence and state with
    // a full stop and a space.
    QString reading_6;  // and all that is read of step 6
};

const Language english{
    "English",
    Qt::Key_Right,
    "Step by Step",
    "Initial Sequence (EDD): [1, 2, 3, 4, 5, 6]. Before the first pass, step 1 of 11; placed 0, dropped 0",
    "Processing: Job 1 with tj=2 and due date 3, cumulative time = 2. Pass 1 of 2, step 2 of 11; placed 1, dropped 0",
    "Delay: Job 2 with tj=4 removed because Cj=6 > dj=5. Pass 1 of 2, step 4 of 11; placed 2, dropped 1; "
    "job 2 late: 6 > 5; longest job 2 goes",
    "Processing: Job 3 with tj=3 and due date 7, cumulative time = 5\n"
    "Pass 2 of 2, step 6 of 11; placed 2, dropped 1\n"
    "Late jobs: 2\n"
    "This pass: job 1 from 0 to 2, job 3 from 2 to 5",
};

const Language persian{
    "Persian",
    Qt::Key_Left,
    u("گام به گام"),
    u("ترتیب اولیه (EDD): [1, 2, 3, 4, 5, 6]. پیش از دور نخست، گام 1 از 11؛ جای\u200cگرفته 0، حذف\u200cشده 0"),
    u("در حال پردازش: کار 1 با tj=2 و موعد تحویل 3، زمان تجمعی = 2. دور 1 از 2، گام 2 از 11؛ جای\u200cگرفته 1، "
      "حذف\u200cشده 0"),
    u("تأخیر: کار 2 با tj=4 حذف شد زیرا Cj=6 > dj=5. دور 1 از 2، گام 4 از 11؛ جای\u200cگرفته 2، حذف\u200cشده 1؛ "
      "کار 2 با تأخیر: 6 > 5؛ طولانی\u200cترین کار، کار 2، حذف می\u200cشود"),
    u("در حال پردازش: کار 3 با tj=3 و موعد تحویل 7، زمان تجمعی = 5\n"
      "دور 2 از 2، گام 6 از 11؛ جای\u200cگرفته 2، حذف\u200cشده 1\n"
      "کارهای با تأخیر: 2\n"
      "در این دور: کار 1 از 0 تا 2، کار 3 از 2 تا 5"),
};

// The window on a calculated table, shown and active so that its keys work.
StepWindow* open_on(Window& w, const Language& language) {
    // The table must be filled and calculated before the step window opens on it. Picking the
    // language first means the window is in that language from the start, with no switch event in
    // between.
    w.pick_language(language.name);
    w.fill(one_late);
    w.app->calculate_schedule();
    w.app->show_steps();
    StepWindow* steps = w.app->steps_window;
    steps->activateWindow();
    // QVERIFY can't be used in a function that returns a value, so a window that never becomes
    // active is reported as null and each caller verifies the result.
    if (!QTest::qWaitForWindowActive(steps)) return nullptr;
    return steps;
}

// Looks the focus up afresh for each key, because Tab moves it and a key sent to a fixed widget
// would not follow. `window` gets the key only when nothing has the focus. Events still queued are
// then processed, so their effects are in place when the caller checks.
void press_in(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target != nullptr ? target : window, key, modifiers);
    QCoreApplication::processEvents();
}

}  // namespace

class StepAccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once, before the first test, and the hook stays in for all of them.
    void initTestCase() { hodgson::ui::watch_handed_on(record); }
    // Qt Test runs this before every data row, so the Persian row does not see events from the
    // English one.
    void init() { told.clear(); }

    void steps_window_is_a_frame_that_reads_its_step_data();
    void steps_window_is_a_frame_that_reads_its_step();
    void every_step_is_said_however_it_is_reached_data();
    void every_step_is_said_however_it_is_reached();
    void a_new_calculation_or_language_is_not_said_as_a_step();
    void every_control_is_reached_with_tab_and_named_data();
    void every_control_is_reached_with_tab_and_named();
    void verdict_is_read_and_said_data();
    void verdict_is_read_and_said();
    void check_window_has_no_unnamed_tab_stop();
    void other_windows_are_windows_without_unnamed_tab_stops_data();
    void other_windows_are_windows_without_unnamed_tab_stops();

private:
    // The rows shared by the _data slots of the tests that run once per language. The column holds
    // an index, which language() turns into a record: 0 is English, any other value Persian.
    static void languages() {
        QTest::addColumn<int>("which");
        QTest::newRow("English") << 0;
        QTest::newRow("Persian") << 1;
    }
    static const Language& language(int which) { return which == 0 ? english : persian; }
};

void StepAccessibilityTest::steps_window_is_a_frame_that_reads_its_step_data() { languages(); }

// Besides the texts, this checks that the picture and the timeline follow the step in both
// directions: moving the window changes what they read, and setting the timeline's accessible
// value moves the window.
void StepAccessibilityTest::steps_window_is_a_frame_that_reads_its_step() {
    QFETCH(int, which);
    const Language& l = language(which);
    Window w;
    StepWindow* steps = open_on(w, l);
    QVERIFY(steps != nullptr);

    QAccessibleInterface* window = accessible(steps);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), l.title);

    // The picture is read as text: its sentence and state, and what else it shows.
    QAccessibleInterface* picture = accessible(steps->canvas);
    QCOMPARE(picture->role(), QAccessible::StaticText);
    QVERIFY(!picture->text(QAccessible::Name).isEmpty());
    QVERIFY(picture->state().focusable);
    QVERIFY(picture->state().readOnly);
    QVERIFY(picture->textInterface() != nullptr);
    // Named by its sentence and state, as a label by its text.
    QCOMPARE(picture->text(QAccessible::Name), l.step_1);
    QCOMPARE(picture->text(QAccessible::Description), which == 0 ? QString("The current step") : u("گام کنونی"));
    // go_to() and step() count from 0, while the texts and the timeline's accessible value count
    // from 1: go_to(5) shows "step 6 of 11".
    steps->go_to(5);
    QCOMPARE(whole_text(steps->canvas), l.reading_6);
    QVERIFY(picture->state().multiLine);
    QAccessibleTextInterface* text = picture->textInterface();
    int start = 0;
    int end = 0;
    // The line boundary may include the line break, so it is removed before comparing with the
    // first line of the reading. `start` and `end` are there because the call has to write the
    // bounds somewhere.
    QCOMPARE(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end).remove(u'\n'),
             l.reading_6.section(u'\n', 0, 0));

    // The timeline's value is the step number shown.
    QAccessibleInterface* timeline = accessible(steps->timeline);
    QCOMPARE(timeline->role(), QAccessible::Slider);
    QAccessibleValueInterface* value = timeline->valueInterface();
    QVERIFY(value != nullptr);
    QCOMPARE(value->currentValue().toInt(), 6);
    QCOMPARE(timeline->text(QAccessible::Value), QString("6"));
    QCOMPARE(value->minimumValue().toInt(), 1);
    QCOMPARE(value->maximumValue().toInt(), 11);
    // A screen reader that sets the value goes to that step, and hears it.
    told.clear();
    // Accessible value 4 is step 4 of 11, so step() must then give 3. The clear before it removes
    // the announcement of go_to(5), which would otherwise count as a second alert.
    value->setCurrentValue(4);
    QCOMPARE(steps->step(), std::size_t{3});
    QCOMPARE(alerts(steps->reader->announcer), QStringList{l.step_4});

    // Empty, the window reads its note.
    w.app->clear_all();
    QVERIFY(!whole_text(steps->canvas).isEmpty());
    QCOMPARE(whole_text(steps->canvas), picture->text(QAccessible::Name));
    // With no steps to show the value is 0, below the 1 to 11 it takes for this table.
    QCOMPARE(value->currentValue().toInt(), 0);
}

void StepAccessibilityTest::every_step_is_said_however_it_is_reached_data() { languages(); }

// Goes through the ways of moving one by one, each followed by said_once(), which also empties
// `told` for the next. The moves build on one another: each starts from the step the last one
// left, so reordering them changes the texts to expect.
void StepAccessibilityTest::every_step_is_said_however_it_is_reached() {
    QFETCH(int, which);
    const Language& l = language(which);
    Window w;
    StepWindow* steps = open_on(w, l);
    QVERIFY(steps != nullptr);
    QObject* announcer = steps->reader->announcer;
    QCOMPARE(accessible(announcer)->role(), QAccessible::Notification);
    // `expected` is the full announcement and `shown` the step's number counted from 1. Exactly
    // one alert is allowed, but the timeline may report several value changes on its way, so there
    // only the last has to match.
    const auto said_once = [&](const QString& expected, std::size_t shown) {
        QCOMPARE(alerts(announcer), QStringList{expected});
        // The notification shows: what a screen reader speaks.
        QCOMPARE(told_of(QAccessible::ObjectShow, announcer).size(), std::size_t{1});
        QCOMPARE(accessible(announcer)->text(QAccessible::Name), expected);
        // The timeline's place and the picture's text change with it.
        const std::vector<Told> moved = told_of(QAccessible::ValueChanged, steps->timeline);
        QVERIFY(!moved.empty());
        QCOMPARE(moved.back().value.toULongLong(), qulonglong{shown});
        QVERIFY(!told_of(QAccessible::TextUpdated, steps->canvas).empty());
        QVERIFY(!told_of(QAccessible::NameChanged, steps->canvas).empty());
        told.clear();
    };

    // By key.
    told.clear();
    press_in(steps, l.forward);
    QCOMPARE(steps->step(), std::size_t{1});
    said_once(l.step_2, 2);
    press_in(steps, Qt::Key_Home);
    said_once(l.step_1, 1);
    // By button.
    steps->forward_button->click();
    said_once(l.step_2, 2);
    // By the timeline.
    steps->timeline->setValue(steps->timeline->position_of(3));
    // position_of() takes a step counted from 0 and gives the slider's own position for it, so
    // index 3 is announced as step 4.
    said_once(l.step_4, 4);
    // By Page Up from the last step: the drop again.
    steps->go_to_end();
    told.clear();
    press_in(steps, Qt::Key_PageUp);
    said_once(l.step_4, 4);
    // By play.
    steps->go_to_start();
    told.clear();
    steps->play_or_pause();
    // Takes the next step of the play directly, so the test need not wait for it to come by
    // itself. Starting to play must not be announced as a step, since said_once() accepts just one
    // alert.
    steps->advance_play();
    said_once(l.step_2, 2);
    steps->play_or_pause();
    // The focus stays where it was: nothing is said by moving it.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(steps->canvas));
}

void StepAccessibilityTest::a_new_calculation_or_language_is_not_said_as_a_step() {
    Window w;
    StepWindow* steps = open_on(w, english);
    QVERIFY(steps != nullptr);
    QObject* announcer = steps->reader->announcer;
    // Leaves the first step on purpose, so that the recalculation has something to reset; from
    // step 1 the check below would pass even if nothing was read again.
    steps->go_to(1);
    told.clear();
    // The main window says a calculation's outcome; the step window only
    // reads its first step again.
    w.app->calculate_schedule();
    // Asks only about the step window's own announcer, so the main window stays free to announce
    // the outcome.
    QVERIFY(alerts(announcer).isEmpty());
    QCOMPARE(accessible(steps->canvas)->text(QAccessible::Name), english.step_1);
    steps->go_to(1);
    told.clear();
    w.pick_language("Persian");
    QVERIFY(alerts(announcer).isEmpty());
    // A language switch keeps the step, unlike a new calculation: the window was on index 1 and
    // now reads step 2 in Persian.
    QCOMPARE(accessible(steps->canvas)->text(QAccessible::Name), persian.step_2);
    QVERIFY(!told_of(QAccessible::TextUpdated, steps->canvas).empty());
}

void StepAccessibilityTest::every_control_is_reached_with_tab_and_named_data() { languages(); }

void StepAccessibilityTest::every_control_is_reached_with_tab_and_named() {
    QFETCH(int, which);
    const Language& l = language(which);
    Window w;
    StepWindow* steps = open_on(w, l);
    QVERIFY(steps != nullptr);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(steps->canvas));
    QList<QWidget*> reached;
    // Tabs until the focus is back on the picture or on a control already met. The limit of 30 is
    // well above the nine controls listed below and only keeps a focus chain that never closes
    // from hanging the test.
    for (int i = 0; i < 30; ++i) {
        press_in(steps, Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        if (focused == steps->canvas || reached.contains(focused)) break;
        reached << focused;
    }
    // Tab passes over disabled widgets, so finding the start and back buttons here, at the very
    // first step, also shows that they stay enabled when there is nothing to go back to.
    const QList<QWidget*> controls{steps->to_start_button, steps->back_button,         steps->play_button,
                                   steps->forward_button,  steps->to_end_button,       steps->speed_box,
                                   steps->timeline,        steps->save_picture_button, steps->save_pdf_button};
    for (QWidget* control : controls) QVERIFY2(reached.contains(control), qPrintable(control->objectName()));
    // Runs over everything Tab reached rather than the list above, so a control added to the
    // window later must have a name too.
    for (QWidget* control : reached) {
        QAccessibleInterface* interface = accessible(control);
        QVERIFY2(!interface->text(QAccessible::Name).isEmpty(), qPrintable(control->objectName()));
    }
    // The speed box is named by a label beside it, its value being the speed
    // (as Qt gives combo boxes on Linux).
    QAccessibleInterface* speed = accessible(steps->speed_box);
    const auto labelled = speed->relations(QAccessible::Label);
    QCOMPARE(labelled.size(), 1);
    QCOMPARE(labelled.front().first->object(), static_cast<QObject*>(steps->speed_label));
    QCOMPARE(labelled.front().first->text(QAccessible::Name), which == 0 ? QString("Speed") : u("سرعت"));
    QCOMPARE(speed->text(QAccessible::Value), steps->speed_box->currentText());

    // Enter presses the button that has the cursor; Space stays play / pause.
    steps->forward_button->setFocus(Qt::TabFocusReason);
    told.clear();
    press_in(steps, Qt::Key_Return);
    QCOMPARE(steps->step(), std::size_t{1});
    QCOMPARE(alerts(steps->reader->announcer), QStringList{l.step_2});
    // The focus is still on the forward button, which an ordinary Space would press. That
    // playing() becomes true shows the window took the key for itself.
    press_in(steps, Qt::Key_Space);
    QVERIFY(steps->playing());
    QCOMPARE(accessible(steps->play_button)->text(QAccessible::Name), which == 0 ? QString("Pause") : u("مکث"));
    press_in(steps, Qt::Key_Space);
    QVERIFY(!steps->playing());
}

void StepAccessibilityTest::verdict_is_read_and_said_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("answer");
    QTest::newRow("English") << "English" << "Check an Answer" << "1, 3, 4, 5, 6";
    // The empty title means that the title's wording is not compared in this row. The answer is
    // the same as the English one, but in Persian digits and commas.
    QTest::newRow("Persian") << "Persian" << QString() << u("۱، ۳، ۴، ۵، ۶");
}

// The answer leaves out job 2 alone. The others then end at 2, 5, 6, 8 and 11 against due dates of
// 3, 7, 8, 9 and 12, so one job is late, the fewest possible, and the verdict must be "optimal".
void StepAccessibilityTest::verdict_is_read_and_said() {
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, answer);
    Window w;
    w.pick_language(language);
    w.fill(one_late);
    w.app->check_an_answer();
    hodgson::ui::CheckWindow* check = w.app->check_window;
    QVERIFY(check != nullptr);
    check->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(check));

    QAccessibleInterface* window = accessible(check);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), check->windowTitle());
    if (!title.isEmpty()) QCOMPARE(check->windowTitle(), title);

    check->answer_field->setText(answer);
    check->answer_field->setFocus();
    // Cleared after the field is filled and focused, so that the alerts counted below come from
    // pressing Enter alone.
    told.clear();
    QTest::keyClick(check->answer_field, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(check->verdict->property("verdict").toString(), QString("optimal"));
    const QString verdict = check->verdict->text();
    QVERIFY(!verdict.isEmpty());
    if (language == "Persian") {
        // U+0647 is a plain letter. Text already shaped for drawing would hold presentation forms,
        // which are other code points, and a screen reader needs the plain ones.
        QVERIFY(verdict.contains(QChar(0x0647)));  // Persian words, in logical order
    } else {
        QVERIFY(verdict.startsWith("Right: "));
    }
    // Said as it appears, by an alert of the check window's own.
    QCOMPARE(alerts(), QStringList{verdict});
    QCOMPARE(told_of(QAccessible::Alert).front().object->parent(), static_cast<QObject*>(check));
    QCOMPARE(told_of(QAccessible::ObjectShow, told_of(QAccessible::Alert).front().object).size(), std::size_t{1});
    // Read as a label's text.
    QAccessibleInterface* read = accessible(check->verdict);
    QCOMPARE(read->role(), QAccessible::StaticText);
    QCOMPARE(read->text(QAccessible::Name), verdict);
    QCOMPARE(whole_text(check->verdict), verdict);
    QVERIFY(read->text(QAccessible::Name) != check->windowTitle());

    // A language switch says the verdict again on screen, not aloud.
    told.clear();
    w.pick_language(language == "English" ? "Persian" : "English");
    QCOMPARE(whole_text(check->verdict), check->verdict->text());
    QVERIFY(check->verdict->text() != verdict);
    // The main window may say something of its own about the switch, so this rules out only the
    // new verdict text, not every alert.
    QVERIFY(!alerts().contains(check->verdict->text()));
}

void StepAccessibilityTest::check_window_has_no_unnamed_tab_stop() {
    for (const QString language : {"English", "Persian"}) {
        Window w;
        w.pick_language(language);
        w.fill(one_late);
        w.app->check_an_answer();
        hodgson::ui::CheckWindow* check = w.app->check_window;
        check->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(check));
        // The first round runs before any answer is checked, when only the field and the button
        // are tab stops; the second runs after, when the verdict joins them so that it can be read
        // by keyboard.
        for (const bool checked : {false, true}) {
            if (checked) {
                // Which verdict this answer gets does not matter here, only that there is one to
                // reach.
                check->answer_field->setText("1 2");
                check->check();
            }
            check->answer_field->setFocus();
            QCoreApplication::processEvents();
            // Starts with the field because it already has the focus; the loop ends when Tab comes
            // back round to it.
            QList<QWidget*> reached{check->answer_field};
            for (int i = 0; i < 10; ++i) {
                press_in(check, Qt::Key_Tab);
                QWidget* focused = QApplication::focusWidget();
                if (reached.contains(focused)) break;
                reached << focused;
            }
            QList<QWidget*> expected{check->answer_field, check->check_button};
            if (checked) expected << check->verdict;
            // Compares the order as well as the members: field, button, then verdict, if there is
            // one.
            QCOMPARE(reached, expected);
            for (QWidget* stop : reached) {
                QVERIFY2(!accessible(stop)->text(QAccessible::Name).isEmpty(),
                         qPrintable(language + " " + stop->objectName()));
            }
        }
    }
}

void StepAccessibilityTest::other_windows_are_windows_without_unnamed_tab_stops_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("window");
    for (const char* language : {"English", "Persian"}) {
        // Two languages by three windows give six rows, named like "English chart".
        for (const char* window : {"chart", "help", "practice"}) {
            QTest::newRow(qPrintable(QString("%1 %2").arg(language, window))) << QString(language) << QString(window);
        }
    }
}

// The chart, the help list and Practice, each opened by its command: a
// window to a screen reader, and every control Tab reaches has a name.
void StepAccessibilityTest::other_windows_are_windows_without_unnamed_tab_stops() {
    QFETCH(QString, language);
    QFETCH(QString, window);
    Window w;
    w.pick_language(language);
    w.fill(one_late);
    QWidget* opened = nullptr;
    if (window == "chart") {
        // The chart is the one window of the three that is opened on a calculated schedule; the
        // others open from the filled table alone.
        w.app->calculate_schedule();
        w.app->show_chart();
        opened = w.app->chart_window;
    } else if (window == "help") {
        w.app->show_help();
        opened = w.app->help_window;
    } else {
        w.app->show_practice();
        opened = w.app->practice_window;
    }
    QVERIFY(opened != nullptr);
    opened->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(opened));
    QCOMPARE(accessible(opened)->role(), QAccessible::Window);
    QVERIFY(!accessible(opened)->text(QAccessible::Name).isEmpty());
    QList<QWidget*> reached;
    for (int i = 0; i < 40; ++i) {
        press_in(opened, Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        // Ends on a repeated stop, or when nothing has the focus any more.
        if (focused == nullptr || reached.contains(focused)) break;
        reached << focused;
    }
    // Without this a window that Tab can't enter would pass, as the loop below would have nothing
    // to check.
    QVERIFY(!reached.isEmpty());
    for (QWidget* stop : reached) {
        // Tab must stay inside the opened window; a stop in another one would mean the focus had
        // escaped.
        QVERIFY2(stop->window() == opened, qPrintable(stop->objectName()));
        // The message gives the class as well, since a widget without an object name could not be
        // told from the rest by that name alone.
        QVERIFY2(!accessible(stop)->text(QAccessible::Name).isEmpty(),
                 qPrintable(QString("%1 in %2").arg(stop->objectName(), stop->metaObject()->className())));
    }
}

// Supplies main() with the QApplication that widgets need. The include after it brings in the
// meta-object code of the test class, which is needed because a class with Q_OBJECT is defined in
// this .cpp and not in a header.
QTEST_MAIN(StepAccessibilityTest)
#include "step_accessibility_test.moc"
