// SPDX-License-Identifier: GPL-3.0-or-later

// The window's actions and shortcuts, the table's context menu, and moving
// the cursor through the table from the keyboard.

#include "hodgson/ui/job_scheduler_app.h"

#include "common/command_guard.h"
#include "hodgson/ui/qt_text.h"
#include "main_window/job_entry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>

#include <algorithm>

namespace hodgson::ui {
namespace {

// Shortcuts follow desktop habits without taking a key that a field or the
// results area uses for editing text (see the README for the reasons).
QList<QKeySequence> keys(std::initializer_list<QKeyCombination> combinations) {
    QList<QKeySequence> sequences;
    for (const QKeyCombination combination : combinations) sequences << QKeySequence(combination);
    return sequences;
}

}  // namespace

QString JobSchedulerApp::extra(ExtraKey key) const { return to_qstring(ExtraTexts{}(language, key)); }

void JobSchedulerApp::create_actions() {
    const auto make = [this](const QList<QKeySequence>& shortcuts, void (JobSchedulerApp::*command)()) {
        auto* action = new QAction(root);
        action->setShortcuts(shortcuts);
        connect(action, &QAction::triggered, this, command);
        root->addAction(action);
        return action;
    };
    calculate_action = make(keys({Qt::CTRL | Qt::Key_Return, Qt::CTRL | Qt::Key_Enter}),
                            &JobSchedulerApp::calculate_schedule);
    add_row_action = make(keys({Qt::CTRL | Qt::Key_N}), &JobSchedulerApp::add_row_and_edit);
    remove_row_action = make(keys({Qt::CTRL | Qt::Key_Minus}), &JobSchedulerApp::remove_focused_row);
    clear_action = make(keys({Qt::CTRL | Qt::SHIFT | Qt::Key_Delete}), &JobSchedulerApp::clear_all);
    save_text_action = make(keys({Qt::CTRL | Qt::SHIFT | Qt::Key_S}), &JobSchedulerApp::save_text);
    save_pdf_action = make(keys({Qt::CTRL | Qt::SHIFT | Qt::Key_E}), &JobSchedulerApp::save_pdf);
    open_table_action = make(keys({Qt::CTRL | Qt::Key_O}), &JobSchedulerApp::open_table);
    save_table_action = make(keys({Qt::CTRL | Qt::Key_S}), &JobSchedulerApp::save_table);
    paste_rows_action = make(keys({Qt::CTRL | Qt::SHIFT | Qt::Key_V}), &JobSchedulerApp::paste_rows);
    copy_table_action = make(keys({Qt::CTRL | Qt::SHIFT | Qt::Key_C}), &JobSchedulerApp::copy_table);
    undo_action = make(keys({Qt::CTRL | Qt::Key_Z}), &JobSchedulerApp::undo_table);

    // The table's own menu: a click beside the fields, or the menu key on a
    // Remove button; the fields keep their editing menus.
    scrollable_frame->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(scrollable_frame, &QWidget::customContextMenuRequested, this, &JobSchedulerApp::show_table_menu);
}

QAction* JobSchedulerApp::add_window_action(const char* name, QKeyCombination keys,
                                            void (JobSchedulerApp::*command)()) {
    auto* action = new QAction(root);
    action->setObjectName(name);
    action->setShortcut(QKeySequence(keys));
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, command);
    // On the window, so the shortcut works from every widget in it; nothing
    // is added to the window's layout.
    root->addAction(action);
    return action;
}

std::vector<QAction*> JobSchedulerApp::table_menu_actions() const {
    return {add_row_action,  paste_rows_action, open_table_action,
            save_table_action, copy_table_action, clear_action};
}

std::vector<QAction*> JobSchedulerApp::window_menu_actions() const {
    return {chart_action, steps_action, practice_action, help_action};
}

void JobSchedulerApp::add_command_menu(QMenu& menu) const {
    for (QAction* action : table_menu_actions()) {
        if (action == open_table_action || action == clear_action) menu.addSeparator();
        menu.addAction(action);
    }
    menu.addSeparator();
    for (QAction* action : exercise_menu_actions()) menu.addAction(action);
    menu.addSeparator();
    for (QAction* action : window_menu_actions()) menu.addAction(action);
}

void JobSchedulerApp::show_table_menu(const QPoint& position) {
    QMenu menu(root);
    add_command_menu(menu);
    menu.exec(scrollable_frame->mapToGlobal(position));
}

// Keys are named as they are printed on the keyboard, in both languages
// (Qt's Persian translation would spell out "Ctrl" in Persian).
QString JobSchedulerApp::key_names(const QAction* action) const {
    QStringList sequences;
    for (const QKeySequence& sequence : action->shortcuts()) sequences << sequence.toString(QKeySequence::PortableText);
    return key_names(sequences.join(", "));
}

