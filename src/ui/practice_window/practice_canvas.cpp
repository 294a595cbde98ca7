// SPDX-License-Identifier: GPL-3.0-or-later

#include "practice_window/practice_canvas.h"

#include "hodgson/ui/qt_text.h"
#include "hodgson/ui/step_painter.h"

#include <QMouseEvent>
#include <QPainter>

namespace hodgson::ui::detail {

// Draws one step of a practice question and turns a left click on a card into job_clicked.
// picture() lays the step out when first asked and keeps the result in picture_; painting and
// clicking both use it, so a click is matched against what is drawn. Whatever the layout depends
// on has to drop picture_ when it changes, as show_step, set_language and resizeEvent do.
PracticeCanvas::PracticeCanvas(QWidget* parent)
    : QWidget(parent), fonts_(std::make_unique<ChartFonts>(QStringLiteral("Arial"))) {
    setObjectName("practice_canvas");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Qt no longer clears the background, so paintEvent has to cover the whole widget, even
    // without a model.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The cursor stays in the answer field; a click on a card adds to it.
    setFocusPolicy(Qt::NoFocus);
}

PracticeCanvas::~PracticeCanvas() = default;

void PracticeCanvas::show_step(const steps::StepModel* model, std::size_t step, const steps::Withheld& withheld) {
    model_ = model;
    step_ = step;
    withheld_ = withheld;
    invalidate();
}

void PracticeCanvas::set_language(Language language, const QString& font_family) {
    language_ = language;
    fonts_ = std::make_unique<ChartFonts>(font_family);
    invalidate();
}

const steps::StepPicture& PracticeCanvas::picture() const {
    if (!picture_) {
        const QtTextMeasure measure(*fonts_);
        // No trace line: the question below stands in its place.
        if (model_ != nullptr) {
            picture_ = steps::lay_out_step(*model_, model_->state(step_), std::string(), language_, width(), height(),
                                           measure, withheld_);
        } else {
            // An empty picture is stored, so that the dereference below holds without a model too.
            picture_.emplace();
        }
    }
    return *picture_;
}

QSize PracticeCanvas::sizeHint() const { return QSize(1000, 440); }

QSize PracticeCanvas::minimumSizeHint() const {
    return QSize(static_cast<int>(steps::step_picture_min_width), static_cast<int>(steps::step_picture_min_height));
}

void PracticeCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (model_ == nullptr) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    paint_step(painter, picture(), *fonts_);
}

void PracticeCanvas::resizeEvent(QResizeEvent* event) {
    // Only the layout is dropped: Qt repaints a widget that has been resized.
    picture_.reset();
    QWidget::resizeEvent(event);
}

void PracticeCanvas::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    if (event->button() == Qt::LeftButton) {
        if (const auto job = picture().job_at(at.x(), at.y())) {
            emit job_clicked(*job);
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void PracticeCanvas::invalidate() {
    picture_.reset();
    update();
}

}  // namespace hodgson::ui::detail
