// SPDX-License-Identifier: GPL-3.0-or-later

// The main window as a screen reader meets it, through Qt's accessibility
// interfaces and the events Qt hands to assistive technology: the results
// area read in reading order, what is said after Calculate and a change of
// language, fields at fault, and key names inside Persian text.

#include "window_fixture.h"

#include "accessibility/announcer.h"
#include "hodgson/jobs.h"
#include "hodgson/ui/help_window.h"
#include "hodgson/ui/job_scheduler_app.h"
#include "hodgson/ui/results_area.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>

#include <vector>

using hodgson::Job;
using hodgson_test::ActiveWindow;
using hodgson_test::Window;

Q_DECLARE_METATYPE(std::vector<Job>)

namespace {

// What Qt handed to assistive technology.
struct Told {
    QAccessible::Event type;
    QPointer<QObject> object;
    QString message;  // an alert's words
    int cursor = -1;  // a caret's or a selection's place
    int selection_start = -1;
    int selection_end = -1;
};
std::vector<Told> told;

void record(QAccessibleEvent* event) {
    Told entry{event->type(), event->object(), {}, -1, -1, -1};
    if (event->type() == QAccessible::Alert) {
        if (QAccessibleInterface* alert = event->accessibleInterface()) entry.message = alert->text(QAccessible::Name);
    }
    if (event->type() == QAccessible::TextCaretMoved || event->type() == QAccessible::TextSelectionChanged) {
        entry.cursor = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
    }
    if (event->type() == QAccessible::TextSelectionChanged) {
        auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
        entry.selection_start = selection->selectionStart();
        entry.selection_end = selection->selectionEnd();
    }
    told.push_back(entry);
}

std::vector<Told> told_of(QAccessible::Event type, const QObject* object = nullptr) {
    std::vector<Told> found;
    for (const Told& entry : told) {
        if (entry.type == type && (object == nullptr || entry.object == object)) found.push_back(entry);
    }
    return found;
}

QStringList alerts() {
    QStringList messages;
    for (const Told& entry : told_of(QAccessible::Alert)) messages << entry.message;
    return messages;
}

const std::vector<Job> one_late = {{1, 2, 3}, {2, 4, 5}, {3, 3, 7}, {4, 1, 8}, {5, 2, 9}, {6, 3, 12}};

// The trace of `one_late` as it is read, written out: each line followed by
// an empty line, as the area holds it.
const QStringList english_lines = {
    "Initial Sequence (EDD): [1, 2, 3, 4, 5, 6]",
    "Processing: Job 1 with tj=2 and due date 3, cumulative time = 2",
    "Processing: Job 2 with tj=4 and due date 5, cumulative time = 6",
    "Delay: Job 2 with tj=4 removed because Cj=6 > dj=5.",
    "Processing: Job 1 with tj=2 and due date 3, cumulative time = 2",
    "Processing: Job 3 with tj=3 and due date 7, cumulative time = 5",
    "Processing: Job 4 with tj=1 and due date 8, cumulative time = 6",
    "Processing: Job 5 with tj=2 and due date 9, cumulative time = 8",
    "Processing: Job 6 with tj=3 and due date 12, cumulative time = 11",
    "Final Sequence: [1, 3, 4, 5, 6]",
    "Delayed Jobs: [2]",
};
const QStringList persian_lines = {
    QString::fromUtf8("ترتیب اولیه (EDD): [1, 2, 3, 4, 5, 6]"),
    QString::fromUtf8("در حال پردازش: کار 1 با tj=2 و موعد تحویل 3، زمان تجمعی = 2"),
    QString::fromUtf8("در حال پردازش: کار 2 با tj=4 و موعد تحویل 5، زمان تجمعی = 6"),
    QString::fromUtf8("تأخیر: کار 2 با tj=4 حذف شد زیرا Cj=6 > dj=5."),
    QString::fromUtf8("در حال پردازش: کار 1 با tj=2 و موعد تحویل 3، زمان تجمعی = 2"),
    QString::fromUtf8("در حال پردازش: کار 3 با tj=3 و موعد تحویل 7، زمان تجمعی = 5"),
    QString::fromUtf8("در حال پردازش: کار 4 با tj=1 و موعد تحویل 8، زمان تجمعی = 6"),
    QString::fromUtf8("در حال پردازش: کار 5 با tj=2 و موعد تحویل 9، زمان تجمعی = 8"),
    QString::fromUtf8("در حال پردازش: کار 6 با tj=3 و موعد تحویل 12، زمان تجمعی = 11"),
    QString::fromUtf8("مرحله نهایی: ترتیب کارها: [1, 3, 4, 5, 6]"),
    QString::fromUtf8("کارهای حذف\u200cشده: [2]"),
};

// The lines of the area: each trace line, then an empty one; the area ends
// after the last empty line.
QStringList area_lines(const QStringList& trace) {
    QStringList lines;
    for (const QString& line : trace) lines << line << QString();
    lines << QString();
    return lines;
}

int line_start(const QStringList& lines, int line) {
    int offset = 0;
    for (int i = 0; i < line; ++i) offset += static_cast<int>(lines[i].size()) + 1;
    return offset;
}

// The line on screen that a place in the area's document is on.
int shown_line(const hodgson::ui::ResultsArea* area, int position) {
    return static_cast<int>(area->document()->toPlainText().left(position).count(u'\n'));
}

// The cursor at the start (or the end) of the n-th line on screen.
QTextCursor cursor_on_line(hodgson::ui::ResultsArea* area, int line, bool at_end) {
    const QString shown = area->document()->toPlainText();
    int position = 0;
    for (int i = 0; i < line; ++i) position = static_cast<int>(shown.indexOf(u'\n', position)) + 1;
    if (at_end) {
        const qsizetype end = shown.indexOf(u'\n', position);
        position = static_cast<int>(end < 0 ? shown.size() : end);
    }
    QTextCursor cursor(area->document());
    cursor.setPosition(position);
    return cursor;
}

QAccessibleTextInterface* text_of(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible != nullptr ? accessible->textInterface() : nullptr;
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { told.clear(); }

    void results_are_read_in_reading_order_data();
    void results_are_read_in_reading_order();
    void edited_persian_lines_are_read_from_their_display_form();
    void lines_stored_after_a_reading_are_read();
    void caret_and_selection_stay_on_their_line_data();
    void caret_and_selection_stay_on_their_line();
    void calculate_says_its_outcome_data();
    void calculate_says_its_outcome();
    void a_refused_calculation_says_nothing_more();
    void language_menu_is_named_by_its_label_and_says_a_change();
    void fields_at_fault_are_described_while_marked_data();
    void fields_at_fault_are_described_while_marked();
    void key_names_stay_left_to_right_in_persian();
};

// What the window hands on to assistive technology is recorded as it goes:
// Qt itself hands nothing on while no platform bridge listens, which the
// offscreen platform never has, so QAccessible::isActive() stays false and
// an update handler of the test's would never be called.
void AccessibilityTest::initTestCase() {
    hodgson::ui::watch_handed_on(record);
}

void AccessibilityTest::results_are_read_in_reading_order_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("trace");
    QTest::addColumn<QString>("name");
    QTest::newRow("English") << "English" << english_lines << "Results";
    QTest::newRow("Persian") << "Persian" << persian_lines << QString::fromUtf8("نتایج");
}

