// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/steps/shown_step.h"

#include "hodgson/extra_texts.h"
#include "hodgson/steps/drop_explanation.h"

#include <algorithm>

namespace hodgson::steps {
namespace {

// Decides which facts of a step may be shown while some are withheld, then writes the permitted
// ones as lines of text. shown_step copies from the StepState what Withheld allows and leaves the
// rest unset or false. shown_step_lines works from that result and the model without seeing the
// StepState, so hiding is settled in the first function and the second only picks wording for the
// values it finds. Both name jobs by their index in due-date order.
std::string fill(Language language, ExtraKey key, std::initializer_list<Placeholder> values) {
    return substitute(ExtraTexts{}(language, key), values);
}

}  // namespace

ShownStep shown_step(const StepModel& model, const StepState& state, const Withheld& withheld) {
    ShownStep shown;
    shown.step = state.step;
    shown.table_order = withheld.table_order;
    shown.passes = !withheld.passes;
    if (shown.passes) {
        shown.pass = state.pass;
        // The model has one pass more than it has drops, so the total would give away how many
        // jobs end up late.
        if (!withheld.totals) shown.pass_count = state.pass_count;
        shown.dropped = state.dropped;
    }
    shown.step_number = !withheld.totals && !withheld.passes;
    shown.placed_count = state.placed_count();

    // At a drop step state.late still names the job that was late before the drop, so the late
    // marks have to be turned off separately there.
    const bool after_drop = state.kind == StepKind::delay;
    // Whether the job asked about finishes late decides its mark, the note on
    // it, the job that goes and the line under the drop: none of them may
    // show before the answer.
    const std::optional<std::size_t> outcome_of = withheld.completion_of ? withheld.completion_of : withheld.lateness_of;
    // If job 4 is asked about and state.late is 4, this is true and both notes, the explanation
    // and both marks on the cards stay off. If state.late is another job, they are not held back
    // on this account.
    const bool lateness_asked = outcome_of && state.late == outcome_of;
    const bool goes_hidden = withheld.goes || lateness_asked;
    shown.late_note = state.late && !after_drop && !state.placed.empty() && !lateness_asked;
    shown.goes_note = state.chosen && !goes_hidden;
    shown.on_time_note = state.late && after_drop && !goes_hidden;
    // Only a step with a late job has a line under it.
    shown.explanation = !goes_hidden && state.late && !drop_explanation(model, state.step, Language::english).empty();

    std::vector<std::size_t> row = state.row;
    // This breaks the ascending order of job indices in the row. The search below still works
    // because it runs over the schedule, which is not reordered.
    if (withheld.table_order) {
        std::sort(row.begin(), row.end(),
                  [&model](std::size_t a, std::size_t b) { return model.rows()[a] < model.rows()[b]; });
    }
    const std::vector<PlacedJob>& schedule = state.schedule();
    shown.row.reserve(row.size());
    for (const std::size_t job : row) {
        ShownJob card;
        card.job = job;
        card.current = state.current == job;
        // The schedule runs in due-date order: a search, so that a long row
        // costs O(n log n) and not O(n^2) on every layout of Step by Step.
        const auto placed = std::lower_bound(schedule.begin(), schedule.end(), job,
                                             [](const PlacedJob& placed_job, std::size_t value) {
                                                 return placed_job.job < value;
                                             });
        // The search stops at the first job not less than the one wanted, which may be a later
        // one: with jobs 0, 2 and 5 placed, looking for 3 lands on 5. Only an equal index means
        // that the job is placed.
        if (placed != schedule.end() && placed->job == job) {
            card.placed = true;
            card.start = placed->start;
            // A question about lateness alone leaves the completion visible. With nothing withheld
            // the optional is empty and unequal to every job, so each placed card gets its time.
            if (job != withheld.completion_of) card.completion = placed->completion;
            // A bar shows where the job ends, and pass_bars also flags it when late, so it is held
            // back for either question.
            card.bar = job != outcome_of;
        }
        card.late = state.late == job && !after_drop && job != outcome_of;
        card.chosen = state.chosen == job && !goes_hidden;
        shown.row.push_back(card);
    }
    return shown;
}

// Gives the pass heading first, then one line for each card in row order, then the dropped jobs.
// The first and last parts are left out when passes are withheld.
std::vector<std::string> shown_step_lines(const StepModel& model, const ShownStep& shown, Language language) {
    std::vector<std::string> lines;
    if (shown.passes) {
        if (!shown.pass) {
            lines.emplace_back(ExtraTexts{}(language, ExtraKey::steps_before_passes));
        } else if (shown.pass_count) {
            lines.push_back(fill(language, ExtraKey::steps_pass,
                                 {{"pass", std::to_string(*shown.pass + 1)}, {"passes", std::to_string(*shown.pass_count)}}));
        } else {
            lines.push_back(fill(language, ExtraKey::practice_pass, {{"pass", std::to_string(*shown.pass + 1)}}));
        }
    }
    for (const ShownJob& card : shown.row) {
        const Job& job = model.edd_jobs()[card.job];
        // Placeholders only look at their values: the texts live here.
        const std::string number_text = format_number(job.j);
        const std::string tj_text = format_number(job.tj);
        const std::string dj_text = format_number(job.dj);
        const Placeholder number{"job", number_text};
        const Placeholder tj{"tj", tj_text};
        const Placeholder dj{"dj", dj_text};
        std::string line;
        // The order of these cases matters. A placed card without a completion has had it
        // withheld, so its start is given instead. The table row is named only for cards not
        // placed.
        if (card.placed && card.completion) {
            const std::string completion = format_number(*card.completion);
            line = fill(language, ExtraKey::shown_job_placed, {number, tj, dj, {"completion", completion}});
        } else if (card.placed && card.start) {
            const std::string start = format_number(*card.start);
            line = fill(language, ExtraKey::shown_job_being_placed, {number, tj, dj, {"start", start}});
        } else if (shown.table_order) {
            const std::string row = std::to_string(model.rows()[card.job] + 1);
            line = fill(language, ExtraKey::shown_job_in_table, {{"row", row}, number, tj, dj});
        } else {
            line = fill(language, ExtraKey::shown_job_to_come, {number, tj, dj});
        }
        if (card.late) line += ExtraTexts{}(language, ExtraKey::shown_job_late_mark);
        if (card.chosen) line += ExtraTexts{}(language, ExtraKey::shown_job_goes_mark);
        lines.push_back(std::move(line));
    }
    // With passes withheld the dropped list was never filled in, so an empty list would wrongly
    // read as no late jobs.
    if (shown.passes) {
        if (shown.dropped.empty()) {
            lines.emplace_back(ExtraTexts{}(language, ExtraKey::shown_late_jobs_none));
        } else {
            std::string list;
            for (const std::size_t job : shown.dropped) {
                if (!list.empty()) list += ExtraTexts{}(language, ExtraKey::speech_list_separator);
                list += format_number(model.edd_jobs()[job].j);
            }
            lines.push_back(fill(language, ExtraKey::shown_late_jobs, {{"list", list}}));
        }
    }
    return lines;
}

}  // namespace hodgson::steps
