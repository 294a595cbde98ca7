// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Crossing between the core's UTF-8 strings and Qt's UTF-16 ones.

#include <QFont>
#include <QString>

#include "hodgson/texts.h"

#include <string>
#include <string_view>

namespace hodgson::ui {

QString to_qstring(std::string_view utf8);

// Unpaired surrogates stay recognisable as invalid UTF-8, so that a field
// holding one fails validation instead of being read as something else.
std::string to_utf8(const QString& text);

// Right to left for Persian texts, left to right for English ones.
Qt::LayoutDirection text_direction(Language language);

// Key names such as "Ctrl+-" in a text of `language`: inside Persian text the
// bidirectional algorithm would draw them "-+Ctrl", so there they are isolated
// as a left-to-right run, in every text that shows them (tooltips, help
// lists) and read the same by a screen reader.
QString key_names_in(Language language, const QString& names);

// Sizes are pixels, so the layout does not change with the screen's DPI.
QFont make_font(const QString& family, int pixel_size, bool bold);

}  // namespace hodgson::ui