void AccessibilityTest::results_are_read_in_reading_order() {
    QFETCH(QString, language);
    QFETCH(QStringList, trace);
    QFETCH(QString, name);
    Window w;
    w.pick_language(language);
    w.fill(one_late);
    w.app->calculate_schedule();

    QAccessibleInterface* area = QAccessible::queryAccessibleInterface(w.app->results);
    QVERIFY(area != nullptr);
    QCOMPARE(area->role(), QAccessible::EditableText);
    QCOMPARE(area->text(QAccessible::Name), name);
    QVERIFY(area->state().multiLine);
    QVERIFY(area->state().editable);
    QAccessibleTextInterface* text = area->textInterface();
    QVERIFY(text != nullptr);
    const QString expected = area_lines(trace).join(u'\n');
    QCOMPARE(text->characterCount(), static_cast<int>(expected.size()));
    QCOMPARE(text->text(0, text->characterCount()), expected);
    QCOMPARE(area->text(QAccessible::Value), expected);
    // The screen still shows the display form.
    if (language == "Persian") QVERIFY(!w.app->results->content().contains(persian_lines[0]));
    // A typed line in the window's own form is read as typed.
    w.app->results->moveCursor(QTextCursor::End);
    w.app->results->insertPlainText("typed");
    QCOMPARE(text->text(text->characterCount() - 5, text->characterCount()), QString("typed"));

    // Lines typed before the trace and a trace line taken out leave the
    // other lines read as they were made.
    w.app->results->moveCursor(QTextCursor::Start);
    w.app->results->insertPlainText("typed\n\n");
    QTextCursor line = cursor_on_line(w.app->results, 2 + 2 * 4, false);
    line.setPosition(cursor_on_line(w.app->results, 2 + 2 * 5, false).position(), QTextCursor::KeepAnchor);
    line.removeSelectedText();
    QStringList edited = area_lines(trace);
    edited.remove(2 * 4, 2);
    edited.prepend(QString());
    edited.prepend("typed");
    edited.back() = "typed";
    QCOMPARE(text->text(0, text->characterCount()), edited.join(u'\n'));
}

