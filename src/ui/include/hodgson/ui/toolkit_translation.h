// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The toolkit's own words (OK, Cancel, the file dialog, the fields' context
// menus) in the interface language: Qt's translations, which Debian ships in
// qt6-translations-l10n, are installed while the language is Persian.

#include "hodgson/texts.h"

#include <QTranslator>

#include <memory>

namespace hodgson::ui {

class ToolkitTranslation {
public:
    ToolkitTranslation();
    ~ToolkitTranslation();
    ToolkitTranslation(const ToolkitTranslation&) = delete;
    ToolkitTranslation& operator=(const ToolkitTranslation&) = delete;

    void follow(Language language);

private:
    std::unique_ptr<QTranslator> persian_;
    bool installed_ = false;
};

}  // namespace hodgson::ui
