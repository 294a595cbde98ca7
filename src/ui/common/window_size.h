// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSize>

class QWidget;

namespace hodgson::ui::detail {

// The size a separate window opens with: the size it asks for, made smaller
// where the screen's free area (less room for the window's frame) is
// smaller, so that no part of it, its buttons least of all, opens off screen
// at any scale factor.
QSize fitted_to_screen(QSize wanted, const QWidget* window);

}  // namespace hodgson::ui::detail
