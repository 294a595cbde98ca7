#pragma once

// The first worked example: jobs (j, tj, dj) 1 (2, 3), 2 (4, 5), 3 (3, 7),
// 4 (1, 8). Its English trace is written out here; the Persian one comes from
// the scheduler, since its texts are the core's business.

#include "hodgson/scheduler.h"

#include <string>
#include <vector>

namespace hodgson_test {

inline const std::vector<std::string> english_trace{
    "Initial Sequence (EDD): [1, 2, 3, 4]",
    "Processing: Job 1 with tj=2 and due date 3, cumulative time = 2",
    "Processing: Job 2 with tj=4 and due date 5, cumulative time = 6",
    "Delay: Job 2 with tj=4 removed because Cj=6 > dj=5.",
    "Processing: Job 1 with tj=2 and due date 3, cumulative time = 2",
    "Processing: Job 3 with tj=3 and due date 7, cumulative time = 5",
    "Processing: Job 4 with tj=1 and due date 8, cumulative time = 6",
    "Final Sequence: [1, 3, 4]",
    "Delayed Jobs: [2]",
};

inline std::vector<hodgson::Job> worked_example_jobs() { return {{1, 2, 3}, {2, 4, 5}, {3, 3, 7}, {4, 1, 8}}; }

// The Persian trace in logical order, as the scheduler writes it.
inline std::vector<std::string> persian_trace() {
    std::vector<hodgson::Job> jobs = worked_example_jobs();
    return hodgson::build_history(jobs, hodgson::Language::persian);
}

// The Persian trace as the results area shows it: every line in visual form.
inline std::vector<std::string> persian_visual_trace() {
    std::vector<std::string> lines = persian_trace();
    for (std::string& line : lines) line = hodgson::visual_form(line);
    return lines;
}

// The results area after Calculate: each line followed by one empty line.
inline std::string results_area(const std::vector<std::string>& lines) {
    std::string content;
    for (const std::string& line : lines) content += line + "\n\n";
    return content;
}

}  // namespace hodgson_test
