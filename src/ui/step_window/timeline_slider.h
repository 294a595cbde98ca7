// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Step by Step window's timeline: a slider over the steps with a mark at
// every step that drops a job, drawn below the groove. It follows the layout
// direction as a slider does: in Persian the first step is at the right.

#include <QSlider>

#include <cstddef>
#include <vector>

namespace hodgson::ui::detail {

class TimelineSlider final : public QSlider {
    Q_OBJECT
public:
    explicit TimelineSlider(QWidget* parent = nullptr);

    void set_marks(std::vector<std::size_t> steps);
    const std::vector<std::size_t>& marks() const { return marks_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::size_t> marks_;
};

}  // namespace hodgson::ui::detail
