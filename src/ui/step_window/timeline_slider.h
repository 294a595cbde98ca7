// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Step by Step window's timeline: a slider over the steps with a mark at
// every step that drops a job, drawn below the groove. It follows the layout
// direction as a slider does: in Persian the first step is at the right.
// A slider's positions are ints, and a table of 100,000 jobs can have more
// steps than that: beyond max_positions steps a position stands for several
// steps, its first.

#include <QSlider>

#include <cstddef>
#include <vector>

namespace hodgson::ui::detail {

class TimelineSlider final : public QSlider {
    Q_OBJECT
public:
    explicit TimelineSlider(QWidget* parent = nullptr);

    // The steps 0 to count - 1, and the one the handle is at; neither emits
    // valueChanged.
    void set_step_count(std::size_t count);
    void set_step(std::size_t step);
    // The step a position stands for, and the position of a step.
    std::size_t step_at(int position) const;
    int position_of(std::size_t step) const;

    void set_marks(std::vector<std::size_t> steps);
    const std::vector<std::size_t>& marks() const { return marks_; }

    static constexpr std::size_t max_positions = std::size_t{1} << 30;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::size_t> marks_;
    std::size_t step_count_ = 1;
    std::size_t steps_per_position_ = 1;
};

}  // namespace hodgson::ui::detail
