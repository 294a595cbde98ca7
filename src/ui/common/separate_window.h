// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What every separate window of the application shares: it opens no larger
// than the screen's free area, and Esc or Ctrl+W closes it.

#include <QSize>

class QAction;
class QWidget;

namespace hodgson::ui::detail {

// The size a separate window opens with: the size it asks for, made smaller
// where the screen's free area (less room for the window's frame) is
// smaller, so that no part of it, its buttons least of all, opens off screen
// at any scale factor.
QSize fitted_to_screen(QSize wanted, const QWidget* window);

// The window's action that closes it, on Esc and Ctrl+W.
QAction* add_close_keys(QWidget* window);

}  // namespace hodgson::ui::detail
