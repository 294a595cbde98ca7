// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/ui/chart_window.h"

#include "common/command_button.h"

#include "chart_window/chart_files.h"
#include "common/command_guard.h"
#include "hodgson/extra_texts.h"
#include "hodgson/ui/qt_text.h"
#include "common/save_report.h"
#include "common/separate_window.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace hodgson::ui {
namespace {

using detail::ChartFileFormat;

// The kinds of file offered, the first one selected at first.
constexpr std::array<std::pair<ChartFileFormat, ExtraKey>, 4> file_kinds{{
    {ChartFileFormat::png, ExtraKey::chart_png_files},
    {ChartFileFormat::svg, ExtraKey::chart_svg_files},
    {ChartFileFormat::pdf, ExtraKey::chart_pdf_files},
    {ChartFileFormat::jpeg, ExtraKey::chart_jpeg_files},
}};

// Files are saved at the size the chart has on the screen, or at this size
// while the window has never been laid out.
constexpr QSizeF default_file_size(960, 400);

}  // namespace

// Shows a schedule on a canvas in a window of its own and saves that chart to a file the user
// picks. The save button, the shortcut and the canvas's context menu all end in save_chart, which
// takes the schedule and fonts from the canvas, so the file matches what is shown. The order of
// construction matters: create_canvas installs the layout that the save strip joins and the canvas
// that the save action is attached to, and retranslate writes to the button and the action, so
// both must exist by then.
ChartWindow::ChartWindow(QWidget* parent, Dialogs& dialogs) : QWidget(parent, Qt::Window), dialogs_(dialogs) {
    setObjectName("chart_window");
    create_canvas();
    create_save_strip();
    create_save_action();
    close_action = detail::add_close_keys(this);
    retranslate();
    resize(detail::fitted_to_screen(QSize(980, 420), this));
}

void ChartWindow::create_canvas() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    canvas = new ChartCanvas(this);
    // The stretch factor gives the canvas all spare height; the strip added later keeps its
    // natural height.
    layout->addWidget(canvas, 1);
}

void ChartWindow::create_save_strip() {
    auto* strip = new QHBoxLayout();
    strip->addStretch(1);
    save_button = new detail::CommandButton(this);
    save_button->setObjectName("chart_save_button");
    connect(save_button, &QPushButton::clicked, this, &ChartWindow::save_chart);
    strip->addWidget(save_button);
    // The cast relies on create_canvas having made a QVBoxLayout the window's layout. With another
    // kind of layout there, it would be undefined behaviour.
    static_cast<QVBoxLayout*>(layout())->addLayout(strip);
}

void ChartWindow::create_save_action() {
    // Ctrl+S in this window, and the canvas's context menu.
    save_action = new QAction(this);
    save_action->setShortcut(QKeySequence::Save);
    save_action->setShortcutContext(Qt::WindowShortcut);
    connect(save_action, &QAction::triggered, this, &ChartWindow::save_chart);
    // The window holds the action so that the shortcut works wherever the focus is inside it; the
    // canvas holds the same action so that its menu lists it.
    addAction(save_action);
    canvas->addAction(save_action);
    canvas->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void ChartWindow::show_schedule(std::shared_ptr<const chart::Schedule> schedule) {
    canvas->set_schedule(std::move(schedule));
}

void ChartWindow::set_language(Language language, const QString& font_family) {
    // Stored first, because retranslate reads language_. The canvas gets the family too, and
    // through its fonts so do saved files.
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

void ChartWindow::save_chart() {
    detail::guarded("Save Chart", [this] {
        const ExtraTexts texts;
        std::vector<SaveFileRequest> kinds;
        // Requests are added in the order of file_kinds, because the index that comes back in
        // choice->kind is looked up in that same array.
        for (const auto& [format, label] : file_kinds) {
            const QString suffix = detail::suffix_of(format);
            kinds.push_back({suffix, to_qstring(texts(language_, label)), "*." + suffix,
                             to_qstring(texts(language_, ExtraKey::save_chart_title))});
        }
        const std::optional<SaveFileChoice> choice =
            dialogs_.choose_save_file(this, kinds, QStringLiteral("hodgson-chart.png"));
        if (!choice) return;
        // The index is held to the last entry, so with four kinds a 7 would count as 3, JPEG. The
        // kind matters only for a name without a known suffix.
        const detail::ChartFile file =
            detail::chart_file_for(choice->path, file_kinds.at(std::min(choice->kind, file_kinds.size() - 1)).first);
        // A canvas that is not visible gives the default size, whatever size it had before.
        const QSizeF size = canvas->isVisible() ? QSizeF(canvas->size()) : default_file_size;
        const ExportResult result = detail::result_of_save([&] {
            return detail::save_chart_file(file.path, file.format, canvas->schedule(), language_,
                                           canvas->fonts(), size);
        });
        // Reports file.path and not the chosen path, since a suffix may have been added to it.
        detail::report_save({dialogs_, this, language_, "Save Chart", ExtraKey::chart_save_failed,
                             to_qstring(texts(language_, ExtraKey::chart_saved))},
                            file.path, result);
    });
}

}  // namespace hodgson::ui
