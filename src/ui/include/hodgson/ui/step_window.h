// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Step by Step window: a separate, resizable top-level window that shows
// the last calculation one trace line at a time, for teaching. Step k shows
// trace line k and the state after it (hodgson/steps/step_model.h), drawn
// from the toolkit-free picture layout (hodgson/steps/step_picture.h) by
// paint_step; the controls move through the steps, play them at a chosen
// speed and save them for a lesson; the window ends with the argument that
// no order has fewer late jobs (hodgson/steps/optimality.h).
//
// The main window hands it the jobs of every successful calculation (an
// empty table after Clear All) and every language switch. The argument's
// check by the dynamic program takes seconds on 100,000 jobs; for such a
// table the steps are shown at once and the argument when the check is done
// (step_window/fewest_late_check.h). A step's state is
// worked out from the model's pass records when the step is shown, never
// stored for every step: the 2,000-job worst case has about a million steps.
//
// Keys: Left / Right a step back / forward (in Persian the other way round,
// following the reading direction), Space play / pause, Home / End the first
// / last step, Page Up / Page Down the previous / next step that drops a job,
// + / - faster / slower, Ctrl+S the step as a picture, Ctrl+Shift+E every step
// as a PDF, Esc / Ctrl+W close. Tab reaches every control; Enter presses the
// button that has the cursor (Space stays play / pause).

#include "hodgson/jobs.h"
#include "hodgson/steps/optimality.h"
#include "hodgson/steps/step_model.h"
#include "hodgson/texts.h"
#include "hodgson/ui/dialogs.h"

#include <QWidget>

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace hodgson::ui {

namespace detail {
class ArgumentView;
class FewestLateCheck;
class StepCanvas;
class StepReader;
class TimelineSlider;
}  // namespace detail

class StepWindow final : public QWidget {
    Q_OBJECT
public:
    // `parent` is the main window, which the window stays with; the boxes go
    // through `dialogs`, which must outlive this window.
    StepWindow(QWidget* parent, Dialogs& dialogs);
    ~StepWindow() override;

    // The jobs in table order; none empties the window. Starts paused at the
    // first step.
    void show_table(const std::vector<Job>& table);
    void set_language(Language language, const QString& font_family);

    // The step shown, from 0 (trace line step() + 1); 0 without a model.
    std::size_t step() const { return step_; }
    // 0 while the window is empty.
    std::size_t step_count() const;
    const steps::StepModel* model() const { return model_.get(); }
    // The step's trace line in the current language, logical order.
    QString sentence() const;
    bool playing() const;
    double speed() const;

    // Commands.
    void go_to(std::size_t step);
    void step_back();
    void step_forward();
    void go_to_start();
    void go_to_end();
    void previous_drop();
    void next_drop();
    void play_or_pause();
    void faster();
    void slower();
    // What the play timer does at every tick: the next step, pausing at the last.
    void advance_play();
    void save_picture();
    void save_pdf();

    // Playing at 1x shows a step a second.
    static constexpr std::array<double, 6> speeds{0.5, 1, 1.5, 2, 3, 4};
    static constexpr int step_interval_ms = 1000;

    detail::StepCanvas* canvas = nullptr;
    detail::TimelineSlider* timeline = nullptr;
    detail::ArgumentView* argument = nullptr;
    QPushButton* to_start_button = nullptr;
    QPushButton* back_button = nullptr;
    QPushButton* play_button = nullptr;
    QPushButton* forward_button = nullptr;
    QPushButton* to_end_button = nullptr;
    QComboBox* speed_box = nullptr;
    // Names the speed box, for a screen reader too.
    QLabel* speed_label = nullptr;
    QPushButton* save_picture_button = nullptr;
    QPushButton* save_pdf_button = nullptr;
    QTimer* play_timer = nullptr;
    // The argument's check, beside the event loop for a large table.
    detail::FewestLateCheck* fewest_late_check = nullptr;
    // What a screen reader reads and hears of the step shown
    // (accessibility/step_accessibility.h).
    detail::StepReader* reader = nullptr;

    QAction* back_action = nullptr;
    QAction* forward_action = nullptr;
    QAction* play_action = nullptr;
    QAction* to_start_action = nullptr;
    QAction* to_end_action = nullptr;
    QAction* previous_drop_action = nullptr;
    QAction* next_drop_action = nullptr;
    QAction* faster_action = nullptr;
    QAction* slower_action = nullptr;
    QAction* save_picture_action = nullptr;
    QAction* save_pdf_action = nullptr;
    // Esc and Ctrl+W.
    QAction* close_action = nullptr;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void create_controls();
    void create_actions();
    void retranslate();
    void show_current();
    void show_argument(std::shared_ptr<const steps::StepModel> model, std::size_t fewest_late);
    void pause();
    void set_speed_index(int index);
    void update_enabled();

    Dialogs& dialogs_;
    Language language_ = Language::english;
    std::shared_ptr<const steps::StepModel> model_;
    std::shared_ptr<const steps::OptimalityArgument> argument_;
    std::size_t step_ = 0;
};

}  // namespace hodgson::ui
