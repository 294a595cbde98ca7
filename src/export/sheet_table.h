// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The job table as printed sheets show it (the worksheet, the answer key,
// the practice record): its legend, then ruled blocks of j, tj and dj whose
// columns run from the start of reading, side by side as the page's width
// holds them and on as many pages as they need.

#include "hodgson/jobs.h"
#include "sheet_writer.h"

#include <cstddef>
#include <span>

namespace hodgson::detail {

inline constexpr double table_row_height = 16;
// Blocks side by side on one page at most.
inline constexpr std::size_t table_most_blocks = 3;
inline constexpr Rgb grid_colour{0.45, 0.45, 0.45};

// Draws the table from the writer's cursor down, and moves the cursor below it.
void job_table(SheetWriter& writer, std::span<const Job> jobs);

}  // namespace hodgson::detail
