// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QApplication;
class QWidget;

namespace hodgson::ui {

// The application's look, set once before any window exists: the Fusion
// style with a dark palette and a dark-blue accent, rounded frames in the
// table's greys and a white results area.
void apply_appearance(QApplication& application);

// Applies the style sheet to the widget again, after a dynamic property that
// a rule selects on (an error or focus mark) has changed.
void restyle(QWidget* widget);

}  // namespace hodgson::ui
