// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The picture above the Practice window's answer field: a step's state with
// what the question asks withheld (hodgson/steps/step_picture.h), drawn by
// Step by Step's painter. A click on a card is a way to name its job.

#include "hodgson/steps/step_model.h"
#include "hodgson/steps/step_picture.h"
#include "hodgson/texts.h"
#include "hodgson/ui/chart_painter.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace hodgson::ui::detail {

class PracticeCanvas final : public QWidget {
    Q_OBJECT
public:
    explicit PracticeCanvas(QWidget* parent = nullptr);
    ~PracticeCanvas() override;

    // `model` must outlive what the canvas shows: the window's exercise
    // holds it. No model: nothing is drawn but the background.
    void show_step(const steps::StepModel* model, std::size_t step, const steps::Withheld& withheld);
    void set_language(Language language, const QString& font_family);

    // The picture for the canvas's current size.
    const steps::StepPicture& picture() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A card was clicked: its job's EDD index.
    void job_clicked(std::size_t edd_index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void invalidate();

    const steps::StepModel* model_ = nullptr;
    std::size_t step_ = 0;
    steps::Withheld withheld_;
    Language language_ = Language::english;
    std::unique_ptr<ChartFonts> fonts_;
    mutable std::optional<steps::StepPicture> picture_;
};

}  // namespace hodgson::ui::detail
