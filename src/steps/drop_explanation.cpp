// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/steps/drop_explanation.h"

#include "hodgson/extra_texts.h"

namespace hodgson::steps {

// Gives the reason a job is dropped, for the step that places the late job and for the delay step
// of the same pass. Other steps, and passes without a late job, get an empty text.
std::string drop_explanation(const StepModel& model, std::size_t step, Language language) {
    const StepKind kind = model.kind(step);
    if (kind != StepKind::processing && kind != StepKind::delay) return {};
    const PassRecord& pass = model.passes()[*model.pass_of(step)];
    if (!pass.late) return {};
    // Of a pass's processing steps only its last places the late job.
    if (kind == StepKind::processing && step + 1 != pass.first_step + pass.placed) return {};
    const Job& late = model.edd_jobs()[*pass.late];
    const Job& dropped = model.edd_jobs()[pass.dropped];
    // The late job can itself be the one dropped, and then the sentence needs no second job
    // number. In both sentences tj belongs to the dropped job.
    const bool same = pass.dropped == *pass.late;
    const std::string late_number = format_number(late.j);
    const std::string completion = format_number(pass.completion);
    const std::string due = format_number(late.dj);
    const std::string tj = format_number(dropped.tj);
    if (same) {
        return substitute(ExtraTexts{}(language, ExtraKey::drop_line_self),
                          {{"late", late_number}, {"completion", completion}, {"due", due}, {"tj", tj}});
    }
    return substitute(ExtraTexts{}(language, ExtraKey::drop_line_other),
                      {{"late", late_number},
                       {"completion", completion},
                       {"due", due},
                       {"dropped", format_number(dropped.j)},
                       {"tj", tj}});
}

}  // namespace hodgson::steps
