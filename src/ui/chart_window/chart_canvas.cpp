// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/ui/chart_canvas.h"

#include "hodgson/chart/chart_texts.h"
#include "hodgson/ui/qt_text.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace hodgson::ui {

// Draws a schedule and explains its bars and due-date marks in tooltips. Painting and hit testing
// share one cached layout, so a tooltip matches what is drawn; a new schedule, language or size
// drops the cache, and the next use builds it again. The schedule and the fonts are dereferenced
// without a check, so both are set from construction on and a null schedule is replaced by an
// empty one.
ChartCanvas::ChartCanvas(QWidget* parent)
    : QWidget(parent),
      schedule_(std::make_shared<const chart::Schedule>()),
      fonts_(std::make_unique<ChartFonts>(QStringLiteral("Arial"))) {
    setObjectName("chart_canvas");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The painter fills every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

ChartCanvas::~ChartCanvas() = default;

void ChartCanvas::set_schedule(std::shared_ptr<const chart::Schedule> schedule) {
    schedule_ = schedule ? std::move(schedule) : std::make_shared<const chart::Schedule>();
    invalidate();
}

void ChartCanvas::set_language(Language language, const QString& font_family) {
    language_ = language;
    fonts_ = std::make_unique<ChartFonts>(font_family);
    invalidate();
}

// Fills the cache on first use after a change. The returned reference holds only until the cache
// is next dropped, so don't keep it across a setter or a resize.
const chart::ChartLayout& ChartCanvas::layout() const {
    if (!layout_) {
        const QtTextMeasure measure(*fonts_);
        layout_ = chart::lay_out_chart(*schedule_, language_, width(), height(), measure);
    }
    return *layout_;
}

// Takes widget coordinates, which are also the layout's. Bars are tried first, so where a mark
// lies over a bar the bar is described; elsewhere the text is empty.
QString ChartCanvas::description_at(QPointF point) const {
    if (const auto bar = layout().bar_at(point.x(), point.y())) {
        return to_qstring(chart::bar_description(*schedule_, bar->lane, bar->position, language_));
    }
    if (const auto mark = layout().due_mark_at(point.x(), point.y())) {
        return to_qstring(
            chart::due_mark_description(layout().lane(mark->lane).due_marks[mark->index], language_));
    }
    return QString();
}

QSize ChartCanvas::sizeHint() const { return QSize(960, 400); }

// Room for the summary line in either language.
QSize ChartCanvas::minimumSizeHint() const { return QSize(600, 240); }

void ChartCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint_chart(painter, layout(), *fonts_);
}

// No update() is needed here, as Qt repaints the widget after a resize.
void ChartCanvas::resizeEvent(QResizeEvent* event) {
    layout_.reset();
    QWidget::resizeEvent(event);
}

bool ChartCanvas::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = description_at(help->pos());
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        // The tooltip goes when the pointer leaves the bar it describes, or
        // moves a few pixels away from the due-date mark.
        QRect area(help->pos() - QPoint(4, 4), QSize(9, 9));
        if (const auto bar = layout().bar_at(help->pos().x(), help->pos().y())) {
            const chart::Rect& rect = layout().lane(bar->lane).bars[bar->position].rect;
            // A bar narrower than one pixel is widened to 1, since QToolTip does not track an
            // empty area; rounding outwards keeps the whole bar inside: x from 10.4 to 15.6
            // becomes 10 to 16.
            area = QRectF(rect.x, rect.y, std::max(rect.width, 1.0), rect.height).toAlignedRect();
        }
        QToolTip::showText(help->globalPos(), text, this, area);
        return true;
    }
    return QWidget::event(event);
}

// Only marks the work as due: several changes in a row cost one layout at the next paint.
void ChartCanvas::invalidate() {
    layout_.reset();
    update();
}

}  // namespace hodgson::ui
