// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Help window (F1): every command of the application with its keys, and
// two short paragraphs on what the trace shows, in the current language and
// laid out right to left in Persian. A separate, resizable window that Esc or
// Ctrl+W closes; the main window hands it the commands as its actions name
// them, so that the list is always the one the keyboard really has.

#include "hodgson/texts.h"

#include <QList>
#include <QString>
#include <QWidget>

class QAction;
class QTextBrowser;

namespace hodgson::ui {

struct HelpCommand {
    QString command;  // "Calculate"
    QString keys;     // "Ctrl+Return, Ctrl+Enter"
};

class HelpWindow final : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent);

    void show_commands(Language language, const QString& font_family, const QList<HelpCommand>& commands);

    QTextBrowser* page = nullptr;
    QAction* close_action = nullptr;

private:
    void create_page();
};

// The page the window shows, as HTML: a table of the commands, then the two
// paragraphs, all in the language's direction.
QString help_page(Language language, const QList<HelpCommand>& commands);

}  // namespace hodgson::ui
