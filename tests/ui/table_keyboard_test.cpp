// SPDX-License-Identifier: GPL-3.0-or-later

// The window driven headless from the keyboard and the clipboard: pasting,
// opening, dropping, saving and copying job tables, every shortcut, Enter and
// Tab, undo, the error frame, accessible names, the icon and the minimum size.

#include "recording_dialogs.h"
#include "window_fixture.h"

#include "hodgson/ui/application.h"
#include "hodgson/ui/appearance.h"
#include "hodgson/ui/job_scheduler_app.h"
#include "main_window/job_entry.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

#include <memory>

using hodgson_test::ActiveWindow;
using hodgson_test::press;
using hodgson_test::Rows;
using hodgson_test::table_of;
using hodgson_test::Window;

namespace {

// Deferred deletions are sent first because processEvents() by itself does not deliver them when
// no event loop runs, as in a test. Without that step a removed row's widgets could still exist
// when the test looks at the table. The second call then lets the remaining events, such as layout
// requests, run.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Writes a file into the folder and returns its path.
QString write_file(const hodgson_test::TemporaryDirectory& directory, const QString& name, const QByteArray& bytes) {
    const QString path = hodgson_test::path_in(directory, name);
    hodgson_test::write_bytes(path, bytes);
    return path;
}

// Returns the raw bytes, so a comparison also sees line ends, quoting and encoding.
QByteArray read_file(const QString& path) { return hodgson_test::file_bytes(path); }

// Reads the dynamic "error" property. A field on which it was never set yields an invalid variant,
// which converts to false, so an untouched field counts as unmarked.
bool error_marked(QLineEdit* entry) { return entry->property("error").toBool(); }

// Whether the widget lies wholly inside the visible part of the table.
bool shown_in_table(const Window& w, QWidget* widget) {
    // mapTo() needs an ancestor of the widget, so this works only for widgets inside the scrolled
    // table.
    QWidget* viewport = w.app->scrollable_frame->canvas->viewport();
    // The widget's rectangle in viewport coordinates. A field scrolled above the top gets a
    // negative y there, and one that is cut by an edge fails the contains() test too.
    const QRect area(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
    return viewport->rect().contains(area);
}

}  // namespace

// Qt Test runs the private slots in the order they are declared. Each test builds its own window,
// so no table state carries over, but the clipboard belongs to the whole process: a test that
// pastes has to put its own text there first. Q_OBJECT in a .cpp file is also why the generated
// .moc is included at the end.
class TableKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void paste_spreadsheet_text_fills_rows_and_columns();
    void paste_of_one_value_and_refused_paste();
    void paste_rows_fills_after_the_last_row_in_use();
    void open_replaces_the_table_with_the_file();
    // The _data suffix makes this the row supplier of the test with the same name, not a test of
    // its own.
    void bad_files_leave_the_table_and_name_the_line_data();
    void bad_files_leave_the_table_and_name_the_line();
    void drop_and_command_line_open_a_file();
    void save_writes_csv_that_opens_into_the_same_rows();
    void failed_save_names_the_reason();
    void copy_table_gives_tab_separated_text();
    void every_shortcut_runs_its_command();
    void shortcuts_take_no_text_editing_key();
    void tooltips_and_menu_name_the_shortcuts();
    void enter_moves_on_and_adds_a_row_at_the_end();
    void tab_goes_through_every_control();
    void added_rows_are_scrolled_into_view();
    void undo_takes_back_one_table_change_at_a_time();
    void removing_rows_under_the_cursor_keeps_the_table_whole();
    void warning_marks_the_field_at_fault();
    void accessible_names_follow_rows_and_language();
    void window_shows_the_icon();
    void smallest_window_cuts_no_column_or_label();
    void table_corner_shows_no_dark_wedge();
};

void TableKeyboardTest::paste_spreadsheet_text_fills_rows_and_columns() {
    ActiveWindow w;
    // What a spreadsheet puts on the clipboard: a header, tabs, CR LF.
    QGuiApplication::clipboard()->setText("Job\tTime\tDue\r\n1\t2\t3\r\n2\t4\t5\r\n3\t3\t7\r\n");
    // The window starts with one row. The header line is skipped because it holds no digit, the
    // first data line goes into that row and the other two lines each add a row.
    w.app->row_widgets(0).j_entry->setFocus();
    press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(table_of(w), Rows({{"1", "2", "3"}, {"2", "4", "5"}, {"3", "3", "7"}}));
    QCOMPARE(w.row_labels(), QStringList({"#1", "#2", "#3"}));
    QVERIFY(w.dialogs->warnings.empty());

    // Two columns into the processing time of row 3: columns tj and dj from
    // there on, a row added, the job numbers untouched; commas and semicolons too.
    QGuiApplication::clipboard()->setText("8,9\n10;11");
    // The line "8,9" replaces 3 and 7 in row 3 and leaves its job number 3. The line "10;11" finds
    // no fourth row, so one is made with an empty job number. The separator may differ from line
    // to line.
    w.app->row_widgets(2).tj_entry->setFocus();
    press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(table_of(w), Rows({{"1", "2", "3"}, {"2", "4", "5"}, {"3", "8", "9"}, {"", "10", "11"}}));

    // The field's own menu pastes the same way.
    QGuiApplication::clipboard()->setText("5\t6\t7\n");
    // The entry is in row 4, which holds an empty job number, 10 and 11, so this paste overwrites
    // a row and needs no new one.
    QLineEdit* entry = w.app->row_widgets(3).j_entry;
    // The caller owns the menu, hence the unique_ptr. The cast relies on the table's entries being
    // JobEntry objects. The menu is never shown, because exec() would block the test; its action
    // is triggered directly.
    const std::unique_ptr<QMenu> menu(static_cast<hodgson::ui::JobEntry*>(entry)->create_context_menu());
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
        // Only the start is compared, since Qt may put the key name after the label, separated by
        // a tab. The ampersand is the mnemonic mark and is part of the text.
        if (action->text().startsWith("&Paste")) paste = action;
    }
    // Ends the test here if the menu has no such action, before the pointer is used.
    QVERIFY(paste);
    paste->trigger();
    QCOMPARE(table_of(w).last(), QStringList({"5", "6", "7"}));
    // The line end after "5\t6\t7" does not count as one more, empty line: the table keeps its
    // four rows.
    QCOMPARE(w.app->row_count, 4);
}

