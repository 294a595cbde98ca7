// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where everything of one step's picture goes for a given size, in pixels
// from the top-left corner, for the Step by Step window and the files it
// saves. Like the chart's layout (hodgson/chart/layout.h), whatever paints it
// decides nothing about placement and only needs the widths of texts.
//
// From top to bottom:
//   the pass ("Pass 2 of 3") at the reading start of the first line, the
//   step number and the counts (placed, dropped so far) at its end;
//   the step's trace line, wrapped (a few lines at most, the rest elided);
//   at a drop, the line that names the late job and the job that goes
//   (drop_explanation.h), with room kept for it at every step of a
//   calculation that drops any job;
//   the row of cards: the jobs still in play in due-date order, each with
//   its job number, tj and dj; the job being placed, the jobs placed in this
//   pass joined by a time line with each one's completion time below it, the
//   late job with its completion time against its due date and the longest
//   placed job, which goes, each with a note above it; at the delay step
//   the times are those after the drop (StepState::after_drop), and the late
//   job, on time now, says so;
//   the list of late jobs (the dropped ones, the newest last);
//   the Gantt strip of the current pass (chart::lay_out_strip), on one time
//   scale for every step (strip_end, pass_strip.h).
//
// The row follows the reading direction: in Persian the first job in
// due-date order is at the right. The strip's time axis runs left to right
// in both languages, as in the chart. Only the cards that fit are laid out:
// a row wider than the picture is scrolled so that the job the step is about
// stands in the middle, or, once the user has scrolled it, so that it starts
// at the card asked for; the cards on either side that are left out are
// counted ("12 more"), and a click there scrolls to them. So laying out a
// step costs the same for 20 jobs and for 2,000 apart from the O(jobs) state
// itself.

#include "hodgson/chart/layout.h"
#include "hodgson/steps/step_model.h"
#include "hodgson/texts.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace hodgson::steps {

struct JobCard {
    chart::Rect rect;
    std::size_t job = 0;  // EDD index
    bool placed = false;   // placed in this pass up to this step
    bool current = false;  // the job this step places
    bool late = false;     // finishes after its due date (never after the drop)
    bool chosen = false;   // the longest placed job, which goes
    chart::TextItem number;  // the job number, elided to the card's width
    chart::TextItem processing;  // "tj=2"
    chart::TextItem due;         // "dj=5"
    // Below the card for a placed job: its completion time on the time line.
    std::optional<chart::TextItem> completion;
    double dot_x = 0;  // where the card meets the time line
};

// A dropped job in the list of late jobs.
struct LateChip {
    chart::Rect rect;
    std::size_t job = 0;  // EDD index
    bool newest = false;  // dropped at this very step
    chart::TextItem number;
};

struct StepPicture {
    double width = 0;
    double height = 0;
    Language language = Language::english;
    // Only when there is nothing to show: the note is all there is to draw.
    std::optional<chart::TextItem> note;

    chart::TextItem pass;    // "Pass 2 of 3"
    chart::TextItem step;    // "Step 5 of 9"
    chart::TextItem counts;  // "Placed: 3 · Dropped so far: 1"
    std::vector<chart::TextItem> sentence;  // the trace line, one item per drawn line
    // Under it, at a drop: the line naming both jobs, one item per drawn line.
    std::vector<chart::TextItem> explanation;

    std::vector<JobCard> cards;  // the visible cards, in row order
    // How many cards of the row are left out before and after the visible
    // ones, in row order, with their counts where they stand.
    std::size_t hidden_before = 0;
    std::size_t hidden_after = 0;
    std::optional<chart::TextItem> more_before;
    std::optional<chart::TextItem> more_after;
    // Where each count stands beside the cards, as wide as the longest
    // count can be and as high as the cards: what a click on the count hits.
    std::optional<chart::Rect> more_before_area;
    std::optional<chart::Rect> more_after_area;
    // The time line through the placed cards shown: from x0 to x1 at y.
    std::optional<chart::Rect> time_line;  // a height of 0
    // Notes above the late card and the chosen one.
    std::optional<chart::TextItem> late_note;
    std::optional<chart::TextItem> goes_note;
    // At the delay step, above the late job when it stays: on time now.
    std::optional<chart::TextItem> on_time_note;

    chart::TextItem late_heading;  // "Late jobs (2):"
    std::vector<LateChip> chips;   // the newest that fit, in the order dropped
    std::optional<chart::TextItem> more_late;  // how many older ones are left out

    double strip_top = 0;  // the strip is laid out from (0, strip_top)
    chart::StripLayout strip;
    // The job of each bar of the strip (EDD index), by the bar's position.
    std::vector<std::size_t> strip_jobs;

    // The card drawn at a point, if any: its job's EDD index.
    std::optional<std::size_t> job_at(double x, double y) const;
};

// The picture of `state` (a state of `model`). `sentence` is the step's trace
// line as the model gives it, so that a caller which shows it elsewhere too
// works it out once. `first_card`, where the user has scrolled the row: the
// position in the row of the first card shown, brought back as far as needed
// for the row's end to fill the room (so the last card can always be
// reached); without it the row is centred on the job the step is about.
StepPicture lay_out_step(const StepModel& model, const StepState& state, const std::string& sentence,
                         Language language, double width, double height, const chart::TextMeasure& measure,
                         std::optional<std::size_t> first_card = std::nullopt);

// What a step's picture leaves out so that it does not give away the answer
// to a question about that step (the Practice window asks them). By default
// nothing: the picture of Step by Step. Jobs are EDD indices.
struct Withheld {
    // The job whose completion time is asked: its completion time, and all
    // that follows from it, as for `lateness_of`.
    std::optional<std::size_t> completion_of;
    // The job whose being on time or late is asked: its late mark, the note
    // on it, the job that goes (chosen because of it) and its bar in the strip.
    std::optional<std::size_t> lateness_of;
    // The job that goes: its note and its ring.
    bool goes = false;
    // The row of cards in table order, which due-date order would give away.
    bool table_order = false;
    // How many passes and steps there are ("Pass 2" for "Pass 2 of 3", and
    // no step number): the number of passes tells how many jobs go.
    bool totals = false;
    // All the passes have done: the pass, the counts and the list of late
    // jobs (the totals too).
    bool passes = false;

    bool operator==(const Withheld&) const = default;
};

// The picture of `state` with `withheld` left out; the rest is placed as
// the picture without it places it.
StepPicture lay_out_step(const StepModel& model, const StepState& state, const std::string& sentence,
                         Language language, double width, double height, const chart::TextMeasure& measure,
                         const Withheld& withheld, std::optional<std::size_t> first_card = std::nullopt);

// The picture of an empty window: the note only.
StepPicture lay_out_empty_steps(Language language, double width, double height, const chart::TextMeasure& measure);

// The least size at which nothing of a picture overlaps.
inline constexpr double step_picture_min_width = 480;
inline constexpr double step_picture_min_height = 420;

}  // namespace hodgson::steps
