// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/ui/help_window.h"

#include "common/separate_window.h"
#include "hodgson/extra_texts.h"
#include "hodgson/ui/qt_text.h"

#include <QAction>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace hodgson::ui {
namespace {

// Turns a list of commands and their keys into one HTML page and shows it in a text browser
// filling its own window. The constructor builds the browser empty; show_commands then sets title,
// direction, font and page together from its arguments. No language or command list is kept, so a
// change of either needs another call with both.
QString text_of(Language language, ExtraKey key) { return to_qstring(ExtraTexts{}(language, key)); }

}  // namespace

QString help_page(Language language, const QList<HelpCommand>& commands) {
    // Persian gives "right" and "rtl", any other language "left" and "ltr".
    const bool rtl = language == Language::persian;
    const QString align = rtl ? QStringLiteral("right") : QStringLiteral("left");
    QString html = QStringLiteral("<html><body dir=\"%1\">").arg(rtl ? "rtl" : "ltr");
    html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"4\" dir=\"%1\">").arg(rtl ? "rtl" : "ltr");
    html += QStringLiteral("<tr><th align=\"%1\">%2</th><th align=\"%1\">%3</th></tr>")
                .arg(align, text_of(language, ExtraKey::help_command).toHtmlEscaped(),
                     text_of(language, ExtraKey::help_keys).toHtmlEscaped());
    // An empty list leaves just the header row. Escaping keeps a "<" or "&" in a name from being
    // read as markup, and passing the texts in one arg call keeps a "%1" inside them from being
    // replaced.
    for (const HelpCommand& command : commands) {
        // Key names read left to right in both languages.
        html += QStringLiteral("<tr><td align=\"%1\">%2</td><td align=\"%1\"><span dir=\"ltr\">%3</span></td></tr>")
                    .arg(align, command.command.toHtmlEscaped(), command.keys.toHtmlEscaped());
    }
    html += QStringLiteral("</table>");
    for (const ExtraKey key : {ExtraKey::help_trace_passes, ExtraKey::help_trace_result}) {
        html += QStringLiteral("<p align=\"%1\" dir=\"%2\">%3</p>")
                    .arg(align, rtl ? "rtl" : "ltr", text_of(language, key).toHtmlEscaped());
    }
    html += QStringLiteral("</body></html>");
    return html;
}

// Qt::Window makes this a top-level window although it has a parent, which still deletes it.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("help_window");
    create_page();
    close_action = detail::add_close_keys(this);
    resize(detail::fitted_to_screen(QSize(640, 560), this));
}

void HelpWindow::create_page() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    page = new QTextBrowser(this);
    page->setObjectName("help_page");
    // A clicked link must not replace the help page.
    page->setOpenLinks(false);
    layout->addWidget(page);
}

void HelpWindow::show_commands(Language language, const QString& font_family, const QList<HelpCommand>& commands) {
    // Set first, since the accessible name below reads the title back.
    setWindowTitle(text_of(language, ExtraKey::help_title));
    // The page is the window's only stop on Tab: named as the window is.
    page->setAccessibleName(windowTitle());
    setLayoutDirection(text_direction(language));
    page->setFont(make_font(font_family, 14, false));
    page->setHtml(help_page(language, commands));
}

}  // namespace hodgson::ui
