// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The widget the chart is drawn on. It lays the chart out anew when its size,
// schedule, language or font change, paints it with the chart painter and
// describes the bar under the pointer in a tooltip.

#include "hodgson/chart/layout.h"
#include "hodgson/chart/schedule.h"
#include "hodgson/texts.h"
#include "hodgson/ui/chart_painter.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace hodgson::ui {

class ChartCanvas final : public QWidget {
    Q_OBJECT
public:
    explicit ChartCanvas(QWidget* parent = nullptr);
    ~ChartCanvas() override;

    void set_schedule(std::shared_ptr<const chart::Schedule> schedule);
    void set_language(Language language, const QString& font_family);

    const chart::Schedule& schedule() const { return *schedule_; }
    Language language() const { return language_; }
    const ChartFonts& fonts() const { return *fonts_; }
    // The layout for the canvas's current size.
    const chart::ChartLayout& layout() const;
    // What the tooltip says at a point, empty where there is no bar or
    // due-date mark.
    QString description_at(QPointF point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void invalidate();

    std::shared_ptr<const chart::Schedule> schedule_;
    Language language_ = Language::english;
    std::unique_ptr<ChartFonts> fonts_;
    mutable std::optional<chart::ChartLayout> layout_;
};

}  // namespace hodgson::ui