QString JobSchedulerApp::key_names(const QString& names) const { return key_names_in(language, names); }

// "Shortcut: Ctrl+N".
QString JobSchedulerApp::shortcut_hint(const QAction* action) const {
    return to_qstring(
        substitute(ExtraTexts{}(language, ExtraKey::shortcut_hint), {{"keys", to_utf8(key_names(action))}}));
}

// Menu entries, tooltips naming each command button's shortcut and the
// names a screen reader gives the results area and the language menu, in
// the current language.
void JobSchedulerApp::label_actions() {
    const std::pair<QAction*, QString> entries[] = {
        {calculate_action, message(MessageKey::calculate)},    {add_row_action, message(MessageKey::add_row)},
        {remove_row_action, message(MessageKey::remove)},      {clear_action, message(MessageKey::clear_all)},
        {save_text_action, message(MessageKey::save_text)},    {save_pdf_action, message(MessageKey::save_pdf)},
        {open_table_action, extra(ExtraKey::open_table)},      {save_table_action, extra(ExtraKey::save_table)},
        {paste_rows_action, extra(ExtraKey::paste_rows)},      {copy_table_action, extra(ExtraKey::copy_table)},
        {undo_action, extra(ExtraKey::undo)}};
    for (const auto& [action, text] : entries) action->setText(text);

    const std::pair<QPushButton*, QAction*> buttons[] = {{add_row_button, add_row_action},
                                                         {calculate_button, calculate_action},
                                                         {clear_button, clear_action},
                                                         {save_text_button, save_text_action},
                                                         {save_pdf_button, save_pdf_action}};
    for (const auto& [button, action] : buttons) button->setToolTip(shortcut_hint(action));
    results->setAccessibleName(extra(ExtraKey::results_name));
    language_menu->setAccessibleName(extra(ExtraKey::language_menu_name));
}

// Command buttons may shrink with the window, but never below their words;
// the table's canvas keeps itself as wide as its columns, and the window's
// layout turns both into the window's minimum size.
void JobSchedulerApp::fit_minimum_size() {
    for (QPushButton* button : {add_row_button, calculate_button, clear_button, save_text_button, save_pdf_button}) {
        // The style sheet's padding (10 pixels a side) and focus frame (2).
        const int width = button->fontMetrics().horizontalAdvance(button->text()) + 2 * (10 + 2) + 4;
        button->setMinimumWidth(width);
    }
}

void JobSchedulerApp::add_row_and_edit() {
    add_row();
    if (job_rows.empty()) return;
    const JobRow row = row_widgets(job_rows.size() - 1);
    row.j_entry->setFocus(Qt::ShortcutFocusReason);
    show_in_table(row.j_entry);
}

void JobSchedulerApp::remove_focused_row() {
    detail::guarded("Remove", [this] {
        const int index = row_of(QApplication::focusWidget());
        if (index < 0) return;
        const JobRow row = row_widgets(static_cast<std::size_t>(index));
        remove_row(row.row_frame, row.j_entry, row.tj_entry, row.dj_entry);
    });
}

// Enter moves on like Tab through the fields, and at the end of the last
// row starts a new one.
void JobSchedulerApp::move_to_next_field(JobEntry* entry) {
    detail::guarded("Next field", [this, entry] {
        const int index = row_of(entry);
        if (index < 0) return;
        const auto row = static_cast<std::size_t>(index);
        QLineEdit* next = nullptr;
        if (entry->column() == JobColumn::j) {
            next = row_widgets(row).tj_entry;
        } else if (entry->column() == JobColumn::tj) {
            next = row_widgets(row).dj_entry;
        } else {
            if (row + 1 == job_rows.size()) add_row();
            if (row + 1 == job_rows.size()) return;
            next = row_widgets(row + 1).j_entry;
        }
        next->setFocus(Qt::TabFocusReason);
        show_in_table(next);
    });
}

void JobSchedulerApp::move_by_page(JobEntry* entry, int pages) {
    detail::guarded("Page", [this, entry, pages] {
        const int index = row_of(entry);
        if (index < 0 || row_pitch_ == 0) return;
        // As many whole rows as the table shows at once.
        const int page_rows = std::max(1, scrollable_frame->canvas->viewport()->height() / row_pitch_);
        const auto last = static_cast<long>(job_rows.size()) - 1;
        const auto row = static_cast<std::size_t>(std::clamp(static_cast<long>(index) + pages * page_rows, 0L, last));
        QLineEdit* next = row_widgets(row).entry(entry->column());
        next->setFocus(Qt::OtherFocusReason);
        show_in_table(next);
    });
}

}  // namespace hodgson::ui