// A Persian line edited on screen has no stored form left: it is put back
// into reading order from what is shown, letters and all.
void AccessibilityTest::edited_persian_lines_are_read_from_their_display_form() {
    Window w;
    w.pick_language("Persian");
    w.fill(one_late);
    w.app->calculate_schedule();
    QAccessibleTextInterface* text = text_of(w.app->results);
    // A space typed at the line's left end, which is its logical end; from
    // the last line up, so that the lines above keep their places.
    const struct {
        int line;
        QString read;
    } cases[] = {
        {2 * 10, persian_lines[10] + " "},
        {2 * 9, persian_lines[9] + " "},
        {2 * 3, persian_lines[3] + " "},
        {2 * 1, persian_lines[1] + " "},
    };
    for (const auto& c : cases) {
        QTextCursor at = cursor_on_line(w.app->results, c.line, false);
        at.movePosition(QTextCursor::NextCharacter);  // past the display mark
        at.insertText(" ");
        int start = 0;
        int end = 0;
        const int offset = line_start(area_lines(persian_lines), c.line);
        QCOMPARE(text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end).remove(u'\n'), c.read);
    }
}

// A screen reader on the desktop reads the area while a trace goes in, before
// the calculation hands over the lines as made: once they are there they are
// read, not the lines put back from the display form (where "[1, 2, 3]"
// after a Latin word would come back as "[3 ,2 ,1]").
void AccessibilityTest::lines_stored_after_a_reading_are_read() {
    Window w;
    w.pick_language("Persian");
    w.fill(one_late);
    w.app->calculate_schedule();
    QAccessibleTextInterface* text = text_of(w.app->results);
    const QString expected = area_lines(persian_lines).join(u'\n');
    QCOMPARE(text->text(0, text->characterCount()), expected);
    const hodgson::ui::ResultsArea::StoredLines stored = w.app->results->stored_lines();
    w.app->results->set_stored_lines(nullptr);
    QVERIFY(text->text(0, text->characterCount()) != expected);
    w.app->results->set_stored_lines(stored);
    QCOMPARE(text->text(0, text->characterCount()), expected);
}

