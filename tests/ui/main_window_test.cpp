// SPDX-License-Identifier: GPL-3.0-or-later

// The main window driven headless: table commands, Calculate, language
// switching, the wheel rule and the results area's read-back.

#include "drawn_lines.h"
#include "captured_errors.h"
#include "recording_dialogs.h"
#include "window_fixture.h"
#include "worked_examples.h"

#include "hodgson/scheduler.h"
#include "expected_texts.h"
#include "files.h"
#include "process.h"
#include "results_area.h"
#include "hodgson/ui/appearance.h"
#include "hodgson/ui/job_scheduler_app.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWheelEvent>

#include <csignal>
#include <memory>

#include <signal.h>

using hodgson::Language;
using hodgson::ui::JobSchedulerApp;
using hodgson::ui::Tag;
using hodgson_test::Window;

namespace {

// The length is passed explicitly, so the view does not have to end in a NUL. The cast is needed
// because qsizetype is signed and size() is not.
QString q(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// The area after a calculation with this English trace, in the language:
// the lines written out in the tests, in Persian translated and shown in
// GNU FriBidi's display form.
QString expected_area(const std::vector<std::string>& english_trace, Language language) {
    // The order matters: the trace is translated first, and the result is then turned into the
    // form the area shows. The language goes into both steps, so a caller cannot mix a translated
    // trace with the other language's display form.
    return q(hodgson_test::shown_results_area(hodgson_test::translate_trace(english_trace, language), language));
}

// Hands a wheel event straight to the target, wherever the real pointer is. sendEvent returns
// after the event is handled, so a caller can read the scroll bar on the next line. The delta
// follows Qt's angle unit, 120 for one notch of a common wheel, and a negative value means
// scrolling down.
void send_wheel(QWidget* target, int delta) {
    // The pixel delta stays null, so the angle delta alone carries the movement. The position is
    // given twice, local to the target and mapped to the screen, as the constructor requires.
    QWheelEvent event(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

}  // namespace

// QTest runs the private slots in the order they are declared. The class has no fields, and each
// test that needs a window builds its own, so a test can be run alone or moved without affecting
// the others.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void start_up_state();
    void vazir_file_chooses_the_persian_font();
    void add_remove_and_clear_renumber_rows();
    void columns_line_up_and_cells_keep_their_width();
    // QTest pairs a slot whose name ends in `_data` with the slot of the same name without it. The
    // first fills a table and the second runs once for each row, so the two names have to be
    // changed together.
    void calculate_shows_each_worked_example_data();
    void calculate_shows_each_worked_example();
    void warnings_and_no_data_line_data();
    void warnings_and_no_data_line();
    void failed_calculation_keeps_the_previous_trace();
    void language_switch_relabels_everything();
    void picking_the_current_language_changes_nothing();
    void wheel_scrolls_table_by_whole_notches();
    void wheel_routing_ends_when_pointer_leaves();
    void results_read_back_is_exactly_what_was_inserted_and_typed();
    void visual_lines_are_drawn_as_their_characters_stand();
    void failing_command_leaves_window_usable();
    void save_commands_write_what_the_area_holds();
    void failed_save_warns_cancelled_save_shows_nothing();
    void interrupt_ends_the_program_in_order();
    void help_and_version_answer_without_a_display_data();
    void help_and_version_answer_without_a_display();
};

// Pins down the state right after construction, before the window is shown or given input. Other
// tests build on it: one row, English, and an empty but editable results area.
void MainWindowTest::start_up_state() {
    Window w;
    QCOMPARE(w.root->windowTitle(), QString("Hodgson's Algorithm"));
    QCOMPARE(w.root->size(), QSize(700, 600));
    QCOMPARE(w.app->language, Language::english);
    // This expectation depends on the working directory. The next test builds its window where a
    // Vazir.ttf lies and gets Vazir here instead.
    QCOMPARE(w.app->font_name, QString("Arial"));
    QCOMPARE(w.app->language_menu->count(), 2);
    QCOMPARE(w.app->language_menu->itemText(0), QString("English"));
    QCOMPARE(w.app->language_menu->itemText(1), QString("Persian"));
    QCOMPARE(w.app->language_menu->currentText(), QString("English"));

    auto* language_label = w.app->language_frame->findChild<QLabel*>();
    QVERIFY(language_label);
    QCOMPARE(language_label->text(), QString("Language:"));
    QCOMPARE(language_label->font().family(), QString("Arial"));
    QVERIFY(language_label->font().bold());

    // The cast is unchecked, so the button frame's layout has to remain a QGridLayout. The table
    // below it states the grid cell of each button as row, column and label.
    auto* grid = static_cast<QGridLayout*>(w.app->button_frame->layout());
    const std::tuple<QPushButton*, int, int, QString> buttons[] = {
        {w.app->add_row_button, 0, 0, "Add Row"},
        {w.app->calculate_button, 0, 1, "Calculate"},
        {w.app->clear_button, 0, 2, "Clear All"},
        {w.app->save_text_button, 1, 0, "Save Result: Text"},
        {w.app->save_pdf_button, 1, 1, "Save Result: PDF"}};
    for (const auto& [button, row, column, text] : buttons) {
        QCOMPARE(grid->itemAtPosition(row, column)->widget(), button);
        QCOMPARE(button->text(), text);
        QCOMPARE(button->font().family(), QString("Arial"));
        QCOMPARE(button->font().pixelSize(), 15);
        QVERIFY(!button->font().bold());
    }
    // Five buttons in a grid of two rows and three columns leave the last cell free, and
    // itemAtPosition returns null for an empty cell.
    QVERIFY(grid->itemAtPosition(1, 2) == nullptr);

    QCOMPARE(w.header_texts(), QStringList({"Job #", "j", "Processing Time (tj)", "Due Date (dj)", "Action"}));
    QCOMPARE(w.app->row_count, 1);
    QCOMPARE(w.row_labels(), QStringList({"#1"}));
    QCOMPARE(w.remove_button(0)->text(), QString("Remove"));
    QVERIFY(w.app->row_widgets(0).j_entry->text().isEmpty());
    QVERIFY(w.app->results->content().isEmpty());
    QVERIFY(!w.app->results->isReadOnly());
    // Nothing to scroll yet, and the table's scroll bar says so.
    QCOMPARE(w.app->scrollable_frame->scrollbar->maximum(), 0);
    QCOMPARE(w.app->results->font().pixelSize(), 16);
    // In English each tag keeps to its own side. The language test shows that this is the only
    // state in which the two differ after a switch: Persian puts both on the right, and going back
    // to English puts both on the left.
    QCOMPARE(w.app->results->justification(Tag::left), Qt::Alignment(Qt::AlignLeft));
    QCOMPARE(w.app->results->justification(Tag::right), Qt::Alignment(Qt::AlignRight));
}

void MainWindowTest::vazir_file_chooses_the_persian_font() {
    const hodgson_test::TemporaryDirectory directory;
    std::filesystem::copy_file(hodgson_test::fixture_font(), directory / "Vazir.ttf");
    // Held by pointer so that the window can be built inside the block below and still be used
    // after it. Being declared after `directory`, it is also destroyed before it.
    std::unique_ptr<Window> w;
    {
        // The window has to be constructed while the directory holding Vazir.ttf is current,
        // because that is when `font_name` gets the value checked below.
        const hodgson_test::ScopedWorkingDirectory in_directory(directory.path());
        w = std::make_unique<Window>();
    }
    QCOMPARE(w->app->font_name, QString("Vazir"));
    // `font_name` is already Vazir, yet the interface still uses Arial, as the language is
    // English. Only the switch to Persian makes ui_font() follow `font_name`.
    QCOMPARE(w->app->ui_font(), QString("Arial"));
    w->pick_language("Persian");
    QCOMPARE(w->app->ui_font(), QString("Vazir"));
    QCOMPARE(w->app->add_row_button->font().family(), QString("Vazir"));
    QCOMPARE(w->app->results->font().family(), QString("Vazir"));
    // The language label is the exception: it keeps Arial even when the buttons and the results
    // area have changed font.
    QCOMPARE(w->app->language_frame->findChild<QLabel*>()->font().family(), QString("Arial"));
}

void MainWindowTest::add_remove_and_clear_renumber_rows() {
    Window w;
    w.app->add_row();
    w.app->add_row();
    // Row indexes count from zero, so this is the row labelled #3. Its distinct values let the
    // test recognise it after the row before it is gone, when it has to stand at index 1 with the
    // label #2.
    w.set_row(2, "30", "31", "32");
    QCOMPARE(w.row_labels(), QStringList({"#1", "#2", "#3"}));

    // The row's own Remove button, clicked: the whole row goes, button included.
    QPointer<QPushButton> pressed = w.remove_button(1);
    // A QPointer turns null when its object is destroyed, so the checks below can observe the
    // deletion without touching a freed widget.
    QPointer<QFrame> removed_frame = w.app->row_widgets(1).row_frame;
    QTest::mouseClick(pressed, Qt::LeftButton);
    // An object given to deleteLater() is destroyed only when its DeferredDelete event is
    // delivered. No event loop is running in this test, so the pending events are delivered by
    // hand. Without this step the two null checks could look too early.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(pressed.isNull());
    QVERIFY(removed_frame.isNull());
    QCOMPARE(w.app->row_count, 2);
    QCOMPARE(w.row_labels(), QStringList({"#1", "#2"}));
    QCOMPARE(w.app->row_widgets(1).j_entry->text(), QString("30"));
    QCOMPARE(w.app->row_widgets(1).dj_entry->text(), QString("32"));

    // Removing down to no rows leaves the header; Calculate then writes the no-data line.
    w.app->remove_row(w.app->row_widgets(0).row_frame, w.app->row_widgets(0).j_entry, w.app->row_widgets(0).tj_entry,
                      w.app->row_widgets(0).dj_entry);
    // After the direct remove_row call one row is left, and it has index 0 again. The two removals
    // cover both ways in: the method itself and a click on the row's button.
    QTest::mouseClick(w.remove_button(0), Qt::LeftButton);
    QCOMPARE(w.app->row_count, 0);
    QVERIFY(w.app->job_rows.empty());
    // The window is never shown in this test, so isVisible() would be false for every widget.
    // isVisibleTo() asks instead whether the header would appear if the root were shown.
    QVERIFY(w.app->header_frame->isVisibleTo(w.root.get()));
    w.app->calculate_schedule();
    QCOMPARE(w.app->results->content(), QString("No data entered.\n"));
    w.app->add_row();
    QCOMPARE(w.row_labels(), QStringList({"#1"}));

    // Clear All with a trace shown empties table and results; Add Row starts at #1 again.
    w.fill({{1, 2, 3}, {2, 4, 5}});
    w.app->calculate_schedule();
    QVERIFY(!w.app->results->content().isEmpty());
    QTest::mouseClick(w.app->clear_button, Qt::LeftButton);
    // Clear All leaves zero rows, not the single empty row of the start-up state, so a row has to
    // be added before anything can be typed.
    QCOMPARE(w.app->row_count, 0);
    QVERIFY(w.app->job_rows.empty());
    QVERIFY(w.app->results->content().isEmpty());
    QCOMPARE(w.app->language, Language::english);
    QTest::mouseClick(w.app->add_row_button, Qt::LeftButton);
    QCOMPARE(w.row_labels(), QStringList({"#1"}));
    QCOMPARE(w.app->row_count, 1);
}

// Each row is a frame with a layout of its own, so equal columns do not come by themselves. The
// test compares the header and two rows cell by cell, in both languages, since the header words
// and the fonts change with the language.
void MainWindowTest::columns_line_up_and_cells_keep_their_width() {
    Window w;
    w.app->add_row();
    w.root->show();
    // Cell geometry is read below, and it is settled only once the window has been shown and laid
    // out.
    QVERIFY(QTest::qWaitForWindowExposed(w.root.get()));
    for (const QString language : {"English", "Persian"}) {
        w.pick_language(language);
        // A language switch changes texts and posts layout requests. They have to be processed
        // before the geometry is read, or the old positions would be compared.
        QCoreApplication::processEvents();
        // The header comes first because `frames[0]` is the reference that the other frames are
        // measured against.
        QFrame* frames[] = {w.app->header_frame, w.app->row_widgets(0).row_frame, w.app->row_widgets(1).row_frame};
        for (int column = 0; column < 5; ++column) {
            const QRect header_cell = w.cell(frames[0], column)->geometry();
            for (QFrame* frame : frames) {
                const QRect cell = w.cell(frame, column)->geometry();
                // geometry() is relative to the parent frame. Both left edges are mapped to the
                // root window so that the header and the rows are compared in one coordinate
                // system.
                QCOMPARE(frame->mapTo(w.root.get(), cell.topLeft()).x(),
                         frames[0]->mapTo(w.root.get(), header_cell.topLeft()).x());
                QCOMPARE(cell.width(), header_cell.width());
                QVERIFY(cell.width() >= JobSchedulerApp::cell_width);
            }
        }
        // Header labels are whole: every word fits in its column.
        for (int column = 0; column < 5; ++column) {
            auto* label = static_cast<QLabel*>(w.cell(w.app->header_frame, column));
            // Words are measured one at a time, not the whole text, so a header may take several
            // lines as long as no single word is wider than its column.
            for (const QString& word : label->text().split(' ')) {
                QVERIFY2(label->fontMetrics().horizontalAdvance(word) <= label->contentsRect().width(),
                         qPrintable(word));
            }
        }
        // The table fits the canvas: nothing to scroll sideways.
        QVERIFY(w.app->scrollable_frame->scrollable_frame->width() <= w.app->scrollable_frame->canvas->viewport()->width());
    }
}

// The rows carry an index into worked_examples() and 0 or 1 for the language. Plain integers need
// no metatype registration, which a struct would. With n examples this gives 2n rows, English and
// Persian in turn.
void MainWindowTest::calculate_shows_each_worked_example_data() {
    QTest::addColumn<int>("example");
    QTest::addColumn<int>("language");
    const auto examples = hodgson_test::worked_examples();
    for (std::size_t i = 0; i < examples.size(); ++i) {
        // The name is a temporary string, which is fine here because QTest copies the row's tag.
        QTest::newRow(("English " + examples[i].name).c_str()) << static_cast<int>(i) << 0;
        QTest::newRow(("Persian " + examples[i].name).c_str()) << static_cast<int>(i) << 1;
    }
}

void MainWindowTest::calculate_shows_each_worked_example() {
    QFETCH(int, example);
    QFETCH(int, language);
    const hodgson_test::WorkedExample worked = hodgson_test::worked_examples()[static_cast<std::size_t>(example)];
    Window w;
    if (language == 1) w.pick_language("Persian");
    w.fill(worked.jobs);
    // This text has to be gone after the calculation. The exact comparison below would fail if
    // Calculate added its trace to the area instead of replacing what was there.
    w.app->results->append_text("typed before", Tag::left);
    w.app->calculate_schedule();
    w.app->calculate_schedule();  // twice: still one trace

    QCOMPARE(w.app->results->content(),
             expected_area(worked.english_trace, language == 0 ? Language::english : Language::persian));
    if (example == 0) {
        // The first example, written out in full.
        QCOMPARE(w.app->results->content(), q(language == 0 ? std::string(hodgson_test::first_example_english_area)
                                                           : hodgson_test::golden_file("persian-first-example-area.txt")));
    }
    QVERIFY(w.dialogs->warnings.empty());
    // `jobs` keeps every job, sorted by due date.
    QCOMPARE(w.app->jobs.size(), worked.jobs.size());
    // Only the due dates are compared, so two jobs with the same `dj` may stand in either order as
    // far as this check is concerned.
    QVERIFY(std::is_sorted(w.app->jobs.begin(), w.app->jobs.end(),
                           [](const hodgson::Job& a, const hodgson::Job& b) { return a.dj < b.dj; }));
    const Tag tag = language == 0 ? Tag::left : Tag::right;
    w.root->show();
    // The window is shown only now because the sides on which lines are drawn can be read once
    // there is a layout. The content checks above do not need one.
    QVERIFY(QTest::qWaitForWindowExposed(w.root.get()));
    // The loop goes over blocks, and the same number serves for tag_of_line() and for
    // findBlockByNumber(). One block can hold several drawn lines, which is why drawn_sides()
    // gives a list for each block.
    for (int line = 0; line < w.app->results->document()->blockCount(); ++line) {
        QCOMPARE(w.app->results->tag_of_line(line), std::optional<Tag>(tag));
        const QTextBlock block = w.app->results->document()->findBlockByNumber(line);
        for (const Qt::Alignment side : hodgson_test::drawn_sides(*w.app->results, block)) {
            QCOMPARE(side, Qt::Alignment(language == 0 ? Qt::AlignLeft : Qt::AlignRight));
        }
    }
}

void MainWindowTest::warnings_and_no_data_line_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "English";
    QTest::newRow("Persian") << "Persian";
}

void MainWindowTest::warnings_and_no_data_line() {
    QFETCH(QString, language);
    const bool persian = language == "Persian";
    const Language lang = persian ? Language::persian : Language::english;
    const hodgson::Texts texts;
    Window w;
    w.pick_language(language);

    // The start-up row left empty holds no job: nothing to calculate.
    w.app->calculate_schedule();
    QVERIFY(w.dialogs->warnings.empty());
    QCOMPARE(w.app->results->content(), q(texts(lang, hodgson::MessageKey::no_data)) + "\n");

    // A row only partly filled.
    w.app->results->delete_all();
    // One field filled and two empty is an incomplete row and gives a warning, while the wholly
    // empty row above was skipped. The area was emptied beforehand, so the check that it is still
    // empty proves that the refused calculation wrote nothing.
    w.set_row(0, "1", "", "");
    w.app->calculate_schedule();
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{1});
    QCOMPARE(w.dialogs->warnings[0].title, persian ? QString("هشدار") : QString("Warning"));
    QCOMPARE(w.dialogs->warnings[0].message, q(texts(lang, hodgson::MessageKey::warning_empty)));
    QVERIFY(w.app->results->content().isEmpty());

