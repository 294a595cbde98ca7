// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Schedule Chart window: a separate, resizable top-level window that draws
// the last calculation as a Gantt chart (the EDD order above Hodgson's
// schedule) and saves it as PNG, SVG or PDF. The main window hands it every
// successful calculation and every language switch; before the first one it
// shows a short note.

#include "hodgson/chart/schedule.h"
#include "hodgson/texts.h"
#include "hodgson/ui/chart_canvas.h"
#include "hodgson/ui/dialogs.h"

#include <QWidget>

#include <memory>

class QAction;
class QPushButton;

namespace hodgson::ui {

class ChartWindow final : public QWidget {
    Q_OBJECT
public:
    // `parent` is the main window, which the chart window stays with; the
    // boxes go through `dialogs`, which must outlive this window.
    ChartWindow(QWidget* parent, Dialogs& dialogs);

    void show_schedule(std::shared_ptr<const chart::Schedule> schedule);
    void set_language(Language language, const QString& font_family);

    // Commands.
    void save_chart();

    ChartCanvas* canvas = nullptr;
    QPushButton* save_button = nullptr;
    QAction* save_action = nullptr;
    // Esc and Ctrl+W.
    QAction* close_action = nullptr;

private:
    void create_canvas();
    void create_save_strip();
    void create_save_action();
    void retranslate();

    Dialogs& dialogs_;
    Language language_ = Language::english;
};

}  // namespace hodgson::ui
