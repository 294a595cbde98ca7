// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The first worked example: jobs (j, tj, dj) 1 (2, 3), 2 (4, 5), 3 (3, 7),
// 4 (1, 8), with its English trace as the core tests write it out. The Persian
// trace in logical order comes from the scheduler, since its texts are the
// core's business; the trace as shown comes from the golden file.

#include "expected_texts.h"
#include "files.h"
#include "results_area.h"
#include "worked_examples.h"

#include "hodgson/scheduler.h"

#include <string>
#include <vector>

namespace hodgson_test {

inline const std::vector<std::string> english_trace = worked_examples().front().english_trace;

inline std::vector<hodgson::Job> worked_example_jobs() { return worked_examples().front().jobs; }

// The Persian trace in logical order, as the scheduler writes it.
inline std::vector<std::string> persian_trace() {
    std::vector<hodgson::Job> jobs = worked_example_jobs();
    return hodgson::build_history(jobs, hodgson::Language::persian);
}

// The Persian trace as the results area shows it, every line in visual form,
// from the golden file.
inline std::vector<std::string> persian_visual_trace() {
    std::vector<std::string> lines;
    for (std::string& line : lines_of(golden_file("persian-first-example-area.txt"))) {
        if (!line.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace hodgson_test
