// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/command_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace hodgson::ui::detail {

// As QPushButton paints itself, with the painter in the button's direction.
void CommandButton::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    painter.setLayoutDirection(layoutDirection());
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButton, option);
}

}  // namespace hodgson::ui::detail