    // A value that is no whole number.
    w.set_row(0, "1", "2.5", "3");
    w.app->calculate_schedule();
    // The recorded warnings pile up over the whole test. A size of two therefore means exactly one
    // new box, found at index 1, and the unchanged size further down means that the no-data line
    // came without a box.
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{2});
    QCOMPARE(w.dialogs->warnings[1].message, q(texts(lang, hodgson::MessageKey::warning_invalid)));

    // No rows: the no-data line in its stored form.
    w.app->clear_all();
    w.app->calculate_schedule();
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{2});
    QCOMPARE(w.app->results->content(), q(texts(lang, hodgson::MessageKey::no_data)) + "\n");
    // The no-data line is tagged like a trace: right in Persian, left in English.
    QCOMPARE(w.app->results->tag_of_line(0), std::optional<Tag>(persian ? Tag::right : Tag::left));
    QVERIFY(w.app->jobs.empty());
}

void MainWindowTest::failed_calculation_keeps_the_previous_trace() {
    Window w;
    w.fill({{1, 2, 3}, {2, 4, 5}});
    w.app->calculate_schedule();
    const QString trace = w.app->results->content();
    // The extra text tells an untouched area from a rewritten one. If the failed run had put the
    // old trace back by calculating it again, the content would match without "edited", and the
    // fault would go unnoticed.
    w.app->results->append_text("edited", Tag::left);
    // The first row is still valid. One bad value in the second row is enough to stop the whole
    // calculation, so no partial trace of job 1 may appear.
    w.set_row(1, "2", "x", "5");
    w.app->calculate_schedule();
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{1});
    QCOMPARE(w.app->results->content(), trace + "edited");
}

