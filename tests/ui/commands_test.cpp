// SPDX-License-Identifier: GPL-3.0-or-later

// Every command can be found: the entry fields' menus offer the table's
// commands and the other windows below their editing entries, and F1 opens a
// help window that lists every command with its keys in the current language.

#include "recording_dialogs.h"
#include "window_fixture.h"

#include "hodgson/ui/appearance.h"
#include "hodgson/ui/help_window.h"
#include "hodgson/ui/job_scheduler_app.h"
#include "main_window/job_entry.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>

using hodgson::ui::HelpWindow;
using hodgson_test::Window;

namespace {

// Separators become "---", so a test can check a menu's grouping and order by comparing one list
// of strings. Texts are kept as the action holds them, mnemonic ampersand and ellipsis included.
QStringList entries_of(const QMenu& menu) {
    QStringList entries;
    for (const QAction* action : menu.actions()) entries << (action->isSeparator() ? QString("---") : action->text());
    return entries;
}

// What the help page reads as plain text, one table cell or paragraph a line.
QString page_text(const HelpWindow& help) { return help.page->document()->toPlainText(); }

}  // namespace

// Qt Test runs the private slots in the order they are declared. Each test builds its own Window,
// so no help window, added row or chosen language carries over from one test to the next.
class CommandsTest : public QObject {
    Q_OBJECT
private slots:
    void entry_field_menu_offers_every_command();
    void f1_opens_help_with_every_command();
    void esc_and_ctrl_w_close_help();
    void help_follows_the_language();
};

void CommandsTest::entry_field_menu_offers_every_command() {
    Window w;
    // The cast is unchecked: it holds only while the row's tj_entry really is a JobEntry.
    auto* entry = static_cast<hodgson::ui::JobEntry*>(w.app->row_widgets(0).tj_entry);
    // The test owns the menu, which has to outlive the actions taken from it below.
    const std::unique_ptr<QMenu> menu(entry->create_context_menu());
    const QStringList entries = entries_of(*menu);
    // The field's own editing entries first, then the commands.
    QVERIFY2(entries.front().startsWith("&Undo"), qPrintable(entries.join(" | ")));
    // indexOf gives -1 for a missing entry, so requiring more than 0 proves both that "Add Row" is
    // there and that the index before it can be read.
    const qsizetype first_command = entries.indexOf("Add Row");
    QVERIFY(first_command > 0);
    QCOMPARE(entries[first_command - 1], QString("---"));
    // mid without a length runs to the end of the menu, so a command added, dropped or moved after
    // "Add Row" fails here.
    QCOMPARE(entries.mid(first_command),
             QStringList({"Add Row", "Paste Rows", "---", "Open Job Table…", "Save Job Table…", "Copy Table", "---",
                          "Clear All", "---", "New Exercise…", "Save Exercise Sheets…", "Check an Answer…", "---",
                          "Show Schedule Chart", "Show Step by Step", "Practice", "Help…"}));
    // The menu's entries run the window's commands.
    const QList<QAction*> actions = menu->actions();
    // The index found in the strings also fits the actions, because entries_of adds exactly one
    // string per action, separators included.
    actions[first_command]->trigger();
    QCOMPARE(w.app->job_rows.size(), std::size_t{2});
}

