// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// --explain: why no order of the jobs has fewer late jobs than Hodgson's
// schedule (hodgson/steps/optimality.h), after the trace. The argument is
// worked out before the trace is written, from the jobs in table order, and
// keeps only the drops; its lines are made one at a time as they are
// written, so that a long argument is never held whole.

#include "hodgson/jobs.h"
#include "hodgson/steps/optimality.h"
#include "hodgson/texts.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hodgson::cli {

inline constexpr std::string_view explain_option = "--explain";

class Explanation {
public:
    // A table without rows has no argument: no lines.
    Explanation(std::span<const Job> table, Language language);

    std::size_t line_count() const;
    // In logical order.
    std::string line(std::size_t index) const;

    // The lines as the saved result holds trace lines: each followed by an
    // empty line, in display form in Persian.
    std::string saved_content() const;

private:
    std::vector<Job> edd_jobs_;
    steps::OptimalityArgument argument_;
    Language language_;
};

}  // namespace hodgson::cli