void TableKeyboardTest::paste_of_one_value_and_refused_paste() {
    ActiveWindow w;
    QLineEdit* entry = w.app->row_widgets(0).tj_entry;
    entry->setFocus();
    // setText() leaves the cursor at the end and clears the field's undo history. That is why
    // pasting 25 after the 1 gives 125, and why one Ctrl+Z comes back to 1 and not to an empty
    // field.
    entry->setText("1");
    // One value from a spreadsheet cell: inserted at the cursor, its line end dropped.
    QGuiApplication::clipboard()->setText("25\n");
    press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(entry->text(), QString("125"));
    // Typing-level undo still works for it.
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(entry->text(), QString("1"));
    // A word with no digit is one value too, not a header.
    QGuiApplication::clipboard()->setText("abc");
    press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(entry->text(), QString("1abc"));
    // Had the word been taken for table data or for a header, the field or the number of rows
    // would differ.
    QCOMPARE(w.app->job_rows.size(), std::size_t{1});
    // One line without a tab is one value whatever commas or semicolons it
    // holds: it goes into this field and leaves its neighbours alone.
    const struct {
        // The field pointers are taken once, before the loop, so row 1 has to keep its widgets
        // through all the rounds.
        QLineEdit* into;
        const char* pasted;
        Rows table;
    } single_values[] = {
        {w.app->row_widgets(0).tj_entry, "12,5", {{"7", "12,5", "9"}}},
        {w.app->row_widgets(0).j_entry, "1,000\r\n", {{"1,000", "2", "9"}}},
        {w.app->row_widgets(0).dj_entry, "3;4", {{"7", "2", "3;4"}}},
    };
    for (const auto& single : single_values) {
        // Each round starts from the same three values, so the expected table differs from them in
        // one field only.
        w.set_row(0, "7", "2", "9");
        single.into->setFocus();
        // The paste replaces the selection. Without it "12,5" would be joined to the old 2.
        single.into->selectAll();
        QGuiApplication::clipboard()->setText(single.pasted);
        press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(table_of(w), single.table);
    }
    QCOMPARE(w.app->job_rows.size(), std::size_t{1});
    QVERIFY(w.dialogs->warnings.empty());

    // Three fields from the processing time on do not fit: nothing changes.
    w.set_row(0, "1", "2", "3");
    // From this column on there is room for two fields, tj and dj. The line "4,5" fits, "6,7,8" is
    // one too long. That 2 and 3 are still there afterwards shows that all lines are checked
    // before the first one is written.
    w.app->row_widgets(0).tj_entry->setFocus();
    QGuiApplication::clipboard()->setText("4,5\n6,7,8\n");
    press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(table_of(w), Rows({{"1", "2", "3"}}));
    // The size is checked before the first warning is read, since indexing an empty list would be
    // undefined.
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{1});
    QCOMPARE(w.dialogs->warnings[0].title, QString("Warning"));
    QCOMPARE(w.dialogs->warnings[0].message,
             QString("Line 2 of the pasted text has more fields than the table has columns from this field on."));

    w.pick_language("Persian");
    // The clipboard and the focused field are as before, so the same text is refused again, this
    // time with the message in the new language.
    press(Qt::Key_V, Qt::ControlModifier);
    // Index 1 is the second warning; the English one from the first attempt is still recorded at
    // index 0.
    QCOMPARE(w.dialogs->warnings[1].title, QString("هشدار"));
    QCOMPARE(w.dialogs->warnings[1].message,
             QString("سطر 2 از متن چسبانده\u200cشده بیش از ستون\u200cهای جدول از این خانه به بعد فیلد دارد."));
}

void TableKeyboardTest::paste_rows_fills_after_the_last_row_in_use() {
    Window w;
    // Together with the row the window starts with, this makes three rows, of which only the first
    // is filled below.
    w.app->add_row();
    w.app->add_row();
    w.set_row(0, "1", "2", "3");
    // The header and the blank line are passed over. Rows 2 and 3 are empty and take 4,5,6 and
    // 7,8,9; only 10,11,12 needs a new row. Empty rows at the end are thus filled before the table
    // grows.
    QGuiApplication::clipboard()->setText("j,tj,dj\n4,5,6\n\n7,8,9\n10,11,12\n");
    w.app->paste_rows_action->trigger();
    QCOMPARE(table_of(w), Rows({{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {"10", "11", "12"}}));
    QCOMPARE(w.row_labels(), QStringList({"#1", "#2", "#3", "#4"}));

    // Every line needs its three fields.
    QGuiApplication::clipboard()->setText("13,14,15\n16,17\n");
    // The first line is complete and the second has two fields. The table stays at four rows, so
    // 13,14,15 is not added either.
    w.app->paste_rows();
    QCOMPARE(table_of(w).size(), 4);
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{1});
    QCOMPARE(w.dialogs->warnings[0].message,
             QString("Line 2 of the pasted text does not have three fields (job number, processing time, due date)."));
}

void TableKeyboardTest::open_replaces_the_table_with_the_file() {
    const hodgson_test::TemporaryDirectory directory;
    // One file with several forms at once: a byte order mark, semicolons, CR LF, a header, a blank
    // line, a value with spaces round it and an empty field. The escape \xBF ends before the j
    // because j is not a hexadecimal digit.
    const QString path = write_file(directory, "jobs.csv", "\xEF\xBB\xBFj;tj;dj\r\n1;2;3\r\n\r\n x ;;-4\r\n");
    Window w;
    // The table is longer than the file's two data lines, so the surplus third row has to go as
    // well.
    w.fill({{9, 9, 9}, {8, 8, 8}, {7, 7, 7}});
    // One answer serves one dialog. The second open_table() below finds none left, which counts as
    // cancelling.
    w.dialogs->open_answers = {path};
    w.app->open_table();
    QCOMPARE(w.dialogs->open_requests.size(), std::size_t{1});
    QCOMPARE(w.dialogs->open_requests[0].filter_label, QString("Job Tables"));
    QCOMPARE(w.dialogs->open_requests[0].patterns, QString("*.csv *.tsv *.txt"));
    QCOMPARE(w.dialogs->open_requests[0].title, QString("Open Job Table"));
    // The values are texts, as if typed, and checked at Calculate.
    QCOMPARE(table_of(w), Rows({{"1", "2", "3"}, {" x ", "", "-4"}}));
    QCOMPARE(w.row_labels(), QStringList({"#1", "#2"}));
    QVERIFY(w.dialogs->warnings.empty());
    // Row 2 has no processing time, and an empty field draws this message.
    w.app->calculate_schedule();
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{1});
    QCOMPARE(w.dialogs->warnings[0].message, QString("Please enter all values correctly."));

    // Cancelled: nothing changes.
    w.app->open_table();
    QCOMPARE(table_of(w).size(), 2);
}