void CommandsTest::f1_opens_help_with_every_command() {
    Window w;
    w.root->show();
    w.root->activateWindow();
    // focusWidget() is null until a window of the application is active, so the key press below
    // has no target without this wait.
    QVERIFY(QTest::qWaitForWindowActive(w.root.get()));
    QVERIFY(w.app->help_window == nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    HelpWindow* help = w.app->help_window;
    QVERIFY(help != nullptr);
    QVERIFY(help->isVisible());
    QVERIFY(help->isWindow());
    QCOMPARE(help->windowTitle(), QString("Help"));
    const QSize room = help->screen()->availableGeometry().size();
    QVERIFY(help->width() <= room.width() && help->height() <= room.height());

    const QString text = page_text(*help);
    // Command and keys alternate, because the plain text puts each table cell on its own line. The
    // order is part of the check.
    const char* const expected_lines[] = {
        "Command", "Keys",
        "Calculate", "Ctrl+Return, Ctrl+Enter",
        "Add Row", "Ctrl+N",
        "Remove", "Ctrl+-",
        "Clear All", "Ctrl+Shift+Del",
        "Save Result: Text", "Ctrl+Shift+S",
        "Save Result: PDF", "Ctrl+Shift+E",
        "Open Job Table", "Ctrl+O",
        "Save Job Table", "Ctrl+S",
        "Paste Rows", "Ctrl+Shift+V",
        "Copy Table", "Ctrl+Shift+C",
        "Undo", "Ctrl+Z",
        "New Exercise", "Ctrl+Shift+N",
        "Save Exercise Sheets", "Ctrl+Shift+P",
        "Check an Answer", "Ctrl+Shift+K",
        "Show Schedule Chart", "Ctrl+G",
        "Show Step by Step", "Ctrl+T",
        "Practice", "Ctrl+Shift+T",
        "Help", "F1",
        "Next field; in a row's last field the next row, adding one at the end", "Enter",
        "In a field: the same field a screen of rows up or down", "PgUp, PgDown",
        "Next, previous control", "Tab, Shift+Tab",
        "Close this window", "Esc, Ctrl+W",
    };
    QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    for (QString& line : lines) line = line.trimmed();
    // Only as many lines as expected are compared, so the paragraphs after the table are left to
    // the two checks below.
    QCOMPARE(lines.mid(0, std::size(expected_lines)),
             QStringList(std::begin(expected_lines), std::end(expected_lines)));
    QVERIFY(text.contains("After Calculate, the results area explains Hodgson's algorithm step by step."));
    QVERIFY(text.contains("no order of the jobs has fewer late jobs."));

    // F1 brings the same window back.
    help->close();
    // The old pointer is used again after close(), so closing must hide the window and not delete
    // it.
    w.app->help_action->trigger();
    QCOMPARE(w.app->help_window, help);
    QVERIFY(help->isVisible());
}

void CommandsTest::esc_and_ctrl_w_close_help() {
    // Escape is wrapped so that both list elements have the type QKeyCombination. Each key needs a
    // fresh window, since the first one closes the help.
    for (const QKeyCombination key : {QKeyCombination(Qt::Key_Escape), Qt::CTRL | Qt::Key_W}) {
        Window w;
        w.app->show_help();
        HelpWindow* help = w.app->help_window;
        help->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(help));
        // The key goes to the page inside the window, so closing must also work while the text has
        // the focus.
        QTest::keyClick(help->page, key.key(), key.keyboardModifiers());
        QVERIFY(!help->isVisible());
    }
}

void CommandsTest::help_follows_the_language() {
    Window w;
    w.app->show_help();
    HelpWindow* help = w.app->help_window;
    // The help window is already open here, so the checks below show that it is translated in
    // place, not only when it is created.
    w.pick_language("Persian");
    // "راهنما"
    QCOMPARE(help->windowTitle(), QString::fromUtf8("\u0631\u0627\u0647\u0646\u0645\u0627"));
    QCOMPARE(help->layoutDirection(), Qt::RightToLeft);
    const QString text = page_text(*help);
    // "محاسبه" with its keys, and the table's header "فرمان".
    QVERIFY(text.contains(QString::fromUtf8("\u0645\u062D\u0627\u0633\u0628\u0647")));
    QVERIFY(text.contains(QString::fromUtf8("\u0641\u0631\u0645\u0627\u0646")));
    // The key names stay in Latin letters in the Persian page.
    QVERIFY(text.contains("Ctrl+Return, Ctrl+Enter"));
    // The paragraphs are laid out right to left.
    QTextBlock block = help->page->document()->lastBlock();
    QCOMPARE(block.textDirection(), Qt::RightToLeft);
    w.pick_language("English");
    QCOMPARE(help->windowTitle(), QString("Help"));
    QCOMPARE(help->layoutDirection(), Qt::LeftToRight);
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The appearance needs the QApplication and is applied before any test builds a window.
    hodgson::ui::apply_appearance(application);
    CommandsTest test;
    // qExec returns nonzero when a test fails, which becomes the exit status.
    return QTest::qExec(&test, argc, argv);
}

#include "commands_test.moc"