void MainWindowTest::language_switch_relabels_everything() {
    Window w;
    w.root->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.root.get()));
    w.app->add_row();
    w.app->add_row();
    // These values are overwritten by the fill below, where row 1 becomes job 2 with 4 and 5. That
    // is why the field is expected to read "4" after the switch.
    w.set_row(1, "5", "6", "7");
    w.fill({{1, 2, 3}, {2, 4, 5}, {3, 3, 7}});
    w.app->calculate_schedule();
    // Job 2 is late and goes; jobs 1 and 3 are on time without it.
    const std::vector<std::string> three_jobs_trace{
        "Initial Sequence (EDD): [1, 2, 3]",
        "Processing: Job 1 with tj=2 and due date 3, cumulative time = 2",
        "Processing: Job 2 with tj=4 and due date 5, cumulative time = 6",
        "Delay: Job 2 with tj=4 removed because Cj=6 > dj=5.",
        "Processing: Job 1 with tj=2 and due date 3, cumulative time = 2",
        "Processing: Job 3 with tj=3 and due date 7, cumulative time = 5",
        "Final Sequence: [1, 3]",
        "Delayed Jobs: [2]"};
    // The numbers behind the expected lines: job 1 ends at 2, within 3. Job 2 ends at 2 + 4 = 6,
    // past 5, and is removed. The pass then starts again with job 1 at 2, and job 3 ends at 2 + 3
    // = 5, within 7.
    const QString english_trace = w.app->results->content();
    QCOMPARE(english_trace, expected_area(three_jobs_trace, Language::english));

    w.pick_language("Persian");
    QCOMPARE(w.root->windowTitle(), QString("الگوریتم هاجسون"));
    QCOMPARE(w.app->add_row_button->text(), QString("سطر جدید"));
    QCOMPARE(w.app->calculate_button->text(), QString("محاسبه"));
    QCOMPARE(w.app->clear_button->text(), QString("حذف کامل"));
    QCOMPARE(w.app->save_text_button->text(), QString("ذخیره نتیجه: متن"));
    QCOMPARE(w.app->save_pdf_button->text(), QString("ذخیره نتیجه: PDF"));
    QCOMPARE(w.header_texts(),
             QStringList({"کار #", "j", "زمان پردازش (tj)", "موعد تحویل (dj)", "عملیات"}));
    // The number sign changes sides: "#1" in English is stored as "1#" in Persian.
    QCOMPARE(w.row_labels(), QStringList({"1#", "2#", "3#"}));
    for (std::size_t i = 0; i < 3; ++i) {
        QCOMPARE(w.remove_button(i)->text(), QString("حذف"));
        QCOMPARE(w.remove_button(i)->font().pixelSize(), 12);
        QVERIFY(!w.remove_button(i)->font().bold());
    }
    QCOMPARE(w.app->row_widgets(1).tj_entry->text(), QString("4"));
    QCOMPARE(w.app->row_count, 3);
    // The English trace stays as it is, now right-justified.
    QCOMPARE(w.app->results->content(), english_trace);
    // The English trace carries Tag::left, so the left tag itself has to be moved to the right for
    // the old text to follow the language. The text and its tags stay as they were inserted.
    QCOMPARE(w.app->results->justification(Tag::left), Qt::Alignment(Qt::AlignRight));
    QCOMPARE(w.app->results->justification(Tag::right), Qt::Alignment(Qt::AlignRight));
    // justification() reports only the setting. This check reads the sides on which the lines are
    // really drawn, so a setting that never reached the layout would be caught here.
    QVERIFY(hodgson_test::every_line_keeps_to(*w.app->results, Qt::AlignRight));
    auto* language_label = w.app->language_frame->findChild<QLabel*>();
    QCOMPARE(language_label->text(), QString("Language:"));
    QCOMPARE(language_label->font().family(), QString("Arial"));

    // A Persian trace, then back to English: it stays in visual form, left-justified.
    w.app->calculate_schedule();
    const QString persian_trace = w.app->results->content();
    // The calculation replaces the English trace, so the area holds only the Persian one when the
    // language is switched back.
    QCOMPARE(persian_trace, expected_area(three_jobs_trace, Language::persian));
    w.pick_language("English");
    QCOMPARE(w.root->windowTitle(), QString("Hodgson's Algorithm"));
    QCOMPARE(w.header_texts(), QStringList({"Job #", "j", "Processing Time (tj)", "Due Date (dj)", "Action"}));
    QCOMPARE(w.row_labels(), QStringList({"#1", "#2", "#3"}));
    QCOMPARE(w.app->results->content(), persian_trace);
    QCOMPARE(w.app->results->justification(Tag::left), Qt::Alignment(Qt::AlignLeft));
    QCOMPARE(w.app->results->justification(Tag::right), Qt::Alignment(Qt::AlignLeft));
    QVERIFY(hodgson_test::every_line_keeps_to(*w.app->results, Qt::AlignLeft));

    // With no rows a switch still changes title, buttons and header.
    w.app->clear_all();
    // Clear All does not touch the language, which is English at this point, so this is a real
    // switch and not a repeated pick.
    w.pick_language("Persian");
    QCOMPARE(w.app->calculate_button->text(), QString("محاسبه"));
    QCOMPARE(w.header_texts()[0], QString("کار #"));
    w.app->calculate_schedule();
    QCOMPARE(w.app->results->content(), QString("هیچ داده\u200cای وارد نشده است.\n"));
}

