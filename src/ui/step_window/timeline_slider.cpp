// SPDX-License-Identifier: GPL-3.0-or-later

#include "step_window/timeline_slider.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>
#include <vector>

namespace hodgson::ui::detail {
namespace {

// Maps step numbers, which are std::size_t, onto the int positions of a Qt slider and paints marks
// along its bottom edge. set_step_count fixes the scale that position_of and step_at share, so it
// has to run before set_step can reach any step but 0. paintEvent sends its marks through the same
// position_of, so a mark stands where the handle's centre would be at that step.
constexpr int mark_height = 6;

}  // namespace

TimelineSlider::TimelineSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setObjectName("step_timeline");
    setMinimum(0);
    setMaximum(0);
}

void TimelineSlider::set_step_count(std::size_t count) {
    step_count_ = std::max<std::size_t>(count, 1);
    // Rounds up, so the positions never outnumber max_positions: 2^30 + 1 steps give 2 steps per
    // position and a last position of 2^29.
    steps_per_position_ = (step_count_ + max_positions - 1) / max_positions;
    // Blocks before setRange, because a shrinking range can itself change the value.
    const QSignalBlocker quiet(this);
    setRange(0, position_of(step_count_ - 1));
    setValue(0);
}

void TimelineSlider::set_step(std::size_t step) {
    const QSignalBlocker quiet(this);
    setValue(position_of(step));
}

std::size_t TimelineSlider::step_at(int position) const {
    // The multiplication is done in std::size_t, since the step can exceed an int; positions
    // outside the range give the first or last step.
    return std::min(static_cast<std::size_t>(std::max(position, 0)) * steps_per_position_, step_count_ - 1);
}

int TimelineSlider::position_of(std::size_t step) const {
    return static_cast<int>(std::min(step, step_count_ - 1) / steps_per_position_);
}

void TimelineSlider::set_marks(std::vector<std::size_t> steps) {
    marks_ = std::move(steps);
    update();
}

QSize TimelineSlider::sizeHint() const { return QSlider::sizeHint() + QSize(0, mark_height + 2); }

QSize TimelineSlider::minimumSizeHint() const { return QSlider::minimumSizeHint() + QSize(0, mark_height + 2); }

void TimelineSlider::paintEvent(QPaintEvent* event) {
    QSlider::paintEvent(event);
    if (marks_.empty() || maximum() <= minimum()) return;
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    // The handle's centre runs over the groove less half a handle at each end.
    const int span = groove.width() - handle.width();
    const int offset = groove.x() + handle.width() / 2;
    // One line per pixel column however many drops share it: a million steps
    // with a thousand drops draw at most the slider's width in lines.
    std::vector<QLine> lines;
    int last_x = -1;
    for (const std::size_t step : marks_) {
        const int x = offset + QStyle::sliderPositionFromValue(minimum(), maximum(), position_of(step), span,
                                                               option.upsideDown);
        // Compares with the previous mark only, which is enough when the marks come in step order.
        if (x == last_x) continue;
        last_x = x;
        lines.emplace_back(x, height() - mark_height - 1, x, height() - 1);
    }
    QPainter painter(this);
    painter.setPen(QPen(QColor(0xD5, 0x5E, 0x00), 2));
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
}

}  // namespace hodgson::ui::detail
