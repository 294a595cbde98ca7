// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/separate_window.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace hodgson::ui::detail {
namespace {

// What a window manager typically adds around a window: a title bar above
// and thin borders.
constexpr QSize frame_allowance(16, 48);

}  // namespace

QSize fitted_to_screen(QSize wanted, const QWidget* window) {
    const QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return wanted;
    const QSize room = (screen->availableGeometry().size() - frame_allowance).expandedTo(QSize(1, 1));
    return wanted.boundedTo(room);
}

QAction* add_close_keys(QWidget* window) {
    auto* close = new QAction(window);
    close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    close->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(close, &QAction::triggered, window, &QWidget::close);
    window->addAction(close);
    return close;
}

}  // namespace hodgson::ui::detail
