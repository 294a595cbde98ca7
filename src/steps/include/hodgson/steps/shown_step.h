// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a step's picture shows, as data, once a Withheld (step_picture.h) has
// taken out what a question asks.
//
// How the parts fit
// -----------------
// shown_step() applies the withholding rules to a state in one place: which
// completion times, late marks, bars and notes stay, whether the line under
// a drop stays, what of the passes is told. Two things are made from its
// result: the withheld picture (lay_out_step with a Withheld takes away from
// Step by Step's picture what is not shown here) and the lines a screen
// reader reads of it (shown_step_lines). So the text can never say more
// than the picture shows, and a test of one is a test of both.
//
// Every job of the row is here, also those a narrow picture leaves out of
// view: a student reaches them by scrolling, a screen reader by reading on.

#include "hodgson/completion_time.h"
#include "hodgson/steps/step_model.h"
#include "hodgson/steps/step_picture.h"
#include "hodgson/texts.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace hodgson::steps {

struct ShownJob {
    std::size_t job = 0;     // EDD index
    bool placed = false;     // on the time line of this pass
    bool current = false;    // the job this step places
    // When it starts and finishes, where the picture shows them: the start
    // of the job being placed is where the time line has got to.
    std::optional<CompletionTime> start;
    std::optional<CompletionTime> completion;
    bool late = false;       // marked late
    bool chosen = false;     // marked as the job that goes
    bool bar = false;        // drawn in the strip
    friend bool operator==(const ShownJob&, const ShownJob&) = default;
};

struct ShownStep {
    std::size_t step = 0;
    // Whether the row is in table order rather than due-date order.
    bool table_order = false;
    // Whether anything of the passes is shown: the pass, the counts and the
    // late jobs. When it is, `pass` is none before the first pass.
    bool passes = true;
    std::optional<std::size_t> pass;
    std::optional<std::size_t> pass_count;  // none when the totals are withheld
    bool step_number = true;                 // "Step 5 of 9"
    std::size_t placed_count = 0;
    std::vector<ShownJob> row;               // in the order drawn
    std::vector<std::size_t> dropped;        // the late jobs, in the order dropped
    bool late_note = false;     // the late job's completion against its due date
    bool goes_note = false;     // "goes" over the job chosen
    bool on_time_note = false;  // at a delay step, the late job on time now
    bool explanation = false;   // the line under the sentence at a drop
};

ShownStep shown_step(const StepModel& model, const StepState& state, const Withheld& withheld);

// The shown step in words, one line each, in logical order: the pass, every
// job of the row with its processing time and due date and what the picture
// shows of it (placed, its start or completion, late, the job that goes, or
// not placed yet; in table order, its row), and the late jobs so far.
std::vector<std::string> shown_step_lines(const StepModel& model, const ShownStep& shown, Language language);

}  // namespace hodgson::steps
