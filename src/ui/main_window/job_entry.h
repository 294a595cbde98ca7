// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// One entry field of the job table. It stays a plain line edit for typing;
// what concerns the whole table goes to the window through signals: a paste
// (the window decides whether it is one value or rows), Ctrl+Z when the field
// has no typing of its own left to undo, and Enter. A field can carry an
// error mark, drawn by the style sheet, until its text changes; while it
// does, a screen reader is told so in the field's description.

#include "hodgson/jobs.h"

#include <QLineEdit>

#include <functional>

class QMenu;

namespace hodgson::ui {

class JobEntry final : public QLineEdit {
    Q_OBJECT
public:
    JobEntry(QWidget* parent, JobColumn column);

    JobColumn column() const { return column_; }

    void set_error(bool error);
    bool has_error() const { return error_; }
    // What a screen reader is told of a field with the error mark, in the
    // window's language.
    void set_fault_description(const QString& text);

    // The field's editing menu, whose Paste does what Ctrl+V does, and below
    // a separator whatever the window adds when the menu opens.
    QMenu* create_context_menu();
    void set_menu_commands(std::function<void(QMenu&)> add_commands) { add_commands_ = std::move(add_commands); }

signals:
    void paste_requested(JobEntry* entry);
    void table_undo_requested();
    // Page Up (-1) or Page Down (+1).
    void page_requested(JobEntry* entry, int pages);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    JobColumn column_;
    bool error_ = false;
    QString fault_description_;
    std::function<void(QMenu&)> add_commands_;
};

}  // namespace hodgson::ui
