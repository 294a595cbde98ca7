// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/ui/toolkit_translation.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>

namespace hodgson::ui {

ToolkitTranslation::ToolkitTranslation() {
    // Qt turns an application right to left when a right-to-left translation
    // is installed, unless its direction was set. The windows keep their
    // layout in both languages; only texts and boxes follow the language.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

ToolkitTranslation::~ToolkitTranslation() {
    if (installed_) QCoreApplication::removeTranslator(persian_.get());
}

void ToolkitTranslation::follow(Language language) {
    if (language == Language::persian && !persian_) {
        persian_ = std::make_unique<QTranslator>();
        // Without the file the toolkit simply stays in English.
        static_cast<void>(persian_->load("qtbase_fa", QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    }
    const bool wanted = language == Language::persian && !persian_->isEmpty();
    if (wanted == installed_) return;
    installed_ = wanted ? QCoreApplication::installTranslator(persian_.get())
                        : !QCoreApplication::removeTranslator(persian_.get());
}

}  // namespace hodgson::ui