void AccessibilityTest::caret_and_selection_stay_on_their_line_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("trace");
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("at_end");
    for (const auto& [language, trace] : {std::pair{QString("English"), english_lines},
                                          std::pair{QString("Persian"), persian_lines}}) {
        for (const int line : {0, 1, 6, 7, 18, 20}) {
            for (const bool at_end : {false, true}) {
                QTest::addRow("%s line %d %s", qPrintable(language), line, at_end ? "end" : "start")
                    << language << trace << line << at_end;
            }
        }
    }
}

void AccessibilityTest::caret_and_selection_stay_on_their_line() {
    QFETCH(QString, language);
    QFETCH(QStringList, trace);
    QFETCH(int, line);
    QFETCH(bool, at_end);
    Window w;
    w.pick_language(language);
    w.fill(one_late);
    w.app->calculate_schedule();
    const QStringList lines = area_lines(trace);
    QAccessibleTextInterface* text = text_of(w.app->results);
    QVERIFY(text != nullptr);

    // The caret placed on the line on screen is on the same line read.
    told.clear();
    w.app->results->setTextCursor(cursor_on_line(w.app->results, line, at_end));
    const int offset = text->cursorPosition();
    QVERIFY(offset >= line_start(lines, line));
    QVERIFY(offset <= line_start(lines, line) + lines[line].size());
    int start = 0;
    int end = 0;
    QCOMPARE(text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end).remove(u'\n'), lines[line]);
    // The event Qt makes with the place in the document reaches assistive
    // technology with the place read. (Qt makes it only while a bridge
    // listens, so it is made here as Qt makes it, and handed to the handler
    // Qt calls.)
    QAccessibleTextCursorEvent caret(w.app->results, w.app->results->textCursor().position());
    hodgson::ui::hand_on(&caret);
    const std::vector<Told> moved = told_of(QAccessible::TextCaretMoved, w.app->results);
    QCOMPARE(moved.size(), std::size_t{1});
    QCOMPARE(moved.back().cursor, offset);

    // A place read put as the caret lands on that line on screen.
    w.app->results->moveCursor(QTextCursor::End);
    text->setCursorPosition(line_start(lines, line) + (at_end ? static_cast<int>(lines[line].size()) : 0));
    QCOMPARE(shown_line(w.app->results, w.app->results->textCursor().position()), line);

    // The whole line selected on screen is the whole line read.
    QTextCursor selected = cursor_on_line(w.app->results, line, false);
    selected.setPosition(cursor_on_line(w.app->results, line, true).position(), QTextCursor::KeepAnchor);
    told.clear();
    w.app->results->setTextCursor(selected);
    if (!lines[line].isEmpty()) {
        QCOMPARE(text->selectionCount(), 1);
        text->selection(0, &start, &end);
        QCOMPARE(start, line_start(lines, line));
        QCOMPARE(end, line_start(lines, line) + static_cast<int>(lines[line].size()));
        QAccessibleTextSelectionEvent chosen(w.app->results, selected.selectionStart(), selected.selectionEnd());
        chosen.setCursorPosition(selected.position());
        hodgson::ui::hand_on(&chosen);
        const std::vector<Told> selections = told_of(QAccessible::TextSelectionChanged, w.app->results);
        QCOMPARE(selections.size(), std::size_t{1});
        QCOMPARE(selections.back().selection_start, start);
        QCOMPARE(selections.back().selection_end, end);
        QCOMPARE(selections.back().cursor, text->cursorPosition());
    }
}

