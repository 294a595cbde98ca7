// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/ui/job_scheduler_app.h"

#include "accessibility/announcer.h"

#include "common/command_button.h"

#include "hodgson/export/export.h"
#include "hodgson/ui/chart_window.h"
#include "hodgson/ui/practice_window.h"
#include "hodgson/ui/step_window.h"
#include "hodgson/ui/check_window.h"
#include "hodgson/ui/appearance.h"
#include "hodgson/ui/qt_text.h"
#include "hodgson/ui/toolkit_translation.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace hodgson::ui {
namespace {

// Packs a widget into a vertical layout the way a box packer does: padding
// outside the widget on each side, and a stretch for the widgets that share
// the extra height.
void pack(QVBoxLayout* layout, QWidget* widget, int padx, int pady, int stretch = 0) {
    auto* cell = new QHBoxLayout();
    cell->setContentsMargins(padx, pady, padx, pady);
    cell->addWidget(widget);
    layout->addLayout(cell, stretch);
}

QFrame* create_named_frame(QWidget* parent, const char* name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    return frame;
}

}  // namespace

JobSchedulerApp::JobSchedulerApp(QMainWindow* root_window, std::unique_ptr<Dialogs> dialogs)
    : QObject(root_window),
      root(root_window),
      dialogs_(std::move(dialogs)),
      toolkit_translation_(std::make_unique<ToolkitTranslation>()) {
    install_main_window_accessibility();
    announcer = new Announcer(root);
    root->setWindowTitle(to_qstring(fixed_text::window_title));
    root->resize(700, 600);

    // The window's Persian font is chosen once, by whether the font file is
    // at hand in the working directory at start-up.
    font_name = QFileInfo::exists(to_qstring(persian_font_file)) ? "Vazir" : "Arial";

    create_frame();
    create_language_strip();
    create_buttons();
    create_job_table();
    create_results_area();
    create_actions();
    create_header();
    add_row();

    label_actions();
    fit_minimum_size();
    root->setWindowIcon(QIcon(":/icons/hodgson-scheduler.svg"));
    root->setAcceptDrops(true);
    root->installEventFilter(this);
    // The cursor starts in the first field, ready for typing.
    row_widgets(0).j_entry->setFocus(Qt::OtherFocusReason);
    // Check an Answer goes into the results area's menu above the chart.
    create_exercise_actions();
    create_chart_action();
    create_steps_action();
    create_practice_action();
    create_help_action();
}

// The chart, step and practice windows use this object's dialogs and the
// check window reads its table, so they go first.
JobSchedulerApp::~JobSchedulerApp() {
    delete chart_window;
    delete steps_window;
    delete practice_window;
    delete help_window;
    delete check_window;
}

Qt::LayoutDirection JobSchedulerApp::text_direction() const {
    return hodgson::ui::text_direction(language);
}

QString JobSchedulerApp::ui_font() const { return language == Language::persian ? font_name : "Arial"; }

QString JobSchedulerApp::message(MessageKey key) const { return to_qstring(texts(language, key)); }

void JobSchedulerApp::create_frame() {
    auto* central = new QWidget(root);
    central->setObjectName("central");
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    frame = create_named_frame(central, "frame");
    pack(layout, frame, 20, 20, 1);
    root->setCentralWidget(central);

    auto* frame_layout = new QVBoxLayout(frame);
    frame_layout->setContentsMargins(0, 0, 0, 0);
    frame_layout->setSpacing(0);
}

void JobSchedulerApp::create_language_strip() {
    language_frame = create_named_frame(frame, "language_frame");
    pack(static_cast<QVBoxLayout*>(frame->layout()), language_frame, 0, 5);
    auto* layout = new QHBoxLayout(language_frame);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(0);

    // Never translated, and always in the start-up font.
    auto* label = new QLabel(to_qstring(fixed_text::language_label), language_frame);
    label->setObjectName("language_label");
    label->setFont(make_font(ui_font(), label_font_size, true));
    layout->addSpacing(5);
    layout->addWidget(label);
    layout->addSpacing(10);

    language_menu = new QComboBox(language_frame);
    language_menu->addItems({to_qstring(language_name(Language::english)),
                             to_qstring(language_name(Language::persian))});
    language_menu->setCurrentText(to_qstring(language_name(Language::english)));
    connect(language_menu, &QComboBox::textActivated, this, &JobSchedulerApp::change_language);
    layout->addWidget(language_menu);
    // A screen reader names the menu by its label: "Language, English".
    label->setBuddy(language_menu);
    layout->addSpacing(5);
    layout->addStretch(1);
}

