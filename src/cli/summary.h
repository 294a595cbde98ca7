// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// --summary: the outcome of Hodgson's algorithm without its trace, for tables
// whose trace would run to millions of lines. The outcome comes from the
// core's walk through the passes (run_passes without an observer), in
// O(n log n); the text is the trace's last two lines and the counts line of
// the window's chart:
//
//   Final Sequence: [1, 3, 4]
//   Delayed Jobs: [2]
//   Jobs: 4 · Late in EDD order: 1 · Late in Hodgson's schedule: 1 (the fewest possible)
//
// and the JSON holds the same, with the field names of the trace's JSON:
//
//   {"language": "English",
//    "final_sequence": [1, 3, 4],
//    "delayed_jobs": [2],
//    "late_positions": [2],
//    "job_count": 4,
//    "late_in_edd_order": 1,
//    "late_count": 1}

#include "hodgson/jobs.h"
#include "hodgson/texts.h"
#include "output_block.h"

#include <span>
#include <string>
#include <vector>

namespace hodgson::cli {

inline constexpr std::string_view summary_option = "--summary";

// The text's lines in logical order; `table_jobs` not empty.
std::vector<std::string> summary_lines(std::span<const Job> table_jobs, Language language);

void write_json_summary(std::span<const Job> table_jobs, Language language, OutputBlock& out);

}  // namespace hodgson::cli