void MainWindowTest::picking_the_current_language_changes_nothing() {
    for (const QString language : {"English", "Persian"}) {
        Window w;
        // For Persian this is a real switch from the starting language. The pick under test is the
        // second one, made between the two snapshots.
        w.pick_language(language);
        w.fill({{1, 2, 3}});
        w.app->calculate_schedule();
        // The lambda captures by reference and reads the widgets anew at each call, so calling it
        // before and after gives two independent pictures. Everything is turned into strings so
        // that a single comparison covers texts, fonts and alignments.
        const auto snapshot = [&] {
            QStringList shown{w.root->windowTitle(), w.app->results->content(),
                              w.app->results->font().toString()};
            shown << w.header_texts() << w.row_labels();
            for (QPushButton* button : w.app->button_frame->findChildren<QPushButton*>()) {
                shown << button->text() << button->font().toString();
            }
            // The alignments are stored as their integer values because the list holds strings.
            shown << QString::number(int(w.app->results->justification(Tag::left)))
                  << QString::number(int(w.app->results->justification(Tag::right)));
            return shown;
        };
        const QStringList before = snapshot();
        w.pick_language(language);
        QCOMPARE(snapshot(), before);
    }
}

void MainWindowTest::wheel_scrolls_table_by_whole_notches() {
    Window w;
    // Together with the start-up row this makes 41 rows, more than the canvas can show at once, so
    // there is something to scroll.
    for (int i = 0; i < 40; ++i) w.app->add_row();
    w.root->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.root.get()));
    QCoreApplication::processEvents();
    QScrollBar* view = w.app->scrollable_frame->canvas->verticalScrollBar();
    // Keeps the cases below away from the ends of the range. With a maximum above 10 steps the
    // middle is at least 5 steps from either end, and the largest case moves 3, so no expected
    // value is cut off by clamping.
    QVERIFY(view->maximum() > 10 * view->singleStep());
    const int unit = view->singleStep();
    const int middle = view->maximum() / 2;

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // `units` counts single steps of the scroll bar, positive for down, so its sign is opposite to
    // that of `delta`.
    struct Case {
        int delta;
        int units;
    };
    // Minus delta / 120, truncated toward zero, once per event whatever widget gets it.
    for (const Case c : {Case{120, -1}, Case{-240, 2}, Case{180, -1}, Case{-180, 1}, Case{60, 0}, Case{-119, 0},
                         Case{-360, 3}}) {
        // The three targets are a field inside the table, the canvas itself and the results area
        // outside the table. Each has to scroll the table by the same amount, because the routing
        // depends on the pointer's visit to the canvas and not on which widget gets the event.
        for (QWidget* target : {static_cast<QWidget*>(w.app->row_widgets(5).tj_entry),
                                w.app->scrollable_frame->canvas->viewport(), static_cast<QWidget*>(w.app->results)}) {
            // Small deltas are carried over within a visit, as the steps of 15 further down show.
            // A delta of 180 scrolls one unit and leaves 60, and without a new visit the next 180
            // would add up to 240 and scroll two.
            QApplication::sendEvent(w.app->scrollable_frame->canvas, &enter);  // a fresh pointer visit
            view->setValue(middle);
            send_wheel(target, c.delta);
            // For a delta of 180, minus 180 / 120 is -1.5, which truncates to -1, so the bar
            // stands one step above the middle. For -119 the quotient is below one and the bar
            // does not move.
            QVERIFY2(view->value() == middle + c.units * unit,
                     qPrintable(QString("delta %1 on %2").arg(c.delta).arg(target->metaObject()->className())));
        }
    }
    // The table's own scroll bar follows the canvas.
    QCOMPARE(w.app->scrollable_frame->scrollbar->maximum(), view->maximum());
    QCOMPARE(w.app->scrollable_frame->scrollbar->value(), view->value());
    // A high-resolution wheel: eight steps of 15 make one notch.
    QWidget* field = w.app->row_widgets(5).j_entry;
    view->setValue(middle);
    // Seven steps make 105, still short of 120, so the bar has to stay put. The eighth reaches 120
    // and moves it by one unit. Nothing is left over from the cases above, since the last delta,
    // -360, is a whole number of notches.
    for (int i = 0; i < 7; ++i) send_wheel(field, -15);
    QCOMPARE(view->value(), middle);
    send_wheel(field, -15);
    QCOMPARE(view->value(), middle + unit);
}

