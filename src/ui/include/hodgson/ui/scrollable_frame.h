// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A frame whose inner frame scrolls vertically inside a canvas. The inner
// frame keeps the size its contents ask for; it is never stretched to the
// canvas's width, and there is no horizontal scrolling.
//
// While the pointer is over the canvas, every wheel event in the application
// scrolls the canvas (and nothing else does): minus the wheel delta divided by
// 120, truncated toward zero, in scroll units. High-resolution wheels and
// touchpads send deltas smaller than a notch, which add up until they make one.
//
// The canvas is never narrower than the inner frame, so that a window made
// small cuts no column off; keyboard focus goes to the inner frame's widgets,
// never to the canvas itself.

#include <QFrame>

class QScrollArea;
class QScrollBar;

namespace hodgson::ui {

class ScrollableFrame final : public QFrame {
    Q_OBJECT
public:
    explicit ScrollableFrame(QWidget* parent = nullptr);

    QFrame* canvas_frame = nullptr;
    QScrollArea* canvas = nullptr;
    QScrollBar* scrollbar = nullptr;
    QFrame* scrollable_frame = nullptr;

    void bind_mouse_scroll(QWidget* widget);
    // Scrolls the canvas so that a widget of the inner frame is in view, its
    // layout brought up to date first (a row added a moment ago included).
    void show_widget(QWidget* widget);
    // Scrolls the canvas so that an area of the inner frame is in view.
    void show_area(const QRect& area);
    // Scroll units for one wheel event's vertical delta (120 per notch).
    int scroll_units_for(int delta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _bind_to_mousewheel();
    void _unbind_from_mousewheel();
    void _on_mousewheel(int delta);
    void update_scroll_region();

    class WheelRouter;
    WheelRouter* wheel_router_ = nullptr;
    QWidget* wheel_widget_ = nullptr;
    int pending_delta_ = 0;
};

}  // namespace hodgson::ui