void TableKeyboardTest::bad_files_leave_the_table_and_name_the_line_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");  // a null array: no file at all
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("persian");
    QTest::newRow("wrong number of fields")
        << "notes.txt" << QByteArray("j,tj,dj\n1,2,3\n4,5\n")
        << "notes.txt, line 3: each line of a job table has three fields (job number, processing time, due date), "
           "separated by commas, tabs or semicolons."
        << "notes.txt، سطر 3: هر سطر جدول کارها سه فیلد دارد (شماره کار، زمان پردازش، موعد تحویل) که با ویرگول، "
           "تب یا نقطه\u200cویرگول از هم جدا می\u200cشوند.";
    QTest::newRow("not UTF-8") << "latin1.csv" << QByteArray("1,2,3\n\n\xE9t\xE9,1,1\n")
                               << "latin1.csv, line 3: the text is not in UTF-8."
                               << "latin1.csv، سطر 3: متن با کدگذاری UTF-8 نیست.";
    // The null array makes the test create a folder under this name.
    QTest::newRow("folder") << "folder.csv" << QByteArray()
                            << "folder.csv is a folder, not a job table."
                            << "folder.csv یک پوشه است، نه جدول کارها.";
    // The single "-" is a mark for the test and is never written: the path then leads to nothing.
    // The reason after the colon comes from the system and is the same in both languages.
    QTest::newRow("missing") << "gone.csv" << QByteArray("-")
                             << "gone.csv could not be read: No such file or directory"
                             << "فایل gone.csv خوانده نشد: No such file or directory";
}

void TableKeyboardTest::bad_files_leave_the_table_and_name_the_line() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, english);
    QFETCH(QString, persian);
    const hodgson_test::TemporaryDirectory directory;
    // Set for all the rows of data, because the folder and the missing file never go through
    // write_file().
    QString path = hodgson_test::path_in(directory, name);
    // Tells the three kinds apart: a null array makes a folder, "-" makes nothing, and any other
    // bytes are written to a file. Null is tested first, with isNull() and not isEmpty(), so an
    // empty file could be added as a case of its own.
    if (bytes.isNull()) {
        QVERIFY(QDir(QString::fromStdString(directory.path().string())).mkdir(name));
    } else if (bytes != "-") {
        path = write_file(directory, name, bytes);
    }
    Window w;
    w.fill({{1, 2, 3}, {4, 5, 6}});
    // The file is opened once in each language, so two warnings are expected. The message is built
    // when the file fails, in the language chosen at that moment.
    w.app->open_table_file(path);
    w.pick_language("Persian");
    w.app->open_table_file(path);
    QCOMPARE(table_of(w), Rows({{"1", "2", "3"}, {"4", "5", "6"}}));
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{2});
    QCOMPARE(w.dialogs->warnings[0].title, QString("Warning"));
    QCOMPARE(w.dialogs->warnings[0].message, english);
    QCOMPARE(w.dialogs->warnings[1].title, QString("هشدار"));
    QCOMPARE(w.dialogs->warnings[1].message, persian);
    // Nothing to undo: the table never changed.
    QVERIFY(!w.app->can_undo_table());
}

void TableKeyboardTest::drop_and_command_line_open_a_file() {
    const hodgson_test::TemporaryDirectory directory;
    const QString dropped = write_file(directory, "dropped.tsv", "1\t2\t3\n4\t5\t6\n");
    const QString named = write_file(directory, "named.csv", "7,8,9\n");
    ActiveWindow w;

    // Dropped on a field, the file goes past it to the window.
    QMimeData mime;
    // The events keep only a pointer to this object, so it has to outlive all of them.
    mime.setUrls({QUrl::fromLocalFile(dropped)});
    // The path is offered as text as well, because a line edit accepts dropped text by itself.
    // Without this the check that the path is not typed into the field would prove nothing.
    mime.setText(dropped);
    QLineEdit* target = w.app->row_widgets(0).tj_entry;
    // A drop is honoured only after its drag enter was accepted, so both events are sent in that
    // order. They go straight to the field; no real drag takes place.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QCOMPARE(table_of(w), Rows({{"1", "2", "3"}, {"4", "5", "6"}}));
    // The file's first line puts 2 in this column. Reading through the old pointer also needs row
    // 1 to keep its widgets when the table is replaced.
    QVERIFY(target->text() == "2");  // not the file's path typed into the field

    // Dropped on the results area, too; its text stays.
    w.app->results->setPlainText("notes");
    QDragEnterEvent enter_results(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // A text area gets its mouse and drag events through its viewport, so that is where they are
    // sent.
    QApplication::sendEvent(w.app->results->viewport(), &enter_results);
    QVERIFY(enter_results.isAccepted());
    // Empties the table between the two events. The two rows counted afterwards can then only come
    // from this second drop.
    w.app->replace_table({});
    QDropEvent drop_results(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.app->results->viewport(), &drop_results);
    QCOMPARE(table_of(w).size(), 2);
    QCOMPARE(w.app->results->toPlainText(), QString("notes"));

    // `hodgson-scheduler named.csv`; a second name is left out.
    hodgson::ui::open_command_line_table(*w.app, {named, dropped});
    QCOMPARE(table_of(w), Rows({{"7", "8", "9"}}));
    // No name: the table stays as it is.
    hodgson::ui::open_command_line_table(*w.app, {});
    QCOMPARE(table_of(w), Rows({{"7", "8", "9"}}));
    // A bad file on the command line warns like any other.
    hodgson::ui::open_command_line_table(*w.app, {hodgson_test::path_in(directory, "none.csv")});
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{1});
    QCOMPARE(table_of(w), Rows({{"7", "8", "9"}}));
}

void TableKeyboardTest::save_writes_csv_that_opens_into_the_same_rows() {
    const hodgson_test::TemporaryDirectory directory;
    const QString path = hodgson_test::path_in(directory, "saved.csv");
    // The temporary QFile creates an empty file and closes it at the end of the statement, before
    // the save writes to the same path.
    QVERIFY(QFile(path).open(QIODevice::WriteOnly));  // an existing file is replaced
    Window w;
    w.set_row(0, "1", "2", "3");
    // A new window has one row, so set_row() has to add the rows it needs. This row holds a
    // separator, quotation marks and an empty last field.
    w.set_row(1, "a,b", "say \"x\"", "");
    // Spaces round a number, a Persian digit and a semicolon: values that a save could easily
    // trim, convert or split.
    w.set_row(2, " 4 ", "۵", "6;7");
    w.dialogs->save_answers = {path};
    w.app->save_table();
    QCOMPARE(w.dialogs->save_requests.size(), std::size_t{1});
    QCOMPARE(w.dialogs->save_requests[0].default_suffix, QString("csv"));
    QCOMPARE(w.dialogs->save_requests[0].pattern, QString("*.csv"));
    QCOMPARE(w.dialogs->save_requests[0].title, QString("Save Job Table"));
    // A field is quoted only where it must be: for a comma, a semicolon or a quotation mark, which
    // is doubled inside. The semicolon needs it because opening takes it as a separator. Spaces
    // stay bare, the empty last field leaves a comma at the line's end, and the Persian digit is
    // its two UTF-8 bytes.
    QCOMPARE(read_file(path), QByteArray("j,tj,dj\n"
                                         "1,2,3\n"
                                         "\"a,b\",\"say \"\"x\"\"\",\n"
                                         " 4 ,\xDB\xB5,\"6;7\"\n"));
    QCOMPARE(w.dialogs->informations.size(), std::size_t{1});
    QCOMPARE(w.dialogs->informations[0].title, QString("Info"));
    QCOMPARE(w.dialogs->informations[0].message, QString("Job table saved successfully!"));

    Window reopened;
    reopened.app->open_table_file(path);
    // A second window reads the file, so equality comes from the file alone and not from anything
    // the first window remembers.
    QCOMPARE(table_of(reopened), table_of(w));

    w.pick_language("Persian");
    // The first answer is used up, so the dialog needs another one. The file exists by now and is
    // replaced again.
    w.dialogs->save_answers = {path};
    w.app->save_table();
    QCOMPARE(w.dialogs->informations[1].title, QString("اطلاعات"));
    QCOMPARE(w.dialogs->informations[1].message, QString("جدول کارها با موفقیت ذخیره شد!"));
}

