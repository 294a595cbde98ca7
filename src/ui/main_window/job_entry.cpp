// SPDX-License-Identifier: GPL-3.0-or-later

#include "main_window/job_entry.h"

#include "hodgson/ui/appearance.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include <limits>
#include <memory>

namespace hodgson::ui {

JobEntry::JobEntry(QWidget* parent, JobColumn column) : QLineEdit(parent), column_(column) {
    // Qt would cut a pasted text at 32,767 characters, which could turn a
    // long number into another one; validation sees the whole text instead.
    setMaxLength(std::numeric_limits<int>::max());
    setProperty("error", false);
    connect(this, &QLineEdit::textChanged, this, [this] { set_error(false); });
}

void JobEntry::set_error(bool error) {
    if (error == error_) return;
    error_ = error;
    setProperty("error", error);
    // Dynamic properties reach the style sheet only when it is applied again.
    restyle(this);
    update();
    // The red frame is not seen by a screen reader. Qt 6.4 has no state for
    // an invalid entry, so the description says it, and Qt tells assistive
    // technology that the description changed.
    setAccessibleDescription(error ? fault_description_ : QString());
}

void JobEntry::set_fault_description(const QString& text) {
    if (text == fault_description_) return;
    fault_description_ = text;
    if (error_) setAccessibleDescription(text);
}

void JobEntry::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        emit paste_requested(this);
        event->accept();
        return;
    }
    if (event->modifiers() == Qt::NoModifier && (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown)) {
        emit page_requested(this, event->key() == Qt::Key_PageDown ? 1 : -1);
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Undo) && !isUndoAvailable()) {
        emit table_undo_requested();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

QMenu* JobEntry::create_context_menu() {
    QMenu* menu = createStandardContextMenu();
    // Newer Qt names the entry; older Qt only shows the key beside it.
    const QString paste_key = u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu->actions()) {
        if (action->objectName() != QLatin1String("edit-paste") && !action->text().endsWith(paste_key)) continue;
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, [this] { emit paste_requested(this); });
    }
    if (add_commands_) {
        menu->addSeparator();
        add_commands_(*menu);
    }
    return menu;
}

void JobEntry::contextMenuEvent(QContextMenuEvent* event) {
    const std::unique_ptr<QMenu> menu(create_context_menu());
    menu->exec(event->globalPos());
}

}  // namespace hodgson::ui
