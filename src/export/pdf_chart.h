// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The schedule chart on a PDF page: the chart library's layout drawn with the
// writer's rectangles, lines and text, as the window and the SVG file draw
// the same layout.

#include "hodgson/chart/schedule.h"
#include "sheet_writer.h"

namespace hodgson::detail {

// Draws the chart across the margins, `height` points high, from the
// writer's cursor down, and moves the cursor below it.
void draw_chart(SheetWriter& writer, const chart::Schedule& schedule, double height);

}  // namespace hodgson::detail