void AccessibilityTest::calculate_says_its_outcome_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<std::vector<Job>>("jobs");
    QTest::addColumn<QString>("said");
    const std::vector<Job> two_late = {{1, 4, 6}, {2, 3, 7}, {3, 2, 8}, {4, 5, 9}, {5, 1, 10}};
    const std::vector<Job> none_late = {{7, 1, 5}};
    const std::vector<Job> none_late_two = {{1, 1, 5}, {2, 2, 5}};
    QTest::newRow("English one late") << "English" << one_late << "6 jobs, 1 late: job 2";
    QTest::newRow("Persian one late") << "Persian" << one_late << QString::fromUtf8("6 کار، 1 کار با تأخیر: کار 2");
    QTest::newRow("English two late") << "English" << two_late << "5 jobs, 2 late: jobs 1, 4";
    QTest::newRow("Persian two late") << "Persian" << two_late
                                      << QString::fromUtf8("5 کار، 2 کار با تأخیر: کارهای 1، 4");
    QTest::newRow("English one job") << "English" << none_late << "1 job, none late";
    QTest::newRow("Persian one job") << "Persian" << none_late
                                     << QString::fromUtf8("1 کار، هیچ کاری با تأخیر نیست");
    QTest::newRow("English none late") << "English" << none_late_two << "2 jobs, none late";
    QTest::newRow("English no rows") << "English" << std::vector<Job>{} << "No data entered.";
    QTest::newRow("Persian no rows") << "Persian" << std::vector<Job>{}
                                     << QString::fromUtf8("هیچ داده\u200cای وارد نشده است.");
}

void AccessibilityTest::calculate_says_its_outcome() {
    QFETCH(QString, language);
    QFETCH(std::vector<Job>, jobs);
    QFETCH(QString, said);
    ActiveWindow w;
    w.pick_language(language);
    if (jobs.empty()) {
        w.app->clear_all();
    } else {
        w.fill(jobs);
    }
    w.app->calculate_button->setFocus();
    QCoreApplication::processEvents();
    QWidget* focused = QApplication::focusWidget();
    told.clear();
    w.app->calculate_schedule();
    QCoreApplication::processEvents();
    QCOMPARE(alerts(), QStringList{said});
    const std::vector<Told> alert = told_of(QAccessible::Alert);
    QCOMPARE(alert.front().object.data(), static_cast<QObject*>(w.app->announcer));
    QCOMPARE(QAccessible::queryAccessibleInterface(w.app->announcer)->role(), QAccessible::Notification);
    // Shown, which is what the bridge hands to a screen reader.
    QCOMPARE(told_of(QAccessible::ObjectShow, w.app->announcer).size(), std::size_t{1});
    QCOMPARE(QApplication::focusWidget(), focused);
    QVERIFY(w.dialogs->warnings.empty());
}

void AccessibilityTest::a_refused_calculation_says_nothing_more() {
    for (const QString language : {"English", "Persian"}) {
        Window w;
        w.pick_language(language);
        w.fill(one_late);
        w.app->row_widgets(1).tj_entry->setText("x");
        told.clear();
        w.app->calculate_schedule();
        QCOMPARE(w.dialogs->warnings.size(), std::size_t{1});
        QVERIFY2(alerts().isEmpty(), qPrintable(language));
    }
}

void AccessibilityTest::language_menu_is_named_by_its_label_and_says_a_change() {
    ActiveWindow w;
    auto* label = w.app->language_frame->findChild<QLabel*>("language_label");
    QVERIFY(label != nullptr);
    QCOMPARE(label->buddy(), static_cast<QWidget*>(w.app->language_menu));
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(w.app->language_menu);
    QCOMPARE(menu->role(), QAccessible::ComboBox);
    // On Linux Qt names a combo box by its value, and the label that names
    // it reaches the screen reader as a relation: "Language, English".
    QCOMPARE(menu->text(QAccessible::Value), QString("English"));
    const auto labelled = menu->relations(QAccessible::Label);
    QCOMPARE(labelled.size(), 1);
    QCOMPARE(labelled.front().first->object(), static_cast<QObject*>(label));

    told.clear();
    w.pick_language("Persian");
    QCOMPARE(alerts(), QStringList{QString::fromUtf8("زبان: فارسی")});
    QCOMPARE(menu->text(QAccessible::Value), QString("Persian"));

    // With the arrow keys, as the tester changed it.
    w.app->language_menu->setFocus();
    QCoreApplication::processEvents();
    told.clear();
    hodgson_test::press(Qt::Key_Up);
    QCOMPARE(w.app->language, hodgson::Language::english);
    QCOMPARE(alerts(), QStringList{"Language: English"});
    told.clear();
    hodgson_test::press(Qt::Key_Down);
    QCOMPARE(w.app->language, hodgson::Language::persian);
    QCOMPARE(alerts(), QStringList{QString::fromUtf8("زبان: فارسی")});
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.app->language_menu));
}