void MainWindowTest::wheel_routing_ends_when_pointer_leaves() {
    Window w;
    for (int i = 0; i < 40; ++i) w.app->add_row();
    w.root->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.root.get()));
    QScrollBar* view = w.app->scrollable_frame->canvas->verticalScrollBar();
    const int middle = view->maximum() / 2;
    view->setValue(middle);

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(w.app->scrollable_frame->canvas, &enter);
    QApplication::sendEvent(w.app->scrollable_frame->canvas, &enter);  // a second enter: still one scroll
    send_wheel(w.app->calculate_button, -120);
    // The event went to a button outside the table and still scrolled it, because the pointer
    // counts as being over the canvas. Two enter events must not make one notch count twice.
    QCOMPARE(view->value(), middle + view->singleStep());

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w.app->scrollable_frame->canvas, &leave);
    // Put back to the middle so that a scroll in either direction would show. The two events that
    // follow are worth two steps each if they were still routed to the table.
    view->setValue(middle);
    send_wheel(w.app->results, -240);
    send_wheel(w.app->calculate_button, -240);
    QCOMPARE(view->value(), middle);
}

void MainWindowTest::results_read_back_is_exactly_what_was_inserted_and_typed() {
    Window w;
    auto* results = w.app->results;
    // The string mixes plain Persian letters, presentation forms, a zero-width non-joiner and a
    // no-break space. These are characters that are easily lost on the way through a text
    // document: QTextDocument::toPlainText(), for one, turns a no-break space into an ordinary
    // space.
    const QString visual = QString::fromUtf8("[2] :\u0647\u062F\u0634\u200C\uFED1\uFEAC\uFEA3\u00A0x");
    results->append_visual_text(visual, Tag::right);
    results->append_text("\n\n", Tag::right);
    results->append_text(QString::fromUtf8("a\u00A0b\tc  d\n"), Tag::left);
    QCOMPARE(results->content(), visual + "\n\na\u00A0b\tc  d\n");
    // U+202D and U+202C are the directional override and its end, which the area adds for display.
    // They belong to the drawn line, not to the content.
    QVERIFY(!results->content().contains(QChar(0x202D)));
    QVERIFY(!results->content().contains(QChar(0x202C)));

    // Typing at the end of the visual line, and at the very end.
    results->setFocus();
    QTextCursor cursor(results->document()->firstBlock());
    cursor.movePosition(QTextCursor::EndOfBlock);
    // Moving the local cursor does not move the widget's own. It has to be handed back before the
    // key clicks, or the letters would be typed somewhere else.
    results->setTextCursor(cursor);
    QTest::keyClicks(results, "yz");
    results->moveCursor(QTextCursor::Start);
    QTest::keyClicks(results, "s");
    results->moveCursor(QTextCursor::End);
    QTest::keyClicks(results, "end");
    // Shift+Enter inserts a line separator within the block instead of starting a new block. It
    // has to read back as an ordinary newline, like the one before "more" in the expected text.
    QTest::keyClick(results, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(results, "more");
    QCOMPARE(results->content(), "s" + visual + "yz\n\na\u00A0b\tc  d\nend\nmore");
}

void MainWindowTest::visual_lines_are_drawn_as_their_characters_stand() {
    Window w;
    w.pick_language("Persian");
    w.fill({{1, 2, 3}, {2, 4, 5}});
    w.app->calculate_schedule();
    w.root->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.root.get()));
    QCoreApplication::processEvents();

    // Every trace line is laid out strictly left to right: each character,
    // from the first after the line's opening display mark up to its closing
    // one, starts no further left than the one before it.
    int checked_lines = 0;
    // Goes through every drawn line of every block. A block may hold several lines of text and a
    // long line may wrap, so the loop asks the layout for its lines and does not split the block's
    // text itself.
    for (QTextBlock block = w.app->results->document()->begin(); block.isValid(); block = block.next()) {
        QTextLayout* layout = hodgson_test::laid_out(*w.app->results, block);
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            QString text = block.text().mid(line.textStart(), line.textLength());
            // The separator that ends a line inside a block has no glyph of its own to check. Once
            // it is removed, the blank lines between the trace lines become empty and are skipped,
            // so they do not count towards the total.
            if (text.endsWith(QChar::LineSeparator)) text.chop(1);
            if (text.isEmpty()) continue;
            const qsizetype opening = text.indexOf(QChar(0x202D));
            const qsizetype closing = text.lastIndexOf(QChar(0x202C));
            // cursorToX() expects a position within the block, while indexOf() counts from the
            // start of this line, so the line's start is added. With a line starting at 40 and the
            // mark at 0, the first checked position is 41. A line without marks is checked over
            // its whole length.
            const int first = line.textStart() + static_cast<int>(opening >= 0 ? opening + 1 : 0);
            const int end = line.textStart() + static_cast<int>(closing >= 0 ? closing : text.size());
            for (int position = first; position < end; ++position) {
                // Equal positions are allowed because some characters have no width. If the text
                // were reordered for right-to-left reading, a later character would start further
                // left and fail here.
                QVERIFY2(line.cursorToX(position) <= line.cursorToX(position + 1),
                         qPrintable(text + " at " + QString::number(position - line.textStart())));
            }
            // Guards the loop above, which would also pass if every position were the same: the
            // line as a whole must have a width.
            QVERIFY(line.cursorToX(first) < line.cursorToX(end));
            ++checked_lines;
        }
    }
    // The seven lines are the initial sequence, jobs 1 and 2, the delay of job 2 because 2 + 4 = 6
    // is past 5, job 1 again, the final sequence and the delayed jobs. The count also makes sure
    // that the checks above were not skipped.
    QCOMPARE(checked_lines, 7);  // the whole trace of the two jobs
}

