// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A job table as a user would type or save it for the programs: one job a
// line, j, tj and dj between separators.

#include "hodgson/jobs.h"

#include <string>
#include <vector>

namespace hodgson_test {

inline std::string table_text(const std::vector<hodgson::Job>& jobs, const std::string& separator = ",",
                              const std::string& line_end = "\n") {
    std::string text;
    for (const hodgson::Job& job : jobs) {
        text += std::to_string(job.j) + separator + std::to_string(job.tj) + separator + std::to_string(job.dj) +
                line_end;
    }
    return text;
}

}  // namespace hodgson_test