void AccessibilityTest::fields_at_fault_are_described_while_marked_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("description");
    QTest::newRow("English") << "English" << "Invalid entry";
    QTest::newRow("Persian") << "Persian" << QString::fromUtf8("ورودی نادرست");
}

void AccessibilityTest::fields_at_fault_are_described_while_marked() {
    QFETCH(QString, language);
    QFETCH(QString, description);
    Window w;
    w.pick_language(language);
    w.fill(one_late);
    QLineEdit* faulty = w.app->row_widgets(2).dj_entry;
    QLineEdit* sound = w.app->row_widgets(2).tj_entry;
    faulty->setText("-4");
    told.clear();
    w.app->calculate_schedule();
    QCOMPARE(faulty->property("error").toBool(), true);
    QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(faulty);
    QCOMPARE(entry->text(QAccessible::Description), description);
    QCOMPARE(QAccessible::queryAccessibleInterface(sound)->text(QAccessible::Description), QString());

    // The mark goes with the first edit, and the description with it.
    told.clear();
    QTest::keyClick(faulty, Qt::Key_5);
    QCOMPARE(faulty->property("error").toBool(), false);
    QCOMPARE(entry->text(QAccessible::Description), QString());

    // A change of language while marked describes it in the new language.
    faulty->setText("x");
    w.app->calculate_schedule();
    w.pick_language(language == "English" ? "Persian" : "English");
    QCOMPARE(entry->text(QAccessible::Description),
             language == "English" ? QString::fromUtf8("ورودی نادرست") : QString("Invalid entry"));
}

void AccessibilityTest::key_names_stay_left_to_right_in_persian() {
    Window w;
    QCOMPARE(w.remove_button(0)->toolTip(), QString("Shortcut: Ctrl+-"));
    w.pick_language("Persian");
    struct Case {
        QWidget* widget;
        QString tooltip;
    };
    const Case cases[] = {
        {w.remove_button(0), QString::fromUtf8("کلید میان\u200cبر: \u2066Ctrl+-\u2069")},
        {w.app->calculate_button, QString::fromUtf8("کلید میان\u200cبر: \u2066Ctrl+Return, Ctrl+Enter\u2069")},
        {w.app->clear_button, QString::fromUtf8("کلید میان\u200cبر: \u2066Ctrl+Shift+Del\u2069")},
    };
    for (const Case& c : cases) QCOMPARE(c.widget->toolTip(), c.tooltip);

    w.app->show_help();
    const QString page = w.app->help_window->page->toPlainText();
    for (const QString& keys : {QString::fromUtf8("\u2066Ctrl+-\u2069"), QString::fromUtf8("\u2066Ctrl+N\u2069"),
                               QString::fromUtf8("\u2066Ctrl+Return, Ctrl+Enter\u2069"),
                               QString::fromUtf8("\u2066Enter\u2069"), QString::fromUtf8("\u2066Esc, Ctrl+W\u2069")}) {
        QVERIFY2(page.contains(keys), qPrintable(keys));
    }
    // Back in English the names stand alone again.
    w.pick_language("English");
    QVERIFY(w.app->help_window->page->toPlainText().contains("Ctrl+-"));
    QVERIFY(!w.app->help_window->page->toPlainText().contains(QChar(0x2066)));
    QCOMPARE(w.remove_button(0)->toolTip(), QString("Shortcut: Ctrl+-"));
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
