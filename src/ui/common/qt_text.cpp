// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/ui/qt_text.h"

#include "hodgson/unicode.h"

namespace hodgson::ui {

// Converts between Qt's types and the library's UTF-8 text and Language.
QString to_qstring(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string to_utf8(const QString& text) {
    // The length is passed along, so a null character inside the text does not end it.
    return utf16_to_utf8(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                             static_cast<std::size_t>(text.size())));
}

Qt::LayoutDirection text_direction(Language language) {
    return language == Language::persian ? Qt::RightToLeft : Qt::LeftToRight;
}

QFont make_font(const QString& family, int pixel_size, bool bold) {
    QFont font(family);
    // Pixels, not points, so the size does not follow the screen's DPI.
    font.setPixelSize(pixel_size);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

QString key_names_in(Language language, const QString& names) {
    if (language != Language::persian) return names;
    // A left-to-right isolate keeps key names in order inside Persian text.
    return QChar(0x2066) + names + QChar(0x2069);
}

}  // namespace hodgson::ui
