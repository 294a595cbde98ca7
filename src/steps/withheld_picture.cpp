// SPDX-License-Identifier: GPL-3.0-or-later

// A step's picture with what a question asks left out. It is the picture of
// Step by Step, laid out as always, from which the withheld things are taken
// away afterwards: so the two never place anything differently, and the
// layout itself knows nothing of questions.

#include "hodgson/extra_texts.h"
#include "hodgson/steps/pass_strip.h"
#include "hodgson/steps/step_picture.h"

#include <algorithm>
#include <optional>

namespace hodgson::steps {
namespace {

// The row of a state in table order: only the order of the cards changes.
StepState in_table_order(const StepModel& model, StepState state) {
    std::ranges::sort(state.row, {}, [&model](std::size_t job) { return model.rows()[job]; });
    return state;
}

void withhold_passes(StepPicture& picture) {
    for (chart::TextItem* item : {&picture.pass, &picture.step, &picture.counts, &picture.late_heading}) {
        item->text.clear();
    }
    picture.chips.clear();
    picture.more_late.reset();
}

}  // namespace

StepPicture lay_out_step(const StepModel& model, const StepState& state, const std::string& sentence,
                         Language language, double width, double height, const chart::TextMeasure& measure,
                         const Withheld& withheld, std::optional<std::size_t> first_card) {
    // Whether the job asked about finishes late decides its mark, the note
    // on it and the job that goes: none of them may show before the answer.
    const std::optional<std::size_t> outcome_of = withheld.completion_of ? withheld.completion_of : withheld.lateness_of;
    const bool lateness_asked = outcome_of && state.late == outcome_of;
    const bool goes = withheld.goes || lateness_asked;

    // The state laid out: in table order where asked, and without the job
    // that goes where it is withheld, so that not even the part of a long
    // row that is shown depends on it.
    std::optional<StepState> adjusted;
    if (withheld.table_order || (goes && state.chosen)) {
        adjusted = withheld.table_order ? in_table_order(model, state) : state;
        if (goes) adjusted->chosen.reset();
    }
    StepPicture picture = lay_out_step(model, adjusted ? *adjusted : state, sentence, language, width, height, measure,
                                       first_card);

    if (lateness_asked) picture.late_note.reset();
    if (goes) picture.goes_note.reset();
    for (JobCard& card : picture.cards) {
        if (card.job == withheld.completion_of) card.completion.reset();
        if (card.job == outcome_of) card.late = false;
        if (goes) card.chosen = false;
    }
    if (outcome_of) {
        // The strip again, without the job's bar: its end and colour would
        // tell what is asked.
        std::vector<chart::ScheduledJob> bars = pass_bars(model, state);
        const std::vector<PlacedJob>& schedule = state.schedule();
        const auto asked = std::ranges::find(schedule, *outcome_of, &PlacedJob::job);
        if (asked != schedule.end()) bars.erase(bars.begin() + (asked - schedule.begin()));
        picture.strip = chart::lay_out_strip(bars, strip_end(model), picture.strip.width, picture.strip.height, measure);
    }

    if (withheld.totals && state.pass) {
        picture.pass.text = substitute(ExtraTexts{}(language, ExtraKey::practice_pass),
                                       {{"pass", std::to_string(*state.pass + 1)}});
    }
    if (withheld.totals) picture.step.text.clear();
    if (withheld.passes) withhold_passes(picture);
    return picture;
}

}  // namespace hodgson::steps
