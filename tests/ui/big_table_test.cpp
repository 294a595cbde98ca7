// SPDX-License-Identifier: GPL-3.0-or-later

// Tables of thousands of rows: only the rows on screen have widgets, and the
// rows scrolled out of view behave exactly as those on screen (Tab and Enter
// into them, an error mark far below, typing kept, paste that grows the
// table, undo).

#include "recording_dialogs.h"
#include "window_fixture.h"

#include "files.h"
#include "temporary_directory.h"
#include "hodgson/ui/appearance.h"
#include "hodgson/ui/chart_window.h"
#include "hodgson/ui/job_scheduler_app.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <string>

using hodgson_test::ActiveWindow;
using hodgson_test::press;
using hodgson_test::Window;

namespace {

std::vector<hodgson::JobFields> numbered_rows(std::size_t count) {
    std::vector<hodgson::JobFields> rows;
    rows.reserve(count);
    for (std::size_t i = 1; i <= count; ++i) {
        rows.push_back({std::to_string(i), "2", std::to_string(1000 + i)});
    }
    return rows;
}

int row_frames(const Window& w) {
    return static_cast<int>(w.app->scrollable_frame->findChildren<QFrame*>("row_frame").size());
}

// Whether the widget with the cursor lies wholly in the visible part of the table.
bool focus_on_screen(const Window& w) {
    QWidget* viewport = w.app->scrollable_frame->canvas->viewport();
    QWidget* focused = QApplication::focusWidget();
    return viewport->rect().contains(QRect(focused->mapTo(viewport, QPoint(0, 0)), focused->size()));
}

// The row and column of the field that has the cursor: its accessible name
// says "Row N, ...".
QString focused_name() { return QApplication::focusWidget()->accessibleName(); }

}  // namespace

class BigTableTest : public QObject {
    Q_OBJECT
private slots:
    void only_the_rows_on_screen_have_widgets();
    void tab_and_enter_go_on_into_rows_off_screen();
    void warning_marks_a_field_far_below();
    void typing_is_kept_when_its_row_scrolls_away();
    void page_keys_move_a_screen_of_rows();
    void paste_grows_and_undo_restores_a_big_table();
    void a_file_of_a_hundred_thousand_rows_opens();
    void a_trace_too_long_for_the_area_is_not_started();
};