void MainWindowTest::failing_command_leaves_window_usable() {
    Window w;
    w.fill({{1, 2, 3}});
    w.app->calculate_schedule();
    const QString trace = w.app->results->content();
    w.dialogs->fail_on_warning = true;
    // The job number is missing while the other fields are filled, so Calculate raises the
    // warning, and the recording dialog is set to fail at that moment.
    w.set_row(0, "", "2", "3");
    QTest::mouseClick(w.app->calculate_button, Qt::LeftButton);  // throws inside; must not escape
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{1});
    // The warning comes before the area is touched, so a failure inside the box leaves the old
    // trace whole.
    QCOMPARE(w.app->results->content(), trace);
    w.dialogs->fail_on_warning = false;
    w.set_row(0, "4", "1", "9");
    QTest::mouseClick(w.app->calculate_button, Qt::LeftButton);
    // The second click has to work normally, which shows that the exception left nothing behind
    // that blocks later commands.
    QVERIFY(w.app->results->content().startsWith("Initial Sequence (EDD): [4]"));
}

namespace {

// Starts a program with the offscreen platform, which needs no display. The environment is set
// before start(), since a running process no longer picks it up. start() does not wait, so callers
// follow it with waitForStarted().
void start_headless(QProcess& program, const QString& path) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.start(path, {});
}

// Whether the process has a handler of its own for SIGINT yet: the kernel
// lists the signals a process catches in /proc/<pid>/status (SigCgt). The
// program installs its handler as it starts, before the window is built.
bool catches_interrupt(qint64 pid) {
    QFile status(QString("/proc/%1/status").arg(pid));
    // An unreadable status file, for instance because the process has ended, counts as not
    // catching the signal, and the caller simply tries again until its time runs out.
    if (!status.open(QIODevice::ReadOnly)) return false;
    // Files under /proc report a size of zero, which makes the end-of-file test unreliable for
    // them. readAll() reads on until no more data comes.
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("SigCgt:")) continue;
        bool ok = false;
        // The first 7 characters are the label "SigCgt:", and trimming removes the tab after it.
        // What remains is a hexadecimal mask.
        const qulonglong caught = line.mid(7).trimmed().toULongLong(&ok, 16);
        // Signal n has bit n - 1 in the mask. SIGINT is 2, so its bit has the value 2: a mask
        // ending in 4002 contains it, one ending in 4000 does not.
        return ok && (caught & (1ULL << (SIGINT - 1))) != 0;
    }
    return false;
}

// Interrupts a running program and expects it to leave by its own handler: a normal exit with code
// 0 and the farewell on standard output. The caller must first make sure that the handler is
// installed.
void expect_orderly_interrupt(QProcess& program) {
    // Has to come before the signal is sent. processId() is 0 for a process that is not running,
    // and kill() with 0 would signal the test's own process group.
    QCOMPARE(program.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(program.processId()), SIGINT);
    QVERIFY(program.waitForFinished(10000));
    // A process that dies from the signal itself is reported as a crash exit, so this line tells
    // the handler's way out from the system's default action.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(program.readAllStandardOutput(), QByteArray("Program terminated by user.\n"));
}

}  // namespace

