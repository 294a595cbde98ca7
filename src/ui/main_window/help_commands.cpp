// SPDX-License-Identifier: GPL-3.0-or-later

// Opening the help window, with the commands as the window's actions name
// them, and keeping it in the current language.

#include "hodgson/ui/job_scheduler_app.h"

#include "common/command_guard.h"
#include "hodgson/extra_texts.h"
#include "hodgson/ui/help_window.h"
#include "hodgson/ui/qt_text.h"

#include <QAction>
#include <QMainWindow>

namespace hodgson::ui {

// Offers the help window through an F1 action and fills it with a list of command names and their
// keys. Names are read from the actions' current texts, so the list matches the menus as long as
// it is rebuilt after those texts change. The window is made on first use and then kept; until
// then a language change only renames the help action.
void JobSchedulerApp::create_help_action() {
    help_action = add_window_action("help_action", Qt::Key_F1, &JobSchedulerApp::show_help);
    retranslate_help();
}

QList<HelpCommand> JobSchedulerApp::help_commands() const {
    QList<HelpCommand> commands;
    // Each of these actions must exist before the list is built, as their texts are read without a
    // null check.
    const QAction* with_keys[] = {calculate_action,  add_row_action,    remove_row_action, clear_action,
                                  save_text_action,  save_pdf_action,   open_table_action, save_table_action,
                                  paste_rows_action, copy_table_action, undo_action,       new_exercise_action,
                                  save_sheets_action, check_answer_action, chart_action,   steps_action,
                                  practice_action,    help_action};
    for (const QAction* action : with_keys) {
        // Menu entries end in "…" where a dialog follows; the list names the command.
        QString name = action->text();
        if (name.endsWith(u'\u2026')) name.chop(1);
        commands.push_back({name, key_names(action)});
    }
    // These keys have no action in the list to take a name from, so name and keys are given here.
    commands.push_back({extra(ExtraKey::next_field), key_names(QStringLiteral("Enter"))});
    commands.push_back({extra(ExtraKey::page_rows), key_names(QStringLiteral("PgUp, PgDown"))});
    commands.push_back({extra(ExtraKey::next_control), key_names(QStringLiteral("Tab, Shift+Tab"))});
    commands.push_back({extra(ExtraKey::close_window), key_names(QStringLiteral("Esc, Ctrl+W"))});
    return commands;
}

void JobSchedulerApp::show_help() {
    detail::guarded("Help", [this] {
        if (help_window == nullptr) {
            help_window = new HelpWindow(root);
            // Fills the new window before it is first shown.
            retranslate_help();
        }
        help_window->show();
        help_window->raise();
        help_window->activateWindow();
    });
}

void JobSchedulerApp::retranslate_help() {
    // Set before the list is built, because the help action is itself an entry. For the same
    // reason change_language calls this after the other commands have their new names.
    help_action->setText(extra(ExtraKey::help_show));
    if (help_window != nullptr) help_window->show_commands(language, ui_font(), help_commands());
}

}  // namespace hodgson::ui
