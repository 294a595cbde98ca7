// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/ui/check_window.h"

#include "accessibility/step_accessibility.h"
#include "common/command_button.h"
#include "common/command_guard.h"
#include "common/separate_window.h"
#include "common/window_title.h"
#include "hodgson/exercises/exercise_messages.h"
#include "hodgson/extra_texts.h"
#include "hodgson/ui/qt_text.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <utility>

namespace hodgson::ui {
namespace {

constexpr int font_size = 14;
// A verdict on a large table could name a hundred thousand jobs; laying out
// such a label holds the window for seconds, and the list helps no one.
constexpr std::size_t verdict_jobs_listed = 100;

// The verdict's frame says its kind at a glance; the words say it in full.
QString frame_colour(const QString& kind) {
    if (kind == "optimal") return "#3FB950";
    if (kind == "not_fewest") return "#D29922";
    if (kind.isEmpty()) return "transparent";
    return "#FF5F56";
}

}  // namespace

CheckWindow::CheckWindow(QWidget* parent, std::function<CollectResult()> table)
    : QWidget(parent, Qt::Window), table_(std::move(table)) {
    detail::install_step_accessibility();
    setObjectName("check_window");
    create_widgets();
    close_action = detail::add_close_keys(this);
    retranslate();
    resize(detail::fitted_to_screen(QSize(560, 230), this));
}

void CheckWindow::create_widgets() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(10);

    field_label = new QLabel(this);
    field_label->setObjectName("answer_label");
    field_label->setWordWrap(true);
    layout->addWidget(field_label);

    auto* row = new QHBoxLayout();
    row->setSpacing(10);
    answer_field = new QLineEdit(this);
    answer_field->setObjectName("answer_field");
    field_label->setBuddy(answer_field);
    row->addWidget(answer_field, 1);
    check_button = new detail::CommandButton(this);
    check_button->setObjectName("check_button");
    row->addWidget(check_button);
    layout->addLayout(row);

    // A verdict on a long table can name hundreds of jobs: it scrolls.
    verdict_area = new QScrollArea(this);
    verdict_area->setObjectName("verdict_area");
    verdict_area->setWidgetResizable(true);
    verdict_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verdict_area->setMinimumHeight(70);
    // Tab goes from the field and the button to the verdict itself, a label
    // read by its text; the area around it takes no cursor.
    verdict_area->setFocusPolicy(Qt::NoFocus);
    verdict = new QLabel(verdict_area);
    verdict->setObjectName("verdict");
    verdict->setWordWrap(true);
    verdict->setTextFormat(Qt::PlainText);
    verdict->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    verdict->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    verdict->setStyleSheet("QLabel#verdict { padding: 8px; background: transparent; }");
    verdict_area->setWidget(verdict);
    verdict_area->viewport()->setAutoFillBackground(false);
    layout->addWidget(verdict_area, 1);

    connect(answer_field, &QLineEdit::returnPressed, this, &CheckWindow::check);
    connect(check_button, &QPushButton::clicked, this, &CheckWindow::check);
    answer_field->setFocus(Qt::OtherFocusReason);
}

void CheckWindow::set_language(Language language, const QString& font_family) {
    language_ = language;
    setFont(make_font(font_family, font_size, false));
    check_button->setFont(make_font(font_family, 15, false));
    retranslate();
}

void CheckWindow::retranslate() {
    const ExtraTexts texts;
    setWindowTitle(detail::window_title(language_, ExtraKey::exercise_check_answer));
    field_label->setText(to_qstring(texts(language_, ExtraKey::check_answer_field)));
    answer_field->setAccessibleName(field_label->text());
    check_button->setText(to_qstring(texts(language_, ExtraKey::check_button)));
    setLayoutDirection(text_direction(language_));
    // A line edit lays out its text by the text's own direction, and an
    // answer of digits and commas has none: it starts at the reading edge.
    answer_field->setAlignment((language_ == Language::persian ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute |
                               Qt::AlignVCenter);
    show_verdict();
}

void CheckWindow::check() {
    // The verdict on screen is always this check's: one that throws says so
    // rather than leaving the last one standing.
    table_fault_.reset();
    checked_.reset();
    check_failed_ = true;
    detail::guarded("Check an Answer", [this] {
        const CollectResult table = table_ ? table_() : CollectResult{};
        if (table.warning) {
            table_fault_ = TableFault{table.row.value_or(0), *table.warning};
        } else {
            checked_ = exercises::check_answer(table.jobs, to_utf8(answer_field->text()));
        }
        check_failed_ = false;
    });
    detail::guarded("Check an Answer", [this] {
        show_verdict();
        // The verdict is said as it appears, in the interface language.
        detail::say_verdict(this, verdict->text());
    });
}

void CheckWindow::show_verdict() {
    QString kind;
    QString text;
    if (check_failed_) {
        kind = "check_failed";
        text = to_qstring(ExtraTexts{}(language_, ExtraKey::check_failed));
    } else if (table_fault_) {
        kind = "table_fault";
        const std::string row = std::to_string(table_fault_->row + 1);
        text = to_qstring(substitute(ExtraTexts{}(language_, ExtraKey::check_table_refused),
                                     {{"row", row}, {"warning", Texts{}(language_, table_fault_->warning)}}));
    } else if (checked_) {
        kind = QString::fromUtf8(exercises::verdict_name(checked_->verdict));
        text = to_qstring(exercises::answer_message(*checked_, language_, verdict_jobs_listed));
    }
    verdict->setText(text);
    verdict->setProperty("verdict", kind);
    // Tab stops at the verdict only while there is one to read.
    verdict->setFocusPolicy(text.isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
    verdict_area->setStyleSheet(
        QStringLiteral("QScrollArea#verdict_area { border: 2px solid %1; border-radius: 6px; background: transparent; }")
            .arg(frame_colour(kind)));
    verdict_area->verticalScrollBar()->setValue(0);
}

}  // namespace hodgson::ui
