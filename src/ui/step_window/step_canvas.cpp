// SPDX-License-Identifier: GPL-3.0-or-later

#include "step_window/step_canvas.h"

#include "hodgson/extra_texts.h"
#include "hodgson/steps/drop_explanation.h"
#include "hodgson/ui/qt_text.h"
#include "hodgson/ui/step_painter.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace hodgson::ui::detail {

// Shows one step of a model as a picture that is laid out on demand and kept. show_step and
// set_language store what they are given and go through invalidate(), which drops the kept
// sentence and picture, renews the accessible description and asks for a repaint. paintEvent and
// the tooltip code both read picture(), so what the pointer finds is the layout that was drawn. A
// model's step must be in range here, as nothing in the canvas clamps it.
StepCanvas::StepCanvas(QWidget* parent)
    : QWidget(parent), fonts_(std::make_unique<ChartFonts>(QStringLiteral("Arial"))) {
    setObjectName("step_canvas");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The painter fills every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The picture takes the cursor first, so that the window's keys work
    // as soon as it opens, even while every control is disabled.
    setFocusPolicy(Qt::StrongFocus);
}

StepCanvas::~StepCanvas() = default;

void StepCanvas::show_step(std::shared_ptr<const steps::StepModel> model, std::size_t step) {
    model_ = std::move(model);
    step_ = step;
    invalidate();
}

void StepCanvas::set_language(Language language, const QString& font_family) {
    language_ = language;
    fonts_ = std::make_unique<ChartFonts>(font_family);
    invalidate();
}

const std::string& StepCanvas::sentence() const {
    if (!sentence_) sentence_ = model_ ? model_->sentence(step_, language_) : std::string();
    return *sentence_;
}

// Lays the picture out on the first call after a reset and returns the kept one after that. The
// reference holds only until the next invalidate() or resize, which destroy the picture behind it.
const steps::StepPicture& StepCanvas::picture() const {
    if (!picture_) {
        const QtTextMeasure measure(*fonts_);
        picture_ = model_ ? steps::lay_out_step(*model_, model_->state(step_), sentence(), language_, width(),
                                                height(), measure)
                          : steps::lay_out_empty_steps(language_, width(), height(), measure);
    }
    return *picture_;
}

QString StepCanvas::description_at(QPointF point) const {
    const auto job = picture().job_at(point.x(), point.y());
    if (!job || !model_) return QString();
    // A card's job is an index into the jobs in due-date order; rows() leads from there to the
    // table's row, counted from 0, so row 0 is shown as 1.
    const Job& values = model_->edd_jobs()[*job];
    return to_qstring(substitute(ExtraTexts{}(language_, ExtraKey::steps_card),
                                 {{"row", std::to_string(model_->rows()[*job] + 1)},
                                  {"j", std::to_string(values.j)},
                                  {"tj", std::to_string(values.tj)},
                                  {"dj", std::to_string(values.dj)}}));
}

QSize StepCanvas::sizeHint() const { return QSize(1000, 440); }

QSize StepCanvas::minimumSizeHint() const {
    return QSize(static_cast<int>(steps::step_picture_min_width), static_cast<int>(steps::step_picture_min_height));
}

void StepCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint_step(painter, picture(), *fonts_);
}

void StepCanvas::resizeEvent(QResizeEvent* event) {
    // Only the picture depends on the size; the sentence is kept.
    picture_.reset();
    QWidget::resizeEvent(event);
}

bool StepCanvas::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = description_at(help->pos());
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        // The tooltip goes when the pointer leaves the card it describes.
        const auto job = picture().job_at(help->pos().x(), help->pos().y());
        // description_at gives text only where it found a card, so job holds a value from here on.
        QRect area;
        for (const steps::JobCard& card : picture().cards) {
            if (card.job == *job) area = to_qrect(card.rect).toAlignedRect();
        }
        QToolTip::showText(help->globalPos(), text, this, area);
        return true;
    }
    return QWidget::event(event);
}

void StepCanvas::invalidate() {
    // Both go before the description below is made, because sentence() would otherwise return the
    // previous step's or language's text.
    sentence_.reset();
    picture_.reset();
    // What a screen reader reads for the picture: the step's sentence, and
    // at a drop the line under it.
    const std::string explanation = model_ ? steps::drop_explanation(*model_, step_, language_) : std::string();
    setAccessibleDescription(to_qstring(explanation.empty() ? sentence() : sentence() + " " + explanation));
    update();
}

}  // namespace hodgson::ui::detail