void MainWindowTest::interrupt_ends_the_program_in_order() {
    {
        // The real program says nothing when it is ready; it is ready for
        // the interrupt once it catches it.
        QProcess program;
        start_headless(program, QString::fromStdString(hodgson_test::scheduler_executable()));
        QVERIFY(program.waitForStarted());
        // Polls until the handler is in place or 10 seconds have passed. An interrupt sent earlier
        // would meet the default action and kill the process, and the test would fail at random.
        QTRY_VERIFY_WITH_TIMEOUT(catches_interrupt(program.processId()), 10000);
        expect_orderly_interrupt(program);
    }
    {
        // With a modal warning box open, the box's own event loop is left too.
        QProcess program;
        start_headless(program, HODGSON_MODAL_PROBE_PATH);
        QVERIFY(program.waitForStarted());
        QByteArray diagnostics;
        QElapsedTimer waited;
        waited.start();
        // The message may arrive in pieces, so the output is collected and the search runs over
        // all of it. Each wait lasts at most 200 ms, which lets the loop check its overall limit
        // of 10 seconds regularly.
        while (!diagnostics.contains("modal box open") && waited.elapsed() < 10000) {
            program.waitForReadyRead(200);
            diagnostics += program.readAllStandardError();
        }
        // The loop also ends on timeout, so the text is checked once more, and on failure whatever
        // the program did print is shown.
        QVERIFY2(diagnostics.contains("modal box open"), diagnostics.constData());
        expect_orderly_interrupt(program);
    }
}

void MainWindowTest::help_and_version_answer_without_a_display_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("first_line");
    QTest::addColumn<QByteArray>("also_printed");
    QTest::newRow("help") << QStringList{"--help"} << QByteArray("Usage: hodgson-scheduler [OPTION]...")
                          << QByteArray("  --version ");
    // The version macro is joined to the text before it by the preprocessor's literal
    // concatenation, so the build has to define it as a quoted string.
    QTest::newRow("version") << QStringList{"--version"}
                             << QByteArray("hodgson-scheduler " HODGSON_PROJECT_VERSION)
                             << QByteArray("GNU GPL version 3 or later");
    // The option under test stands after one that belongs to Qt. A program that looked only at its
    // first argument would miss it.
    QTest::newRow("help among Qt's options")
        << QStringList{"-reverse", "--help"} << QByteArray("Usage: hodgson-scheduler [OPTION]...")
        << QByteArray("  --help ");
}

// The build writes the manual page from this output where there may be no
// display. A platform plugin that does not exist ends the program as soon as
// it starts Qt, so these must be answered before.
void MainWindowTest::help_and_version_answer_without_a_display() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, first_line);
    QFETCH(QByteArray, also_printed);
    // Runs the program to its end, for at most 10 seconds, and returns it for inspection. A
    // QProcess can be neither copied nor moved, hence the pointer.
    const auto run = [](const QStringList& args) {
        auto program = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        environment.insert("QT_QPA_PLATFORM", "no-such-platform");
        program->setProcessEnvironment(environment);
        program->start(QString::fromStdString(hodgson_test::scheduler_executable()), args);
        program->waitForFinished(10000);
        return program;
    };

    const auto answered = run(arguments);
    QCOMPARE(answered->exitStatus(), QProcess::NormalExit);
    QCOMPARE(answered->exitCode(), 0);
    const QByteArray out = answered->readAllStandardOutput();
    QCOMPARE(out.left(out.indexOf('\n')), first_line);
    QVERIFY2(out.contains(also_printed), out.constData());
    // Standard error has to be empty too, since a complaint from Qt about the platform would show
    // that it had been started after all.
    QCOMPARE(answered->readAllStandardError(), QByteArray());

    // The same surroundings without the option do stop the program.
    arguments.removeAll("--help");
    // Only the options that the program answers by itself are taken out. In the third row
    // "-reverse" stays, so the control run differs from the first in nothing but the missing
    // option.
    arguments.removeAll("--version");
    const auto started = run(arguments);
    // Either kind of failure will do, an abort or a nonzero exit code. Without this control the
    // test would prove nothing on a machine where the bad platform name does no harm.
    QVERIFY(started->exitStatus() != QProcess::NormalExit || started->exitCode() != 0);
}


void MainWindowTest::save_commands_write_what_the_area_holds() {
    const hodgson_test::TemporaryDirectory directory;
    Window w;
    w.fill({{1, 2, 3}, {2, 4, 5}, {3, 3, 7}, {4, 1, 8}});
    w.app->calculate_schedule();
    // The no-break space checks the path to the file as well: the saved bytes are expected to hold
    // it unchanged.
    w.app->results->append_text(QString::fromUtf8("typed\u00A0note"), Tag::left);

    // The recorded dialog hands out these answers in order, so the text file comes first and the
    // PDF second, matching the two calls below. The requests are checked by the same indexes.
    w.dialogs->save_answers = {hodgson_test::path_in(directory, "trace.txt"), hodgson_test::path_in(directory, "trace.pdf")};
    w.app->save_text();
    w.app->save_pdf();
    QCOMPARE(w.dialogs->save_requests.size(), std::size_t{2});
    QCOMPARE(w.dialogs->save_requests[0].default_suffix, QString("txt"));
    QCOMPARE(w.dialogs->save_requests[0].filter_label, QString("Text Files"));
    QCOMPARE(w.dialogs->save_requests[0].pattern, QString("*.txt"));
    QCOMPARE(w.dialogs->save_requests[1].default_suffix, QString("pdf"));
    QCOMPARE(w.dialogs->save_requests[1].filter_label, QString("PDF Files"));
    QCOMPARE(w.dialogs->save_requests[1].pattern, QString("*.pdf"));

    QByteArray expected(hodgson_test::first_example_english_area.data(),
                        static_cast<qsizetype>(hodgson_test::first_example_english_area.size()));
    expected += "typed\u00A0note";
    QCOMPARE(hodgson_test::file_bytes(hodgson_test::path_in(directory, "trace.txt")), expected);
    // Only the signature at the start is checked here, which shows that a PDF was written to the
    // right path but says nothing about its pages.
    QVERIFY(hodgson_test::file_bytes(hodgson_test::path_in(directory, "trace.pdf")).startsWith("%PDF-"));
    QCOMPARE(w.dialogs->informations.size(), std::size_t{2});
    for (const auto& box : w.dialogs->informations) {
        QCOMPARE(box.title, QString("Info"));
        QCOMPARE(box.message, QString("Results saved successfully!"));
    }

    // In Persian the saved text is the area's content passed through the
    // display conversion once more, and the box speaks Persian: English text
    // comes out unchanged, a Persian trace with the words in reading order.
    w.pick_language("Persian");
    w.dialogs->save_answers = {hodgson_test::path_in(directory, "english-in-persian.txt")};
    w.app->save_text();
    QCOMPARE(hodgson_test::file_bytes(hodgson_test::path_in(directory, "english-in-persian.txt")), expected);
    // Replaces the English trace together with the typed note, so the next file holds the Persian
    // trace alone.
    w.app->calculate_schedule();
    w.dialogs->save_answers = {hodgson_test::path_in(directory, "persian.txt")};
    w.app->save_text();
    QCOMPARE(hodgson_test::file_bytes(hodgson_test::path_in(directory, "persian.txt")),
             QByteArray::fromStdString(hodgson_test::golden_file("persian-first-example-saved.txt")));
    QCOMPARE(w.dialogs->informations.back().title, QString("اطلاعات"));
    QCOMPARE(w.dialogs->informations.back().message, QString("نتایج با موفقیت ذخیره شدند!"));
}

