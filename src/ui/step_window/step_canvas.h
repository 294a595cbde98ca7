// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The widget a step's picture is drawn on. It works the step's state and
// picture out when it is painted (and only then: stepping quickly through a
// million steps lays out only what reaches the screen), keeps the picture
// until the step, size, language or font change, and names the card under
// the pointer in a tooltip.

#include "hodgson/steps/step_model.h"
#include "hodgson/steps/step_picture.h"
#include "hodgson/texts.h"
#include "hodgson/ui/chart_painter.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace hodgson::ui::detail {

class StepCanvas final : public QWidget {
    Q_OBJECT
public:
    explicit StepCanvas(QWidget* parent = nullptr);
    ~StepCanvas() override;

    // No model: the window's note.
    void show_step(std::shared_ptr<const steps::StepModel> model, std::size_t step);
    void set_language(Language language, const QString& font_family);

    const ChartFonts& fonts() const { return *fonts_; }
    // The step's trace line in the current language, empty without a model.
    const std::string& sentence() const;
    // The picture for the canvas's current size.
    const steps::StepPicture& picture() const;
    // What the tooltip says at a point, empty where there is no card.
    QString description_at(QPointF point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void invalidate();

    std::shared_ptr<const steps::StepModel> model_;
    std::size_t step_ = 0;
    Language language_ = Language::english;
    std::unique_ptr<ChartFonts> fonts_;
    mutable std::optional<std::string> sentence_;
    mutable std::optional<steps::StepPicture> picture_;
};

}  // namespace hodgson::ui::detail