void TableKeyboardTest::failed_save_names_the_reason() {
    const hodgson_test::TemporaryDirectory directory;
    // A folder that has the name of the file to be saved, for the second attempt.
    QVERIFY(QDir(QString::fromStdString(directory.path().string())).mkdir("taken.csv"));
    Window w;
    w.set_row(0, "1", "2", "3");
    // One answer for each of the three saves, in order: a folder that does not exist, a name taken
    // by a folder, and an empty path, which stands for Cancel.
    w.dialogs->save_answers = {hodgson_test::path_in(directory, "missing/jobs.csv"), hodgson_test::path_in(directory, "taken.csv"), QString()};
    w.app->save_table();
    w.app->save_table();
    w.app->save_table();  // cancelled
    QVERIFY(w.dialogs->informations.empty());
    // Two warnings for three calls: cancelling is silent. No information box appears either, so no
    // failed save reports success.
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{2});
    QCOMPARE(w.dialogs->warnings[0].message, QString("The job table could not be saved to jobs.csv: the folder does not exist."));
    QCOMPARE(w.dialogs->warnings[1].message, QString("The job table could not be saved to taken.csv: a folder has that name."));
    // The failed save has neither removed nor replaced the folder.
    QVERIFY(QFileInfo(hodgson_test::path_in(directory, "taken.csv")).isDir());
}

void TableKeyboardTest::copy_table_gives_tab_separated_text() {
    Window w;
    w.set_row(0, "1", "2", "3");
    // The tab inside the field would read as a column break, so the copy has to quote it. The
    // empty due date leaves a tab at the end of the line.
    w.set_row(1, "4", "a\tb", "");
    w.app->copy_table_action->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("j\ttj\tdj\n1\t2\t3\n4\t\"a\tb\"\t\n"));
    // And it pastes back into the same rows.
    Window other;
    other.app->row_widgets(0).j_entry->setFocus();
    // Called without a key press, since this window need not be active. The copied header has no
    // digit and is skipped; the quoted tab comes back as part of one field, and a second row is
    // added.
    other.app->paste_into(static_cast<hodgson::ui::JobEntry*>(other.app->row_widgets(0).j_entry));
    QCOMPARE(table_of(other), table_of(w));
}

