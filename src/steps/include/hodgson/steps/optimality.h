// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Why no order of the jobs has fewer late jobs than Hodgson's schedule, for
// the table at hand.
//
// Let the passes drop jobs when the late job stood at positions
// k1 < k2 < ... < km of the due-date order. After drop i, the jobs kept among
// the first k_i are a largest set of those jobs that can all be on time, and
// of such sets one with the least total processing time (the exchange
// argument). As i of the first k_i jobs are gone, at most k_i - i of them can
// be on time together: at least i are late in every order. With i = m, no
// order has fewer than m late jobs, and the schedule has m.
//
// The argument comes as data (the drops: prefix, late job, dropped job), for
// the step-by-step window and for anything else that builds on it, and as
// lines of text in either language. It also carries the count of the
// dynamic program (fewest_late.h), which does not use Hodgson's algorithm:
// the text claims the schedule has the fewest late jobs only when the two
// agree, and says that they disagree otherwise.

#include "hodgson/completion_time.h"
#include "hodgson/jobs.h"
#include "hodgson/steps/step_model.h"
#include "hodgson/texts.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace hodgson::steps {

struct DropWitness {
    // k: the position in due-date order, from 1, of the job that finished
    // late; the argument is about the first k jobs.
    std::size_t prefix = 0;
    std::size_t late = 0;     // the job that finished late (EDD index, prefix - 1)
    std::size_t dropped = 0;  // the job dropped (EDD index)
    CompletionTime completion;  // when the late job finished
    friend bool operator==(const DropWitness&, const DropWitness&) = default;
};

struct OptimalityArgument {
    std::vector<DropWitness> drops;  // in the order of the drops; prefixes strictly increase
    std::size_t fewest_late = 0;     // by the dynamic program

    // How many jobs Hodgson's schedule leaves late: one per drop.
    std::size_t late_count() const { return drops.size(); }
    // Whether the dynamic program finds the same number.
    bool confirmed() const { return fewest_late == drops.size(); }
};

// The drops of the model's passes, and the dynamic program's count over its
// jobs (O(n^2) time).
OptimalityArgument optimality_argument(const StepModel& model);
// The drops with a count of the dynamic program worked out elsewhere.
OptimalityArgument optimality_argument(const StepModel& model, std::size_t fewest_late);

// The argument as lines of text, numbers filled in, in logical order. When
// the dynamic program agrees: a title, the reason, one line per drop (the
// prefix with its job numbers, the late job, the dropped job), the
// conclusion, and the check; for a schedule without late jobs the reason and
// the drop lines are left out. When it disagrees: only the check, saying so.
// `edd_jobs` are the jobs in due-date order, as StepModel::edd_jobs().
std::size_t argument_line_count(const OptimalityArgument& argument);
std::string argument_line(const OptimalityArgument& argument, std::span<const Job> edd_jobs, std::size_t line,
                          Language language);
std::vector<std::string> argument_lines(const OptimalityArgument& argument, std::span<const Job> edd_jobs,
                                        Language language);

}  // namespace hodgson::steps
