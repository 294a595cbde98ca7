// SPDX-License-Identifier: GPL-3.0-or-later

#include "step_window/argument_view.h"

#include "hodgson/extra_texts.h"
#include "hodgson/ui/qt_text.h"

#include <QScrollBar>
#include <QTextDocument>
#include <QTextOption>

namespace hodgson::ui::detail {

ArgumentView::ArgumentView(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName("step_argument");
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Scrolling near the end of what is there brings the next piece.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value >= verticalScrollBar()->maximum() - verticalScrollBar()->pageStep()) show_more();
    });
}

void ArgumentView::show_argument(std::shared_ptr<const steps::StepModel> model,
                                 std::shared_ptr<const steps::OptimalityArgument> argument, Language language) {
    model_ = std::move(model);
    argument_ = std::move(argument);
    language_ = language;
    restart();
}

void ArgumentView::set_language(Language language) {
    language_ = language;
    restart();
}

void ArgumentView::restart() {
    clear();
    // Persian paragraphs read right to left, from the right edge.
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(text_direction(language_));
    option.setAlignment(language_ == Language::persian ? Qt::AlignRight : Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document()->setDefaultTextOption(option);
    setLayoutDirection(text_direction(language_));
    line_count_ = model_ && argument_ ? steps::argument_line_count(*argument_) : 0;
    next_line_ = 0;
    if (model_ && !argument_) appendPlainText(to_qstring(ExtraTexts{}(language_, ExtraKey::steps_checking)));
    show_more_while_short();
    moveCursor(QTextCursor::Start);
}

void ArgumentView::show_more() {
    if (adding_ || next_line_ >= line_count_) return;
    adding_ = true;
    QString piece;
    std::size_t bytes = 0;
    while (next_line_ < line_count_ && bytes < piece_bytes) {
        const std::string line = steps::argument_line(*argument_, model_->edd_jobs(), next_line_, language_);
        bytes += line.size() + 1;
        if (!piece.isEmpty()) piece += u'\n';
        piece += to_qstring(line);
        ++next_line_;
    }
    // The reader's place stays where it is.
    const int value = verticalScrollBar()->value();
    appendPlainText(piece);
    verticalScrollBar()->setValue(value);
    adding_ = false;
}

// Pieces are added until the view can scroll, so that scrolling can ask for more.
void ArgumentView::show_more_while_short() {
    while (next_line_ < line_count_ && verticalScrollBar()->maximum() == 0) {
        const std::size_t before = next_line_;
        show_more();
        if (next_line_ == before) break;
        // A hidden view has no height to fill: one piece is enough for now.
        if (!isVisible()) break;
    }
}

void ArgumentView::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    show_more_while_short();
}

}  // namespace hodgson::ui::detail