void TableKeyboardTest::every_shortcut_runs_its_command() {
    const hodgson_test::TemporaryDirectory directory;
    ActiveWindow w;
    w.set_row(0, "1", "2", "3");
    w.set_row(1, "2", "4", "5");
    QLineEdit* field = w.app->row_widgets(1).tj_entry;
    field->setFocus();
    // The cursor stands behind the 4, ready to type. If Ctrl+Return also reached the field as a
    // key, its text or the number of rows would show it later.
    field->setCursorPosition(1);

    // Job 1 is due at 3 and job 2 at 5, so the order by due date is [1, 2].
    press(Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(w.app->results->content().startsWith("Initial Sequence (EDD): [1, 2]"));
    // Emptied so that the next check can pass only if the keypad key calculates again. Return and
    // the keypad's Enter are different keys in Qt and each needs its own binding.
    w.app->results->delete_all();
    press(Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    QVERIFY(w.app->results->content().startsWith("Initial Sequence (EDD): [1, 2]"));
    QCOMPARE(field->text(), QString("4"));  // the field itself is untouched

    press(Qt::Key_N, Qt::ControlModifier);
    // Two rows and the new one; the focus moves to its job number so that typing can start there.
    QCOMPARE(w.app->row_count, 3);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.app->row_widgets(2).j_entry));

    // Remove takes the row that holds the focus; the cursor stays in its column.
    w.set_row(2, "3", "3", "7");
    w.app->row_widgets(1).dj_entry->setFocus();
    press(Qt::Key_Minus, Qt::ControlModifier);
    // Lets the removed widgets go and the focus come to rest before both are checked.
    settle();
    QCOMPARE(table_of(w), Rows({{"1", "2", "3"}, {"3", "3", "7"}}));
    QCOMPARE(w.row_labels(), QStringList({"#1", "#2"}));
    // Job 3 has moved up into the place of the removed row, so the focus is again in the second
    // row, in the due date column.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.app->row_widgets(1).dj_entry));
    // Outside the table it removes nothing.
    w.app->calculate_button->setFocus();
    press(Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(w.app->row_count, 2);

    // The answers are used in the order of the key presses below: the text of the results, the
    // PDF, the table. The default suffixes checked afterwards show that each key opened its own
    // dialog.
    w.dialogs->save_answers = {hodgson_test::path_in(directory, "r.txt"), hodgson_test::path_in(directory, "r.pdf"), hodgson_test::path_in(directory, "t.csv")};
    press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    press(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(w.dialogs->save_requests.size(), std::size_t{3});
    QCOMPARE(w.dialogs->save_requests[0].default_suffix, QString("txt"));
    QCOMPARE(w.dialogs->save_requests[1].default_suffix, QString("pdf"));
    QCOMPARE(w.dialogs->save_requests[2].default_suffix, QString("csv"));
    QVERIFY(QFileInfo::exists(hodgson_test::path_in(directory, "r.txt")));
    QVERIFY(QFileInfo::exists(hodgson_test::path_in(directory, "r.pdf")));
    // The table's file is compared byte by byte; for the other two it is enough that they exist.
    QCOMPARE(read_file(hodgson_test::path_in(directory, "t.csv")), QByteArray("j,tj,dj\n1,2,3\n3,3,7\n"));

    press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("j\ttj\tdj\n1\t2\t3\n3\t3\t7\n"));
    // The clipboard holds the copy just made. Its header is skipped and its two lines go below the
    // two rows in use: 2 + 2 = 4.
    press(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w.app->row_count, 4);

    // The file saved above has two rows, so going from four back to two shows that opening
    // replaces and does not append.
    w.dialogs->open_answers = {hodgson_test::path_in(directory, "t.csv")};
    press(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(w.dialogs->open_requests.size(), std::size_t{1});
    QCOMPARE(w.app->row_count, 2);

    // Fills the results area, so that Clear All has something to empty there.
    press(Qt::Key_Return, Qt::ControlModifier);
    w.app->row_widgets(0).j_entry->setFocus();
    press(Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    QCOMPARE(w.app->row_count, 0);
    QVERIFY(w.app->results->content().isEmpty());
    // The field that held the focus is gone with its row, and the focus goes to the button that
    // starts a new table.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.app->add_row_button));

    // The focus is on a button, so no field takes the key for its own typing. One press brings
    // both rows back.
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(table_of(w), Rows({{"1", "2", "3"}, {"3", "3", "7"}}));
}

// A shortcut never takes a key that edits text in a field or the results
// area: none is among Qt's text-editing key bindings on this platform.
void TableKeyboardTest::shortcuts_take_no_text_editing_key() {
    Window w;
    // Undo is missing from this list because its key is shared and is checked separately at the
    // end.
    const QKeySequence::StandardKey editing[] = {
        QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Redo, QKeySequence::SelectAll,
        QKeySequence::Delete, QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord,
        QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine, QKeySequence::Backspace,
        QKeySequence::InsertParagraphSeparator, QKeySequence::InsertLineSeparator, QKeySequence::MoveToNextChar,
        QKeySequence::MoveToPreviousChar, QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord,
        QKeySequence::MoveToStartOfLine, QKeySequence::MoveToEndOfLine, QKeySequence::MoveToStartOfDocument,
        QKeySequence::MoveToEndOfDocument, QKeySequence::MoveToNextLine, QKeySequence::MoveToPreviousLine,
        QKeySequence::MoveToStartOfBlock, QKeySequence::MoveToEndOfBlock, QKeySequence::SelectNextChar,
        QKeySequence::SelectPreviousChar, QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord,
        QKeySequence::SelectStartOfLine, QKeySequence::SelectEndOfLine, QKeySequence::SelectStartOfDocument,
        QKeySequence::SelectEndOfDocument, QKeySequence::Deselect};
    // An action added to the window has to be added here as well, or its keys go unchecked. The
    // undo action is left out for the same reason as above.
    const QAction* actions[] = {w.app->calculate_action,  w.app->add_row_action,    w.app->remove_row_action,
                                w.app->clear_action,      w.app->save_text_action,  w.app->save_pdf_action,
                                w.app->open_table_action, w.app->save_table_action, w.app->paste_rows_action,
                                w.app->copy_table_action, w.app->new_exercise_action, w.app->save_sheets_action,
                                w.app->check_answer_action};
    for (const QAction* action : actions) {
        // Without this an action with no shortcut would pass, since the loop below would have
        // nothing to compare.
        QVERIFY(!action->shortcuts().isEmpty());
        for (const QKeySequence& shortcut : action->shortcuts()) {
            for (const QKeySequence::StandardKey key : editing) {
                // A standard key can have several bindings, as Paste has both Ctrl+V and
                // Shift+Insert on some platforms, so the shortcut is looked up in the whole list.
                // The message names the key that failed.
                QVERIFY2(!QKeySequence::keyBindings(key).contains(shortcut),
                         qPrintable(shortcut.toString() + " edits text"));
            }
        }
    }
    // Ctrl+Z is the one shared on purpose: a field undoes its own typing first.
    QVERIFY(QKeySequence::keyBindings(QKeySequence::Undo).contains(w.app->undo_action->shortcut()));
}

void TableKeyboardTest::tooltips_and_menu_name_the_shortcuts() {
    Window w;
    // The command has two shortcuts and the tooltip names both, joined by a comma.
    QCOMPARE(w.app->calculate_button->toolTip(), QString("Shortcut: Ctrl+Return, Ctrl+Enter"));
    QCOMPARE(w.app->add_row_button->toolTip(), QString("Shortcut: Ctrl+N"));
    QCOMPARE(w.app->clear_button->toolTip(), QString("Shortcut: Ctrl+Shift+Del"));
    QCOMPARE(w.app->save_text_button->toolTip(), QString("Shortcut: Ctrl+Shift+S"));
    QCOMPARE(w.app->save_pdf_button->toolTip(), QString("Shortcut: Ctrl+Shift+E"));
    // The last character is the minus key itself; the one before it joins the parts.
    QCOMPARE(w.remove_button(0)->toolTip(), QString("Shortcut: Ctrl+-"));

    QStringList entries;
    // The list is compared as a whole, so the order of the entries counts as well as their words.
    for (const QAction* action : w.app->table_menu_actions()) entries << action->text();
    QCOMPARE(entries, QStringList({"Add Row", "Paste Rows", "Open Job Table…", "Save Job Table…", "Copy Table",
                                   "Clear All"}));

    w.pick_language("Persian");
    // In Persian the key names are isolated as a left-to-right run, so that
    // "Ctrl+-" is not drawn as "-+Ctrl".
    QCOMPARE(w.app->calculate_button->toolTip(),
             QString("کلید میان\u200cبر: \u2066Ctrl+Return, Ctrl+Enter\u2069"));
    QCOMPARE(w.remove_button(0)->toolTip(), QString("کلید میان\u200cبر: \u2066Ctrl+-\u2069"));
    // The labels are read again from the actions after the change of language, so the old ones
    // must not stay in the list.
    entries.clear();
    for (const QAction* action : w.app->table_menu_actions()) entries << action->text();
    QCOMPARE(entries, QStringList({"سطر جدید", "چسباندن سطرها", "باز کردن جدول کارها…", "ذخیره جدول کارها…",
                                   "کپی جدول", "حذف کامل"}));
    // The buttons themselves keep their words.
    QCOMPARE(w.app->calculate_button->text(), QString("محاسبه"));
}

void TableKeyboardTest::enter_moves_on_and_adds_a_row_at_the_end() {
    ActiveWindow w;
    // At start-up the cursor is in the first field.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.app->row_widgets(0).j_entry));
    // Each value is typed and followed by Enter. The third Enter leaves the last field of row 1
    // and makes row 2; the sixth does the same and makes row 3, which stays empty.
    for (const char* value : {"1", "2", "3", "2", "4", "5"}) {
        // The focused widget is asked for anew each time, because every Enter moves the focus.
        QTest::keyClicks(QApplication::focusWidget(), value);
        press(Qt::Key_Return);
    }
    QCOMPARE(table_of(w), Rows({{"1", "2", "3"}, {"2", "4", "5"}, {"", "", ""}}));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.app->row_widgets(2).j_entry));
    // Enter from the keypad too, and in the middle of the table no row is added.
    w.app->row_widgets(0).dj_entry->setFocus();
    press(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.app->row_widgets(1).j_entry));
    QCOMPARE(w.app->row_count, 3);

    // The empty row that Enter made at the end is no job: Ctrl+Return
    // calculates the two typed jobs without a warning.
    press(Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(w.dialogs->warnings.empty());
    // The line end is part of the comparison, so a third job after [1, 2] would fail.
    QVERIFY(w.app->results->content().startsWith("Initial Sequence (EDD): [1, 2]\n"));
    // An empty row between filled ones still warns, at that row.
    w.set_row(2, "3", "3", "7");
    w.set_row(1, "", "", "");
    press(Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{1});
    QCOMPARE(w.dialogs->warnings[0].message, QString("Please enter all values correctly."));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.app->row_widgets(1).j_entry));
}

