// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hodgson/extra_texts.h"
#include "hodgson/ui/qt_text.h"

#include <QString>

namespace hodgson::ui::detail {

// A window's title from the command that opens it: the menu entry ends in
// "…" because a window or dialog follows, which the title itself does not.
inline QString window_title(Language language, ExtraKey command) {
    QString title = to_qstring(ExtraTexts{}(language, command));
    if (title.endsWith(u'\u2026')) title.chop(1);
    return title;
}

}  // namespace hodgson::ui::detail
