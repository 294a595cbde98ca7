// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A push button whose text is laid out in the button's own direction. Qt
// paints every widget's text in the application's direction, which stays
// left to right so that the windows keep their layout; a Persian label such
// as "ذخیره نتیجه: PDF" must still read right to left ("PDF" at its left end).

#include <QPushButton>

namespace hodgson::ui::detail {

class CommandButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace hodgson::ui::detail