void JobSchedulerApp::create_buttons() {
    button_frame = create_named_frame(frame, "button_frame");
    pack(static_cast<QVBoxLayout*>(frame->layout()), button_frame, 0, 10);
    auto* grid = new QGridLayout(button_frame);
    grid->setContentsMargins(5, 5, 5, 5);
    grid->setSpacing(10);
    for (int column = 0; column < 3; ++column) grid->setColumnStretch(column, 1);

    const auto make_button = [&](MessageKey key, int row, int column, void (JobSchedulerApp::*command)()) {
        auto* button = new detail::CommandButton(message(key), button_frame);
        button->setFont(make_font(ui_font(), button_font_size, false));
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        grid->addWidget(button, row, column);
        connect(button, &QPushButton::clicked, this, command);
        return button;
    };
    add_row_button = make_button(MessageKey::add_row, 0, 0, &JobSchedulerApp::add_row);
    calculate_button = make_button(MessageKey::calculate, 0, 1, &JobSchedulerApp::calculate_schedule);
    clear_button = make_button(MessageKey::clear_all, 0, 2, &JobSchedulerApp::clear_all);
    save_text_button = make_button(MessageKey::save_text, 1, 0, &JobSchedulerApp::save_text);
    save_pdf_button = make_button(MessageKey::save_pdf, 1, 1, &JobSchedulerApp::save_pdf);
}

void JobSchedulerApp::create_job_table() {
    scrollable_frame = new ScrollableFrame(frame);
    scrollable_frame->setObjectName("table");
    pack(static_cast<QVBoxLayout*>(frame->layout()), scrollable_frame, 10, 10, 1);

    table_layout_ = new QVBoxLayout(scrollable_frame->scrollable_frame);
    // Each header or row frame is padded by 10 pixels left and right and 2
    // above and below; paddings of neighbours add up.
    table_layout_->setContentsMargins(10, 2, 10, 2);
    table_layout_->setSpacing(4);
    table_layout_->setSizeConstraint(QLayout::SetMinAndMaxSize);
}

void JobSchedulerApp::create_results_area() {
    calculation_frame = create_named_frame(frame, "calculation_frame");
    pack(static_cast<QVBoxLayout*>(frame->layout()), calculation_frame, 10, 10, 1);
    auto* layout = new QHBoxLayout(calculation_frame);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(0);

    results = new ResultsArea(calculation_frame);
    results->setObjectName("results");
    results->setFont(make_font(ui_font(), results_font_size, false));
    results->setFrameShape(QFrame::NoFrame);
    results->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A light scroll bar on the white area; the style sheet was already
    // applied to it when the area was made, so it is applied again.
    QScrollBar* results_scrollbar = results->verticalScrollBar();
    results_scrollbar->setObjectName("results_scrollbar");
    restyle(results_scrollbar);
    results->document()->setDocumentMargin(0);
    results->set_padding(10, 5);
    // Room for 20 lines of 150 characters when the window is large enough;
    // it gives way to the window's size otherwise.
    const QFontMetrics metrics(results->font());
    results->setMinimumSize(100, 60);
    results->resize(metrics.horizontalAdvance(QString(150, u'0')), metrics.lineSpacing() * 20);
    results->set_justification(Qt::AlignLeft, Qt::AlignRight);
    // Tab leaves the area instead of typing a tab character; its focus frame
    // is drawn on the frame around it.
    results->setTabChangesFocus(true);
    results->installEventFilter(this);
    results->viewport()->installEventFilter(this);
    layout->addWidget(results);
}

}  // namespace hodgson::ui
