// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QApplication;

namespace hodgson::ui {

// The application's look, set once before any window exists: the Fusion
// style with a dark palette and a dark-blue accent, rounded frames in the
// table's greys and a white results area.
void apply_appearance(QApplication& application);

}  // namespace hodgson::ui
