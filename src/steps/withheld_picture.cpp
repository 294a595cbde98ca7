// SPDX-License-Identifier: GPL-3.0-or-later

// A step's picture with what a question asks left out. It is the picture of
// Step by Step, laid out as always, from which whatever shown_step() does
// not show is taken away afterwards: so the two never place anything
// differently, and the layout itself knows nothing of questions.

#include "hodgson/extra_texts.h"
#include "hodgson/steps/pass_strip.h"
#include "hodgson/steps/shown_step.h"
#include "hodgson/steps/step_picture.h"

#include <algorithm>
#include <optional>

namespace hodgson::steps {
namespace {

// The row of a state in table order: only the order of the cards changes.
StepState in_table_order(const StepModel& model, StepState state) {
    std::sort(state.row.begin(), state.row.end(),
              [&model](std::size_t a, std::size_t b) { return model.rows()[a] < model.rows()[b]; });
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
    const ShownStep shown = shown_step(model, state, withheld);
    // The state laid out: in table order where asked, and without the job
    // that goes where it is withheld, so that not even the part of a long
    // row that is shown depends on it.
    const bool goes_withheld = state.chosen && !shown.goes_note;
    std::optional<StepState> adjusted;
    if (withheld.table_order || goes_withheld) {
        adjusted = withheld.table_order ? in_table_order(model, state) : state;
        if (goes_withheld) adjusted->chosen.reset();
    }
    StepPicture picture = lay_out_step(model, adjusted ? *adjusted : state, sentence, language, width, height, measure,
                                       first_card);

    if (!shown.late_note) picture.late_note.reset();
    if (!shown.goes_note) picture.goes_note.reset();
    if (!shown.on_time_note) picture.on_time_note.reset();
    if (!shown.explanation) picture.explanation.clear();
    // The cards in view are the row's from hidden_before on, in the same order.
    for (std::size_t i = 0; i < picture.cards.size(); ++i) {
        JobCard& card = picture.cards[i];
        const ShownJob& job = shown.row.at(picture.hidden_before + i);
        if (!job.completion) card.completion.reset();
        card.late = card.late && job.late;
        card.chosen = card.chosen && job.chosen;
    }
    const bool every_bar =
        std::all_of(shown.row.begin(), shown.row.end(), [](const ShownJob& job) { return job.bar || !job.placed; });
    if (!every_bar) {
        // The strip again, without the bars not shown: a bar's end and colour
        // tell a job's completion and whether it is late.
        std::vector<chart::ScheduledJob> bars;
        std::vector<std::size_t> jobs;
        const std::vector<chart::ScheduledJob> all = pass_bars(model, state);
        const std::vector<PlacedJob>& schedule = state.schedule();
        for (std::size_t i = 0; i < schedule.size(); ++i) {
            const auto job = std::find_if(shown.row.begin(), shown.row.end(),
                                          [&](const ShownJob& shown_job) { return shown_job.job == schedule[i].job; });
            if (job != shown.row.end() && !job->bar) continue;
            bars.push_back(all[i]);
            jobs.push_back(schedule[i].job);
        }
        picture.strip = chart::lay_out_strip(bars, strip_end(model), picture.strip.width, picture.strip.height, measure);
        picture.strip_jobs = std::move(jobs);
    }

    if (shown.pass && !shown.pass_count) {
        picture.pass.text = substitute(ExtraTexts{}(language, ExtraKey::practice_pass),
                                       {{"pass", std::to_string(*shown.pass + 1)}});
    }
    if (!shown.step_number) picture.step.text.clear();
    if (!shown.passes) withhold_passes(picture);
    return picture;
}

}  // namespace hodgson::steps