void TableKeyboardTest::tab_goes_through_every_control() {
    ActiveWindow w;
    // Adding a row, removing the first and adding another leaves two rows, neither of which the
    // window started with. The Tab order has to follow the rows as they are shown even though
    // widgets have come and gone.
    w.app->add_row();
    w.app->remove_row(w.app->row_widgets(0).row_frame, w.app->row_widgets(0).j_entry, w.app->row_widgets(0).tj_entry,
                      w.app->row_widgets(0).dj_entry);
    w.app->add_row();
    // Waits for the removed row's widgets to be deleted, so that they cannot turn up as stops.
    settle();
    QList<QWidget*> expected{w.app->language_menu,    w.app->add_row_button,  w.app->calculate_button,
                             w.app->clear_button,     w.app->save_text_button, w.app->save_pdf_button};
    for (std::size_t i = 0; i < w.app->job_rows.size(); ++i) {
        // Four stops for each row, the Remove button last.
        expected << w.app->row_widgets(i).j_entry << w.app->row_widgets(i).tj_entry << w.app->row_widgets(i).dj_entry
                 << w.remove_button(i);
    }
    expected << w.app->results;

    w.app->language_menu->setFocus();
    QList<QWidget*> forward{QApplication::focusWidget()};
    // One press for each control: 6 + 2 × 4 + 1 = 15. With the starting point that makes 16
    // entries, the last of them the language menu again, so the circle is closed.
    for (qsizetype i = 1; i <= expected.size(); ++i) {
        press(Qt::Key_Tab);
        forward << QApplication::focusWidget();
    }
    QCOMPARE(forward, expected + QList<QWidget*>{w.app->language_menu});  // Tab leaves the results area
    QVERIFY(w.app->results->content().isEmpty());  // and types no tab into it

    QList<QWidget*> backward{QApplication::focusWidget()};
    for (qsizetype i = 1; i <= expected.size(); ++i) {
        // Shift+Tab arrives as the key Backtab with the Shift modifier, so both are given.
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        backward << QApplication::focusWidget();
    }
    // The walk back begins on the language menu, where the walk forward ended, and meets the
    // results area first. The reversed list ends on the menu too, so it stands at both ends of the
    // comparison.
    std::reverse(expected.begin(), expected.end());
    QCOMPARE(backward, QList<QWidget*>{w.app->language_menu} + expected);
}

void TableKeyboardTest::added_rows_are_scrolled_into_view() {
    ActiveWindow w;
    // Computed at each call because the number of rows changes during the test. The table must not
    // be empty: the size is unsigned and 0 - 1 would wrap round to a huge index.
    const auto last = [&w] { return w.app->job_rows.size() - 1; };
    // Makes 31 rows, more than the canvas can show. The check that row 1 is out of view confirms
    // this; if all the rows fitted, the others would prove nothing.
    for (int i = 0; i < 30; ++i) w.app->add_row();
    settle();
    QVERIFY(w.app->row_in_view(last()));
    QVERIFY(!w.app->row_in_view(0));
    // A row added by Enter at the end, and the field a warning points at.
    w.app->row_widgets(last()).dj_entry->setFocus();
    // Scrolls away from the focused last row; the focus stays where it is. Enter then has to bring
    // the new row into view from the far end of the table.
    w.app->scrollable_frame->canvas->verticalScrollBar()->setValue(0);
    settle();
    press(Qt::Key_Return);
    QVERIFY(w.app->row_in_view(last()));
    // The row being in view is not enough: the focused field itself must be wholly visible.
    QVERIFY(shown_in_table(w, QApplication::focusWidget()));
    // (The empty rows above a filled last row are faults.)
    w.app->row_widgets(last()).j_entry->setText("1");
    w.app->calculate_schedule();
    QVERIFY(w.app->row_in_view(0));
    QVERIFY(shown_in_table(w, QApplication::focusWidget()));
    // Pasting rows shows the last one.
    w.app->replace_table({{"1", "2", "3"}});
    // The 40 lines go below the one filled row, which makes 41 rows.
    QGuiApplication::clipboard()->setText(QString("1,2,3\n").repeated(40));
    w.app->paste_rows();
    settle();
    QVERIFY(w.app->row_in_view(last()));
}

void TableKeyboardTest::undo_takes_back_one_table_change_at_a_time() {
    const hodgson_test::TemporaryDirectory directory;
    const QString file = write_file(directory, "t.csv", "7,7,7\n");
    ActiveWindow w;
    w.fill({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    // Removes 4, 5, 6, so two rows are left for the paste that follows.
    QTest::mouseClick(w.remove_button(1), Qt::LeftButton);  // Remove
    settle();
    w.app->row_widgets(0).j_entry->setFocus();
    // Two lines from the first field on overwrite both rows and add none.
    QGuiApplication::clipboard()->setText("5,5,5\n6,6,6");
    press(Qt::Key_V, Qt::ControlModifier);  // paste
    w.app->open_table_file(file);            // open
    w.app->clear_all();                      // Clear All
    QCOMPARE(table_of(w).size(), 0);

    // The tables as they were before each of the four changes, the latest first: before Clear All,
    // before the opening, before the paste and before the removal.
    const Rows steps[] = {{{"7", "7", "7"}},
                          {{"5", "5", "5"}, {"6", "6", "6"}},
                          {{"1", "2", "3"}, {"7", "8", "9"}},
                          {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}}};
    // With the focus on a button Ctrl+Z goes straight to the table. In a field it would first take
    // back the field's own typing.
    w.app->calculate_button->setFocus();
    for (const Rows& expected : steps) {
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(table_of(w), expected);
        // row_count is kept apart from the rows themselves, so each undo has to bring it into step
        // as well.
        QCOMPARE(w.app->row_count, static_cast<int>(expected.size()));
    }
    QVERIFY(!w.app->can_undo_table());
    press(Qt::Key_Z, Qt::ControlModifier);  // nothing left: nothing happens
    QCOMPARE(table_of(w).size(), 3);
    QCOMPARE(w.row_labels(), QStringList({"#1", "#2", "#3"}));

    // In a field, Ctrl+Z first takes back the field's own typing.
    w.app->remove_row(w.app->row_widgets(2).row_frame, w.app->row_widgets(2).j_entry, w.app->row_widgets(2).tj_entry,
                      w.app->row_widgets(2).dj_entry);
    settle();
    QLineEdit* field = w.app->row_widgets(0).tj_entry;
    field->setFocus();
    // Moves the cursor to the end without selecting, so that 0 typed after 2 gives 20 and does not
    // replace it.
    field->end(false);
    QTest::keyClicks(field, "0");
    QCOMPARE(field->text(), QString("20"));
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field->text(), QString("2"));
    QCOMPARE(w.app->row_count, 2);
    // The field has no typing of its own left to take back, so the same key now reaches the table
    // and the removed row returns.
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.app->row_count, 3);
}

