// SPDX-License-Identifier: GPL-3.0-or-later

#include "explain.h"

#include "hodgson/steps/step_model.h"
#include "hodgson/results_content.h"

namespace hodgson::cli {

// Works out the argument once, in the constructor, and turns it into text one line at a time on
// request. An empty table leaves edd_jobs_ empty, which line_count() reads as no lines without
// asking the argument, so saved_content() adds nothing.
Explanation::Explanation(std::span<const Job> table, Language language) : language_(language) {
    if (table.empty()) return;
    const steps::StepModel model(table);
    argument_ = steps::optimality_argument(model);
    edd_jobs_ = model.edd_jobs();
}

std::size_t Explanation::line_count() const {
    return edd_jobs_.empty() ? 0 : steps::argument_line_count(argument_);
}

std::string Explanation::line(std::size_t index) const {
    return steps::argument_line(argument_, edd_jobs_, index, language_);
}

std::string Explanation::saved_content() const {
    ResultsLines content(language_);
    for (std::size_t i = 0; i < line_count(); ++i) content.add(line(i));
    return content.take();
}

}  // namespace hodgson::cli
