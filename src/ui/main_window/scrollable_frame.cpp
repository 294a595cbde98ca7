// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/ui/scrollable_frame.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace hodgson::ui {

// Installed on the application while the pointer is over the canvas, so that
// it sees the wheel event before any widget does and the widget's own wheel
// handling never scrolls a second time.
class ScrollableFrame::WheelRouter final : public QObject {
public:
    explicit WheelRouter(ScrollableFrame* owner) : QObject(owner), owner_(owner) {}

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        owner_->_on_mousewheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
    }

private:
    ScrollableFrame* owner_;
};

ScrollableFrame::ScrollableFrame(QWidget* parent) : QFrame(parent) {
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    canvas_frame = new QFrame(this);
    canvas_frame->setObjectName("canvas_frame");
    outer->addWidget(canvas_frame);
    auto* layout = new QHBoxLayout(canvas_frame);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(0);

    canvas = new QScrollArea(canvas_frame);
    canvas->setObjectName("canvas");
    canvas->setFrameShape(QFrame::NoFrame);
    canvas->setWidgetResizable(false);
    canvas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    canvas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    canvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    canvas->viewport()->setObjectName("canvas_viewport");
    canvas->setFocusPolicy(Qt::NoFocus);

    scrollbar = new QScrollBar(Qt::Vertical, canvas_frame);
    QScrollBar* view = canvas->verticalScrollBar();
    connect(scrollbar, &QScrollBar::valueChanged, view, &QScrollBar::setValue);
    connect(view, &QScrollBar::valueChanged, scrollbar, &QScrollBar::setValue);
    const auto follow_view = [this, view] {
        scrollbar->setRange(view->minimum(), view->maximum());
        scrollbar->setPageStep(view->pageStep());
        scrollbar->setSingleStep(view->singleStep());
        scrollbar->setValue(view->value());
    };
    connect(view, &QScrollBar::rangeChanged, this, follow_view);
    follow_view();

    scrollable_frame = new QFrame();
    scrollable_frame->setObjectName("scrollable_frame");
    scrollable_frame->installEventFilter(this);
    canvas->setWidget(scrollable_frame);

    layout->addWidget(canvas, 1);
    layout->addWidget(scrollbar);

    wheel_router_ = new WheelRouter(this);
    bind_mouse_scroll(canvas);
}

void ScrollableFrame::bind_mouse_scroll(QWidget* widget) {
    wheel_widget_ = widget;
    widget->installEventFilter(this);
}

bool ScrollableFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scrollable_frame && event->type() == QEvent::LayoutRequest) {
        update_scroll_region();
    } else if (watched == wheel_widget_ && event->type() == QEvent::Enter) {
        _bind_to_mousewheel();
    } else if (watched == wheel_widget_ && event->type() == QEvent::Leave) {
        _unbind_from_mousewheel();
    }
    return QFrame::eventFilter(watched, event);
}

void ScrollableFrame::_bind_to_mousewheel() {
    // Removing first makes a repeated enter replace the routing, never double it.
    qApp->removeEventFilter(wheel_router_);
    qApp->installEventFilter(wheel_router_);
    pending_delta_ = 0;
}

void ScrollableFrame::_unbind_from_mousewheel() {
    qApp->removeEventFilter(wheel_router_);
    pending_delta_ = 0;
}

int ScrollableFrame::scroll_units_for(int delta) {
    // A notch or more is one wheel step: minus delta / 120, truncated, with
    // nothing carried over.
    if (delta >= 120 || delta <= -120) {
        pending_delta_ = 0;
        return -(delta / 120);
    }
    // Smaller deltas come from high-resolution wheels and touchpads: they add
    // up to notches. A change of direction drops what was left of the other.
    if ((delta > 0 && pending_delta_ < 0) || (delta < 0 && pending_delta_ > 0)) pending_delta_ = 0;
    pending_delta_ += delta;
    const int notches = pending_delta_ / 120;
    pending_delta_ -= notches * 120;
    return -notches;
}

void ScrollableFrame::_on_mousewheel(int delta) {
    const int units = scroll_units_for(delta);
    if (units == 0) return;
    QScrollBar* view = canvas->verticalScrollBar();
    view->setValue(view->value() + units * view->singleStep());
}

// The inner frame is sized to what its rows ask for; the canvas then knows the
// region it can scroll over.
void ScrollableFrame::update_scroll_region() {
    const QSize size = scrollable_frame->sizeHint();
    scrollable_frame->resize(size);
    if (canvas->minimumWidth() != size.width()) canvas->setMinimumWidth(size.width());
}

void ScrollableFrame::show_widget(QWidget* widget) {
    if (QLayout* layout = scrollable_frame->layout()) layout->activate();
    update_scroll_region();
    // The whole widget, not only a field's text cursor as ensureWidgetVisible would.
    show_area(QRect(widget->mapTo(scrollable_frame, QPoint(0, 0)), widget->size()));
}

void ScrollableFrame::show_area(const QRect& area) {
    update_scroll_region();
    canvas->ensureVisible(area.center().x(), area.center().y(), area.width() / 2 + 1, area.height() / 2 + 1);
}

}  // namespace hodgson::ui