// Hiding the row that holds the cursor moves the focus on at once, and the
// table placed its rows again from inside the command that hid it.
void TableKeyboardTest::removing_rows_under_the_cursor_keeps_the_table_whole() {
    ActiveWindow w;
    w.fill({{1, 2, 3}, {2, 4, 5}, {3, 3, 7}, {4, 1, 8}, {5, 2, 9}, {6, 3, 12}});
    settle();
    w.app->row_widgets(0).j_entry->setFocus();
    // Twice with no settle() between, so the second removal may run while the widgets of the first
    // still wait to be deleted. The focus must already be in the new first row, or the second
    // press would find no row to remove.
    press(Qt::Key_Minus, Qt::ControlModifier);
    press(Qt::Key_Minus, Qt::ControlModifier);
    settle();
    // Jobs 1 and 2 are gone, the others keep their order and no row is lost.
    QCOMPARE(table_of(w), Rows({{"3", "3", "7"}, {"4", "1", "8"}, {"5", "2", "9"}, {"6", "3", "12"}}));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.app->row_widgets(0).j_entry));

    // Space on a Remove button, twice: the cursor stays on Remove, in the
    // row that took the removed one's place.
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.remove_button(0));
    // The button removes the row it belongs to, and so itself, while its own click is being
    // handled.
    press(Qt::Key_Space);
    settle();
    // remove_button(0) is fetched again here: after the removal it is another button, that of the
    // row which moved up.
    QCOMPARE(QApplication::focusWidget(), w.remove_button(0));
    press(Qt::Key_Space);
    settle();
    QCOMPARE(table_of(w), Rows({{"5", "2", "9"}, {"6", "3", "12"}}));
    QCOMPARE(w.row_labels(), QStringList({"#1", "#2"}));

    // The last row, then Clear All from inside the table.
    w.app->row_widgets(1).tj_entry->setFocus();
    press(Qt::Key_Minus, Qt::ControlModifier);
    settle();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.app->row_widgets(0).tj_entry));
    press(Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    QCOMPARE(table_of(w).size(), 0);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.app->add_row_button));

    // Undo brings the row back; a shorter table replaces a longer one while
    // the cursor is in a row the shorter one does not have.
    w.app->add_row_button->setFocus();
    // Brings back only what Clear All took, the one row 5, 2, 9. The row removed before that would
    // need another undo.
    press(Qt::Key_Z, Qt::ControlModifier);
    settle();
    QCOMPARE(table_of(w), Rows({{"5", "2", "9"}}));
    w.fill({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}});
    w.app->row_widgets(2).dj_entry->setFocus();
    // Two of three rows go, the one with the cursor among them, without any remove command.
    w.app->replace_table({{"7", "7", "7"}});
    settle();
    QCOMPARE(table_of(w), Rows({{"7", "7", "7"}}));
    QCOMPARE(w.row_labels(), QStringList({"#1"}));
}

void TableKeyboardTest::warning_marks_the_field_at_fault() {
    for (const QString language : {"English", "Persian"}) {
        // A new window for each language, so the recorded warnings start from none.
        ActiveWindow w;
        w.pick_language(language);
        w.fill({{1, 2, 3}, {4, 5, 6}});
        w.set_row(1, "4", "0", "x");   // dj is no number: it goes before tj's 0
        // A third fault, an empty job number, in the row below. Rows are checked from the top, so
        // it has to wait for its turn.
        w.set_row(2, "", "1", "1");
        QLineEdit* fault = w.app->row_widgets(1).dj_entry;
        // Takes the focus out of the table, so that finding it in the faulty field afterwards is
        // the work of the warning.
        w.app->calculate_button->setFocus();
        w.app->calculate_schedule();
        QCOMPARE(w.dialogs->warnings.size(), std::size_t{1});
        QCOMPARE(w.dialogs->warnings[0].message,
                 language == "English" ? QString("Please enter valid numeric values.")
                                       : QString("لطفاً مقادیر عددی معتبر وارد کنید."));
        QVERIFY(error_marked(fault));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(fault));
        int marked = 0;
        // Counts over all the line edits of the window, so a mark on the 0 beside it or in row 3
        // would be noticed.
        for (QLineEdit* entry : w.root->findChildren<QLineEdit*>()) marked += error_marked(entry) ? 1 : 0;
        QCOMPARE(marked, 1);

        // The mark holds until the field is edited.
        w.app->calculate_button->setFocus();
        QVERIFY(error_marked(fault));
        fault->setFocus();
        // An edit by key, not by setText(): any change by the user takes the mark off, even though
        // the field is still not a valid number.
        QTest::keyClick(fault, Qt::Key_Backspace);
        QVERIFY(!error_marked(fault));

        // The next warning marks the next fault: the empty job number below.
        w.set_row(1, "4", "5", "6");
        w.app->calculate_schedule();
        QVERIFY(error_marked(w.app->row_widgets(2).j_entry));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.app->row_widgets(2).j_entry));
        // A calculation that succeeds leaves no mark behind.
        w.set_row(2, "7", "1", "1");
        w.app->calculate_schedule();
        QVERIFY(!error_marked(w.app->row_widgets(2).j_entry));
        // Still two warnings after the third calculation, which had no fault to report.
        QCOMPARE(w.dialogs->warnings.size(), std::size_t{2});
    }
}

