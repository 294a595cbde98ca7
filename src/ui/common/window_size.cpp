// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/window_size.h"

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

}  // namespace hodgson::ui::detail