void BigTableTest::only_the_rows_on_screen_have_widgets() {
    ActiveWindow w;
    w.app->replace_table(numbered_rows(10'000));
    QCOMPARE(w.app->row_count, 10'000);
    // As many as fit on screen, one more above and below, and a few that
    // wait for the next rows; wherever the table is scrolled.
    const int on_screen = w.app->scrollable_frame->canvas->viewport()->height() / w.app->row_widgets(0).row_frame->height();
    QScrollBar* view = w.app->scrollable_frame->canvas->verticalScrollBar();
    for (const int at : {0, view->maximum(), view->maximum() / 2, view->maximum() / 3, 0}) {
        view->setValue(at);
        QCoreApplication::processEvents();
        QVERIFY2(row_frames(w) <= on_screen + 6, qPrintable(QString("%1 at %2").arg(row_frames(w)).arg(at)));
    }
    // The last row is at the end of the scrolled area, with its own texts
    // and label.
    view->setValue(view->maximum());
    QCoreApplication::processEvents();
    QVERIFY(w.app->row_in_view(9'999));
    QCOMPARE(w.row_label(9'999), QString("#10000"));
    QCOMPARE(w.app->row_widgets(9'999).dj_entry->text(), QString("11000"));
    QCOMPARE(w.app->row_widgets(9'999).j_entry->accessibleName(), QString("Row 10000, job number (j)"));
}

void BigTableTest::tab_and_enter_go_on_into_rows_off_screen() {
    ActiveWindow w;
    w.app->replace_table(numbered_rows(2'000));
    // The last field of the last row on screen: Tab goes on to the next
    // row's first field, which comes into view.
    std::size_t row = 0;
    while (w.app->row_in_view(row + 1)) ++row;
    QVERIFY(!w.app->row_in_view(row + 1));
    w.app->row_widgets(row).dj_entry->setFocus();
    press(Qt::Key_Tab);  // Remove
    QCOMPARE(focused_name(), QString("Remove row %1").arg(row + 1));
    press(Qt::Key_Tab);
    QCOMPARE(focused_name(), QString("Row %1, job number (j)").arg(row + 2));
    QVERIFY(w.app->row_in_view(row + 1));
    // And back up again.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focused_name(), QString("Remove row %1").arg(row + 1));
    // Enter through many rows keeps the cursor on screen all the way.
    w.app->row_widgets(row + 1).j_entry->setFocus();
    for (int i = 0; i < 3 * 40; ++i) {
        press(Qt::Key_Return);
        QVERIFY(focus_on_screen(w));
    }
    const QString name = focused_name();
    QVERIFY2(name.startsWith(QString("Row %1,").arg(row + 2 + 40)), qPrintable(name));
}

void BigTableTest::warning_marks_a_field_far_below() {
    ActiveWindow w;
    std::vector<hodgson::JobFields> rows = numbered_rows(2'000);
    rows[1'500].tj = "x";
    w.app->replace_table(rows);
    w.app->calculate_schedule();
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{1});
    QCOMPARE(w.dialogs->warnings[0].message, QString("Please enter valid numeric values."));
    QCOMPARE(focused_name(), QString("Row 1501, processing time (tj)"));
    QVERIFY(QApplication::focusWidget()->property("error").toBool());
    QVERIFY(w.app->row_in_view(1'500));
    // The mark stays with its field when the row scrolls away and comes back
    // with other widgets, and goes when the field is edited.
    w.app->results->setFocus();
    QScrollBar* view = w.app->scrollable_frame->canvas->verticalScrollBar();
    view->setValue(0);
    QCoreApplication::processEvents();
    QLineEdit* marked = w.app->row_widgets(1'500).tj_entry;
    QVERIFY(marked->property("error").toBool());
    QVERIFY(!w.app->row_widgets(1'499).tj_entry->property("error").toBool());
    marked->setText("3");
    QVERIFY(!marked->property("error").toBool());
    view->setValue(0);
    QCoreApplication::processEvents();
    QVERIFY(!w.app->row_widgets(1'500).tj_entry->property("error").toBool());
}

void BigTableTest::typing_is_kept_when_its_row_scrolls_away() {
    ActiveWindow w;
    w.app->replace_table(numbered_rows(2'000));
    QLineEdit* field = w.app->row_widgets(3).tj_entry;
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, "77");
    w.app->results->setFocus();
    QScrollBar* view = w.app->scrollable_frame->canvas->verticalScrollBar();
    view->setValue(view->maximum());
    QCoreApplication::processEvents();
    QCOMPARE(w.app->job_rows[3].tj, std::string("77"));
    QCOMPARE(w.app->row_widgets(3).tj_entry->text(), QString("77"));
    QCOMPARE(w.app->table_fields()[3].tj, std::string("77"));
}

void BigTableTest::page_keys_move_a_screen_of_rows() {
    ActiveWindow w;
    w.app->replace_table(numbered_rows(2'000));
    w.app->row_widgets(0).dj_entry->setFocus();
    press(Qt::Key_PageDown);
    const QString name = focused_name();
    QVERIFY2(name.endsWith(", due date (dj)") && !name.startsWith("Row 1,"), qPrintable(name));
    const int row = name.section(' ', 1, 1).chopped(1).toInt();
    QVERIFY(row > 2);
    QVERIFY(w.app->row_in_view(static_cast<std::size_t>(row - 1)));
    press(Qt::Key_PageUp);
    QCOMPARE(focused_name(), QString("Row 1, due date (dj)"));
    // At the end of the table it stops at the last row.
    w.app->row_widgets(1'998).j_entry->setFocus();
    press(Qt::Key_PageDown);
    QCOMPARE(focused_name(), QString("Row 2000, job number (j)"));
}

void BigTableTest::paste_grows_and_undo_restores_a_big_table() {
    ActiveWindow w;
    w.app->replace_table(numbered_rows(2'000));
    // Three lines pasted into the last row's first field: two rows more.
    QGuiApplication::clipboard()->setText("7,8,9\n10,11,12\n13,14,15\n");
    w.app->row_widgets(1'999).j_entry->setFocus();
    press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.app->row_count, 2'002);
    QCOMPARE(w.app->table_fields()[2'001].dj, std::string("15"));
    QVERIFY(w.app->row_in_view(2'001));
    // Remove a row in the middle, then undo both changes.
    const hodgson::ui::JobRow middle = w.app->row_widgets(1'000);
    w.app->remove_row(middle.row_frame, middle.j_entry, middle.tj_entry, middle.dj_entry);
    QCOMPARE(w.app->table_fields()[1'000].j, std::string("1002"));
    w.app->undo_table();
    QCOMPARE(w.app->table_fields()[1'000].j, std::string("1001"));
    QCOMPARE(w.app->row_widgets(1'000).j_entry->text(), QString("1001"));
    w.app->undo_table();
    QCOMPARE(w.app->row_count, 2'000);
    QCOMPARE(w.app->table_fields(), numbered_rows(2'000));
}

void BigTableTest::a_file_of_a_hundred_thousand_rows_opens() {
    const hodgson_test::TemporaryDirectory directory;
    std::string text = "j,tj,dj\n";
    for (std::size_t i = 1; i <= 100'000; ++i) text += std::to_string(i) + ",1," + std::to_string(i) + "\n";
    const QString path = hodgson_test::path_in(directory, "big.csv");
    hodgson_test::write_bytes(path, QByteArray::fromStdString(text));
    ActiveWindow w;
    w.app->open_table_file(path);
    QVERIFY(w.dialogs->warnings.empty());
    QCOMPARE(w.app->row_count, 100'000);
    QCOMPARE(w.app->row_widgets(99'999).dj_entry->text(), QString("100000"));
    QVERIFY(row_frames(w) < 40);
    // One row more than a table may hold is refused, naming the limit.
    text += "100001,1,100001\n";
    hodgson_test::write_bytes(path, QByteArray::fromStdString(text));
    w.app->open_table_file(path);
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{1});
    QVERIFY2(w.dialogs->warnings[0].message.contains("100000 rows"), qPrintable(w.dialogs->warnings[0].message));
    QCOMPARE(w.app->row_count, 100'000);
}

void BigTableTest::a_trace_too_long_for_the_area_is_not_started() {
    Window w;
    // 2,826 jobs due at 1,413, each taking 1: a trace of 2,000,811 lines.
    std::vector<hodgson::JobFields> rows;
    for (int j = 1; j <= 2'826; ++j) rows.push_back({std::to_string(j), "1", "1413"});
    w.app->replace_table(rows);
    w.app->show_chart();
    w.app->calculate_schedule();
    QVERIFY(!w.app->results->appending());
    QCOMPARE(w.app->results->content(),
             QString("The trace of this table would have 2000811 lines, more than the 2000000 that this window shows. "
                     "The schedule is in the chart and the Step by Step window. To have the whole trace, save the "
                     "table (Ctrl+S) and run: hodgson-trace --save-text trace.txt TABLE.csv"));
    // The chart shows the schedule all the same: 1,413 jobs late.
    QCOMPARE(w.app->chart_window->canvas->schedule().late_count(hodgson::chart::Lane::hodgson_schedule),
             std::size_t{1'413});
    // Three jobs fewer fit (2,823 jobs due at 1,411: 1,996,570 lines).
    rows.resize(2'823);
    for (auto& row : rows) row.dj = "1411";
    w.app->replace_table(rows);
    w.app->calculate_schedule();
    w.app->results->finish_appending();
    QVERIFY(w.app->results->content().startsWith("Initial Sequence (EDD): [1, 2, 3,"));
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    hodgson::ui::apply_appearance(application);
    BigTableTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "big_table_test.moc"