void TableKeyboardTest::accessible_names_follow_rows_and_language() {
    Window w;
    w.app->add_row();
    w.app->add_row();
    // Indexes start at 0 and the spoken row numbers at 1, as the row labels do.
    QCOMPARE(w.app->row_widgets(2).j_entry->accessibleName(), QString("Row 3, job number (j)"));
    QCOMPARE(w.app->row_widgets(2).tj_entry->accessibleName(), QString("Row 3, processing time (tj)"));
    QCOMPARE(w.app->row_widgets(2).dj_entry->accessibleName(), QString("Row 3, due date (dj)"));
    QCOMPARE(w.remove_button(2)->accessibleName(), QString("Remove row 3"));
    QCOMPARE(w.app->results->accessibleName(), QString("Results"));
    QCOMPARE(w.app->language_menu->accessibleName(), QString("Language"));
    // What a screen reader is told for a command button is its label.
    QAccessibleInterface* calculate = QAccessible::queryAccessibleInterface(w.app->calculate_button);
    QVERIFY(calculate);
    QCOMPARE(calculate->text(QAccessible::Name), QString("Calculate"));
    QCOMPARE(QAccessible::queryAccessibleInterface(w.app->row_widgets(2).tj_entry)->text(QAccessible::Name),
             QString("Row 3, processing time (tj)"));

    // The row that was third is now at index 1 and has to be called row 2. No settle() comes in
    // between, so the names must be right as soon as remove_row() returns.
    w.app->remove_row(w.app->row_widgets(0).row_frame, w.app->row_widgets(0).j_entry, w.app->row_widgets(0).tj_entry,
                      w.app->row_widgets(0).dj_entry);
    QCOMPARE(w.app->row_widgets(1).tj_entry->accessibleName(), QString("Row 2, processing time (tj)"));
    QCOMPARE(w.remove_button(1)->accessibleName(), QString("Remove row 2"));

    // The existing rows, buttons and areas must be renamed in place; no row is added after the
    // switch.
    w.pick_language("Persian");
    QCOMPARE(w.app->row_widgets(1).j_entry->accessibleName(), QString("سطر 2، شماره کار (j)"));
    QCOMPARE(w.app->row_widgets(1).tj_entry->accessibleName(), QString("سطر 2، زمان پردازش (tj)"));
    QCOMPARE(w.app->row_widgets(1).dj_entry->accessibleName(), QString("سطر 2، موعد تحویل (dj)"));
    QCOMPARE(w.remove_button(1)->accessibleName(), QString("حذف سطر 2"));
    QCOMPARE(w.app->results->accessibleName(), QString("نتایج"));
    QCOMPARE(w.app->language_menu->accessibleName(), QString("زبان"));
    QCOMPARE(QAccessible::queryAccessibleInterface(w.app->calculate_button)->text(QAccessible::Name), QString("محاسبه"));
}

void TableKeyboardTest::window_shows_the_icon() {
    Window w;
    const QIcon icon = w.root->windowIcon();
    QVERIFY(!icon.isNull());
    // QIcon may return a smaller pixmap than asked for but does not enlarge one, so the size check
    // below shows that the icon can really supply 64 by 64.
    const QImage image = icon.pixmap(64, 64).toImage();
    QCOMPARE(image.size(), QSize(64, 64));
    // Drawn, not blank: the icon has opaque pixels of more than one colour.
    QSet<QRgb> colours;
    // Looking at every fourth pixel each way gives 16 × 16 = 256 samples, enough to find two
    // colours.
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            // Only fully opaque pixels count. Half-transparent ones along smooth edges would
            // otherwise pass for further colours.
            if (qAlpha(image.pixel(x, y)) == 255) colours.insert(image.pixel(x, y));
        }
    }
    QVERIFY(colours.size() > 1);
}

void TableKeyboardTest::smallest_window_cuts_no_column_or_label() {
    for (const QString language : {"English", "Persian"}) {
        ActiveWindow w;
        w.pick_language(language);
        // Settles the layout at a larger size first, so that the next step is a real shrinking of
        // a window already laid out.
        w.root->resize(500, 400);
        settle();
        // Qt keeps resize() within the minimum size, so the window ends there and not at 100 by
        // 100. The next check shows that there is a larger minimum; without one the labels could
        // be cut.
        w.root->resize(100, 100);  // as small as it will go
        settle();
        QVERIFY(w.root->width() > 100);
        QCOMPARE(w.root->size(), w.root->minimumSize());

        // Every column of the table is inside the canvas...
        QWidget* viewport = w.app->scrollable_frame->canvas->viewport();
        for (int column = 0; column < 5; ++column) {
            QWidget* header = w.cell(w.app->header_frame, column);
            // The point at x = width lies just past the last pixel, so a right edge equal to the
            // viewport's width still fits.
            const int right = header->mapTo(viewport, QPoint(header->width(), 0)).x();
            QVERIFY2(right <= viewport->width(), qPrintable(language + " column " + QString::number(column)));
            // A heading may break between words, so each word has to fit by itself and not the
            // whole text. The cast needs every header cell to be a label.
            for (const QString& word : static_cast<QLabel*>(header)->text().split(' ')) {
                QVERIFY(header->fontMetrics().horizontalAdvance(word) <= header->width());
            }
        }
        // The header cells say nothing about the rows below them, so the button at the end of a
        // row is measured too.
        QWidget* remove = w.remove_button(0);
        QVERIFY(remove->mapTo(viewport, QPoint(remove->width(), 0)).x() <= viewport->width());
        // ...and every command button shows its whole label.
        for (QPushButton* button : {w.app->add_row_button, w.app->calculate_button, w.app->clear_button,
                                    w.app->save_text_button, w.app->save_pdf_button}) {
            // The text must fit with 20 pixels to spare, so a label that only just reaches the
            // edges of its button fails. Persian and English words differ in length, which is why
            // both are tried.
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) + 2 * 10 <= button->width(),
                     qPrintable(button->text()));
        }
    }
}

// The inner frame's top-left corner sits on the canvas's square corner; a
// rounded corner there let the darker canvas (#333333) show through.
void TableKeyboardTest::table_corner_shows_no_dark_wedge() {
    ActiveWindow w;
    // Draws the window into an image without needing a screen. Widget positions are used as pixel
    // positions below, which holds at a scale of 1.
    const QImage image = w.root->grab().toImage();
    QWidget* inner = w.app->scrollable_frame->scrollable_frame;
    const QPoint corner = inner->mapTo(w.root.get(), QPoint(0, 0));
    const QColor canvas(0x33, 0x33, 0x33);
    const QColor frame(0x40, 0x40, 0x40);
    // The corner itself, a point on the diagonal and one along each edge: the pixels that a
    // rounded corner would leave uncovered.
    for (const QPoint offset : {QPoint(0, 0), QPoint(1, 1), QPoint(2, 0), QPoint(0, 2)}) {
        const QColor pixel = image.pixelColor(corner + offset);
        // This check comes first so that a failure names the colour found. The comparison after it
        // is stricter and allows no blended shade between the two greys either.
        QVERIFY2(pixel != canvas, qPrintable(pixel.name()));
        QCOMPARE(pixel, frame);
    }
}

int main(int argc, char** argv) {
    // The application object has to exist before the appearance is applied to it and before any
    // widget is made.
    QApplication application(argc, argv);
    // A main() of its own instead of Qt Test's macro, because the tests on sizes and colours need
    // the program's appearance in place before the first window is built.
    hodgson::ui::apply_appearance(application);
    TableKeyboardTest test;
    // Returns zero only when no test failed, so the exit code tells the caller the outcome.
    return QTest::qExec(&test, argc, argv);
}

#include "table_keyboard_test.moc"
