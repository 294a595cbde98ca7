// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The widget a step's picture is drawn on, in the Step by Step window and,
// with what a question asks withheld, in the Practice window. It owns what
// it draws: the model (shared with the window that made it), the step, the
// step's trace line and what is withheld; so a window may let go of its
// model at any time. It works the picture out when it is painted (and only
// then: stepping quickly through a million steps lays out only what reaches
// the screen), keeps it until the step, size, language, font or scroll
// change, and names the card under the pointer in a tooltip.
//
// A row of cards wider than the canvas scrolls: the mouse wheel (either
// way), a click on a count of the cards left out ("19 more"), Alt with
// Left, Right, Page Up, Page Down, Home or End anywhere in the window, and
// the same keys without Alt while the canvas has the cursor, unless the
// window takes them for its own commands (Step by Step's arrows step). Left
// and Right go the way they point on the screen, so in Persian, where the
// row runs right to left, Left goes on to the later cards. A new step starts
// centred again on the job it is about.

#include "hodgson/steps/step_model.h"
#include "hodgson/steps/step_picture.h"
#include "hodgson/texts.h"
#include "hodgson/ui/chart_painter.h"

#include <QWidget>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

class QAction;

namespace hodgson::ui::detail {

class StepCanvas final : public QWidget {
    Q_OBJECT
public:
    enum class Use {
        // Step by Step: the step's trace line at the top, read to a screen
        // reader as the picture's description; without a model, the
        // window's note.
        steps,
        // Practice: the question below the picture stands in place of the
        // trace line; without a model, nothing but the background.
        practice,
    };

    explicit StepCanvas(Use use, QWidget* parent = nullptr);
    ~StepCanvas() override;

    // Shows `step` of `model` (none: nothing to show) with `withheld` left
    // out, the row centred on the job the step is about; the same step again
    // keeps the row where the user scrolled it.
    void show_step(std::shared_ptr<const steps::StepModel> model, std::size_t step, const steps::Withheld& withheld = {});
    void set_language(Language language, const QString& font_family);

    const ChartFonts& fonts() const { return *fonts_; }
    // The step's trace line in the current language, empty without a model
    // or in Practice.
    const std::string& sentence() const;
    // The picture for the canvas's current size and scroll.
    const steps::StepPicture& picture() const;
    // What the tooltip says at a point, empty where there is no card.
    QString description_at(QPointF point) const;
    // What the tooltip says beside the cards: how to scroll them.
    QString scroll_hint() const;

    // Scrolls the row by cards along the reading direction (less than 0:
    // back towards its start), kept within the row.
    void scroll_by(std::ptrdiff_t cards);
    // By cards to the left on the screen (less than 0: to the right).
    void scroll_left_by(std::ptrdiff_t cards);
    // By as many cards as are shown, along the reading direction.
    void scroll_pages(std::ptrdiff_t pages);
    void scroll_to_start();
    void scroll_to_end();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A card was clicked: its job's EDD index.
    void job_clicked(std::size_t edd_index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void create_scroll_actions();
    void scroll_to(std::size_t first);
    // The number of cards in the row, shown or not.
    std::size_t row_size() const;
    bool right_to_left() const { return language_ == Language::persian; }
    void invalidate();

    Use use_;
    std::shared_ptr<const steps::StepModel> model_;
    std::size_t step_ = 0;
    steps::Withheld withheld_;
    // Where the user scrolled the row: the first card shown. None: centred.
    std::optional<std::size_t> first_card_;
    // Wheel turns too small for a card yet (touchpads send many small ones).
    int wheel_rest_ = 0;
    Language language_ = Language::english;
    std::unique_ptr<ChartFonts> fonts_;
    mutable std::optional<std::string> sentence_;
    mutable std::optional<steps::StepPicture> picture_;
};

}  // namespace hodgson::ui::detail
