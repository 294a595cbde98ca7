// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Step by Step and Check an Answer windows as a screen reader meets them.
//
// Both are windows (the frame role), not fillers. In the Step by Step window
// the picture of a step is read as text: the step's sentence, its state in
// short words and the details the picture shows (hodgson/steps/
// step_speech.h), through the Text interface (named by its sentence and
// state, as a label by its text); each
// step shown by a key, a button, the timeline or play says its sentence and
// state through the announcer's notification (accessibility/announcer.h), and the timeline's value
// is the step number as shown ("Step 4 of 8" is 4). In the Check an Answer
// window the verdict is a label read by its text, and each verdict is said
// when it appears.
//
// Qt hands events to assistive technology only while a platform bridge
// listens; every event here goes through hand_on (announcer.h), where the
// tests watch them.

#include "hodgson/steps/step_model.h"
#include "hodgson/texts.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>

class QSlider;
class QWidget;

namespace hodgson::ui {

class Announcer;

namespace detail {

class PictureReading;

// What a screen reader reads and hears of the step a window shows.
class StepReader final : public QObject {
    Q_OBJECT
public:
    // Reads the step shown on `canvas` and the place of `timeline`; says
    // through an alert of `window`. The Step by Step window's timeline
    // (any slider with position_of) gives its own positions of steps.
    template <class Timeline>
    StepReader(QWidget* window, QWidget* canvas, Timeline* timeline)
        : StepReader(window, canvas, timeline, [timeline](std::size_t step) { return timeline->position_of(step); }) {}
    StepReader(QWidget* window, QWidget* canvas, QSlider* timeline, std::function<int(std::size_t step)> position_of);

    // The step a window shows, none for the empty window. A step of the same
    // calculation in the same language that differs from the last one is
    // said; a new calculation, a change of language or the same step again
    // change only what is read.
    void show_step(const std::shared_ptr<const steps::StepModel>& model, std::size_t step, Language language);

    // Sentence, state and details, one per line; the empty window's note.
    const QString& reading() const { return reading_; }
    // What a step says: its sentence and state; the note of the empty window.
    const QString& speech() const { return speech_; }
    // The step shown from 1 as the window numbers it, and the number of steps
    // (0 while empty).
    std::size_t shown_step() const { return shown_step_; }
    std::size_t step_count() const { return step_count_; }
    // The timeline's position of a step from 0.
    int position_of(std::size_t step) const { return position_of_(step); }

    Announcer* announcer = nullptr;

private:
    // The canvas's words for a screen reader.
    QPointer<PictureReading> picture_reading_;
    QPointer<QSlider> timeline_;
    std::function<int(std::size_t step)> position_of_;
    std::shared_ptr<const steps::StepModel> model_;
    std::size_t step_ = 0;
    Language language_ = Language::english;
    QString reading_;
    QString speech_;
    std::size_t shown_step_ = 0;
    std::size_t step_count_ = 0;
};

// The reader of a canvas or timeline, nullptr when it has none.
StepReader* reader_of(const QObject* widget);

// Says a check's verdict (through an alert of `window`) when it appears.
void say_verdict(QWidget* window, const QString& verdict);

// The accessible interfaces of the Step by Step and Check an Answer windows:
// the windows themselves, the step's picture, the timeline and the verdict.
// Called before either window is made; later calls do nothing.
void install_step_accessibility();

}  // namespace detail
}  // namespace hodgson::ui
