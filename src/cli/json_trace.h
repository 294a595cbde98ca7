// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The calculation as one JSON document, written while the passes run so that
// memory stays small however long the trace grows:
//
//   {"language": "English",
//    "initial_sequence": [1, 2, 3, 4],
//    "steps": [{"kind": "processing", "job": 1, "row": 1, "tj": 2, "dj": 3, "time": 2},
//              {"kind": "delay", "job": 2, "row": 2, "tj": 4, "dj": 5, "time": 6}, ...],
//    "final_sequence": [1, 3, 4],
//    "delayed_jobs": [2],
//    "late_positions": [2],
//    "fewest_late": 1}
//
// Every step of the trace in order: a processing step for each job placed,
// a delay step for each job dropped (with the completion time of the job that
// finished late, and that job as "late_job" and "late_row": it need not be
// the job dropped). "row" is the job's row in the table, counted from 1.
// "late_positions" are the places in the initial sequence, from 1, of the
// job that finished late at each drop; "fewest_late" is the fewest late jobs
// any order can have, by a dynamic program that does not use Hodgson's
// algorithm (hodgson/steps/fewest_late.h), so it is worked out, in O(n^2),
// after the steps are written. With `explain`, "explanation" follows: the
// lines of the argument that no order has fewer late jobs
// (hodgson/steps/optimality.h), in logical order; empty for a table without
// rows. All numbers are JSON numbers, written exactly, completion times
// beyond 64 bits included.

#include "hodgson/jobs.h"
#include "hodgson/texts.h"
#include "output_block.h"

#include <span>

namespace hodgson::cli {

void write_json_trace(std::span<const Job> table_jobs, Language language, OutputBlock& out, bool explain = false);

}  // namespace hodgson::cli
