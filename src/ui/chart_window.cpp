// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/ui/chart_window.h"

#include "command_button.h"

#include "chart_files.h"
#include "command_guard.h"
#include "hodgson/extra_texts.h"
#include "hodgson/ui/qt_text.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <iostream>

namespace hodgson::ui {
namespace {

using detail::ChartFileFormat;

// The kinds of file offered, in the order of ChartFileFormat.
constexpr std::array<std::pair<ChartFileFormat, ExtraKey>, 3> file_kinds{{
    {ChartFileFormat::png, ExtraKey::chart_png_files},
    {ChartFileFormat::svg, ExtraKey::chart_svg_files},
    {ChartFileFormat::pdf, ExtraKey::chart_pdf_files},
}};

// The suffix without its dot; save_chart uses it both as the suffix of a file kind and, after
// "*.", as its name pattern.
QString suffix_of(ChartFileFormat format) {
    switch (format) {
        case ChartFileFormat::png: return QStringLiteral("png");
        case ChartFileFormat::svg: return QStringLiteral("svg");
        case ChartFileFormat::pdf: return QStringLiteral("pdf");
    }
    return QString();
}

// Files are saved at the size the chart has on the screen, or at this size
// while the window has never been laid out.
constexpr QSizeF default_file_size(960, 400);

}  // namespace

// Qt::Window keeps this a window of its own even with a parent. The order of the steps matters:
// the strip is added to the layout that create_canvas installs, the action is attached to the
// canvas, and retranslate writes to both the button and the action.
ChartWindow::ChartWindow(QWidget* parent, Dialogs& dialogs) : QWidget(parent, Qt::Window), dialogs_(dialogs) {
    setObjectName("chart_window");
    create_canvas();
    create_save_strip();
    create_save_action();
    retranslate();
    resize(980, 420);
}

void ChartWindow::create_canvas() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    canvas = new ChartCanvas(this);
    // The stretch of 1 gives the canvas the spare height; the strip below keeps the height of its
    // button.
    layout->addWidget(canvas, 1);
}

void ChartWindow::create_save_strip() {
    auto* strip = new QHBoxLayout();
    // The stretch comes first and pushes the button to the far end: right in a left-to-right
    // language, left in a right-to-left one.
    strip->addStretch(1);
    save_button = new detail::CommandButton(this);
    save_button->setObjectName("chart_save_button");
    connect(save_button, &QPushButton::clicked, this, &ChartWindow::save_chart);
    strip->addWidget(save_button);
    // The cast holds because create_canvas has already installed a QVBoxLayout on this window.
    static_cast<QVBoxLayout*>(layout())->addLayout(strip);
}

void ChartWindow::create_save_action() {
    // Ctrl+S in this window, and the canvas's context menu.
    save_action = new QAction(this);
    save_action->setShortcut(QKeySequence::Save);
    save_action->setShortcutContext(Qt::WindowShortcut);
    connect(save_action, &QAction::triggered, this, &ChartWindow::save_chart);
    // A shortcut works only for an action that belongs to a widget, so the window gets it for
    // Ctrl+S and the canvas gets it for the menu.
    addAction(save_action);
    canvas->addAction(save_action);
    // With this policy Qt builds the context menu from the canvas's own actions, so another action
    // added to the canvas would show up there too.
    canvas->setContextMenuPolicy(Qt::ActionsContextMenu);
}

// A null schedule is allowed: the canvas shows an empty one instead.
void ChartWindow::show_schedule(std::shared_ptr<const chart::Schedule> schedule) {
    canvas->set_schedule(std::move(schedule));
}

// language_ is set before retranslate, which reads it; the canvas gets the font family too, since
// it lays out and paints with fonts of its own.
void ChartWindow::set_language(Language language, const QString& font_family) {
    language_ = language;
    canvas->set_language(language, font_family);
    save_button->setFont(make_font(font_family, 15, false));
    retranslate();
}

void ChartWindow::retranslate() {
    const ExtraTexts texts;
    setWindowTitle(to_qstring(texts(language_, ExtraKey::chart_title)));
    save_button->setText(to_qstring(texts(language_, ExtraKey::chart_save)));
    save_action->setText(to_qstring(texts(language_, ExtraKey::chart_save)));
    // The save button goes to the reading end of the strip.
    setLayoutDirection(text_direction(language_));
}

// Asks for a file, settles format and size, writes the chart and reports the result. Cancelling
// the dialog ends it without a message.
void ChartWindow::save_chart() {
    detail::guarded("Save Chart", [this] {
        const ExtraTexts texts;
        std::vector<SaveFileRequest> kinds;
        // choice->kind is used below as an index into file_kinds, so the kinds must be offered in
        // exactly that order.
        for (const auto& [format, label] : file_kinds) {
            const QString suffix = suffix_of(format);
            kinds.push_back({suffix, to_qstring(texts(language_, label)), "*." + suffix});
        }
        const std::optional<SaveFileChoice> choice = dialogs_.ask_save_file(this, kinds);
        if (!choice) return;
        // A known suffix decides; otherwise the selected kind.
        const ChartFileFormat format = detail::chart_format_of(choice->path)
                                           .value_or(file_kinds.at(std::min(choice->kind, file_kinds.size() - 1)).first);
        // The test is visibility, so a hidden window saves at the default size as well. The format
        // above was settled by suffix first: "plan.svg" with the PNG kind selected is an SVG,
        // "plan" with kind 2 is a PDF, and an index past the end is held to the last kind.
        const QSizeF size = canvas->isVisible() ? QSizeF(canvas->size()) : default_file_size;
        const QString error = detail::save_chart_file(choice->path, format, canvas->schedule(), language_,
                                                      canvas->fonts(), size);
        // The technical reason goes to the error stream only; the warning names the file in the
        // window's language. The return keeps the success message from following it.
        if (!error.isEmpty()) {
            std::cerr << "hodgson-scheduler: Save Chart failed: " << to_utf8(error) << std::endl;
            const std::string message =
                substitute(texts(language_, ExtraKey::chart_save_failed), {{"file", to_utf8(choice->path)}});
            dialogs_.show_warning(this, to_qstring(fixed_text::warning_title(language_)), to_qstring(message));
            return;
        }
        dialogs_.show_information(this, to_qstring(fixed_text::info_title(language_)),
                                  to_qstring(texts(language_, ExtraKey::chart_saved)));
    });
}

}  // namespace hodgson::ui