void MainWindowTest::failed_save_warns_cancelled_save_shows_nothing() {
    const hodgson_test::TemporaryDirectory directory;
    Window w;
    w.fill({{1, 2, 3}});
    w.app->calculate_schedule();

    // Cancelled: nothing written, nothing shown.
    w.app->save_text();
    w.app->save_pdf();
    // Both commands did ask for a path. No answers were set, which the recording dialogs treat as
    // a cancelled choice.
    QCOMPARE(w.dialogs->save_requests.size(), std::size_t{2});
    QVERIFY(QDir(QString::fromStdString(directory.path().string())).isEmpty());
    QVERIFY(w.dialogs->informations.empty());
    QVERIFY(w.dialogs->warnings.empty());

    // A folder that does not exist, and a path that is a folder: a warning
    // naming the file and the reason, never a confirmation.
    QVERIFY(QDir(QString::fromStdString(directory.path().string())).mkdir("taken"));
    w.dialogs->save_answers = {hodgson_test::path_in(directory, "missing/trace.txt"), hodgson_test::path_in(directory, "missing/trace.pdf"),
                               hodgson_test::path_in(directory, "taken"), hodgson_test::path_in(directory, "taken")};
    {
        hodgson_test::CapturedErrors errors;
        // Each round saves text and then PDF, so the four answers are used up in order: both
        // missing paths in the first round, the folder "taken" twice in the second. The warnings
        // are expected at indexes 0 to 3 in the same order.
        for (int i = 0; i < 2; ++i) {
            w.app->save_text();
            w.app->save_pdf();
        }
        // The line on the diagnostic stream stays.
        QVERIFY(errors.text().find("Save Result: Text failed") != std::string::npos);
    }
    QVERIFY(w.dialogs->informations.empty());
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{4});
    for (const auto& box : w.dialogs->warnings) QCOMPARE(box.title, QString("Warning"));
    // The message names the file alone, not the path that was chosen, and the reason depends on
    // what is wrong: a missing folder here, a folder in the file's place below.
    QCOMPARE(w.dialogs->warnings[0].message, QString("The result could not be saved to trace.txt: the folder does not exist."));
    QCOMPARE(w.dialogs->warnings[1].message, QString("The result could not be saved to trace.pdf: the folder does not exist."));
    QCOMPARE(w.dialogs->warnings[2].message, QString("The result could not be saved to taken: a folder has that name."));
    QCOMPARE(w.dialogs->warnings[3].message, QString("The result could not be saved to taken: a folder has that name."));
    QVERIFY(QFileInfo(hodgson_test::path_in(directory, "taken")).isDir());

    // A broken font file fails a Persian PDF; the file already at the path
    // survives, and the warning is in Persian.
    hodgson_test::write_file(directory / "kept.pdf", "earlier save");
    // The window was built before this file existed, so the failure expected below shows that the
    // font file is read when the PDF is saved. For that reason the working directory is changed
    // around save_pdf() and not around the construction.
    hodgson_test::write_file(directory / "Vazir.ttf", "not a font");
    w.pick_language("Persian");
    w.app->calculate_schedule();
    {
        const hodgson_test::ScopedWorkingDirectory in_directory(directory.path());
        w.dialogs->save_answers = {hodgson_test::path_in(directory, "kept.pdf")};
        w.app->save_pdf();
    }
    QVERIFY(w.dialogs->informations.empty());
    // Four warnings come from the loop above and one from this save, so neither the switch nor the
    // calculation added a box.
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{5});
    QCOMPARE(w.dialogs->warnings.back().title, QString("هشدار"));
    // "نتیجه در kept.pdf ذخیره نشد: فایل قلم Vazir.ttf قابل استفاده نیست."
    QCOMPARE(w.dialogs->warnings.back().message,
             QString::fromUtf8("\u0646\u062A\u06CC\u062C\u0647 \u062F\u0631 kept.pdf \u0630\u062E\u06CC\u0631\u0647 "
                               "\u0646\u0634\u062F: \u0641\u0627\u06CC\u0644 \u0642\u0644\u0645 Vazir.ttf \u0642\u0627\u0628\u0644 "
                               "\u0627\u0633\u062A\u0641\u0627\u062F\u0647 \u0646\u06CC\u0633\u062A."));
    QCOMPARE(w.dialogs->warnings.back().direction, Qt::RightToLeft);
    // The old bytes must still be there in full, so the target may not be opened for writing
    // before the font is known to be usable.
    QCOMPARE(hodgson_test::file_bytes(hodgson_test::path_in(directory, "kept.pdf")), QByteArray("earlier save"));

    // The window is still usable afterwards.
    w.app->calculate_schedule();
    // U+FE8E is a presentation form of a Persian letter, which occurs in the converted trace but
    // not in the stored texts. Finding it shows that a new Persian calculation went through.
    QVERIFY(w.app->results->content().contains(QString::fromUtf8("\uFE8E")));
}

// Written out instead of using QTest's main macro because the appearance has to be applied after
// the QApplication exists and before the first window is built.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    hodgson::ui::apply_appearance(application);
    MainWindowTest test;
    // qExec() returns the number of failed tests, so the process exits with 0 only when every test
    // passed. Passing the arguments on lets a single test be chosen by name.
    return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
