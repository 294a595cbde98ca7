// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The pieces the chart's SVG document is written from, for any other picture
// that draws chart layouts among things of its own (the step-by-step
// picture's strip): numbers to a hundredth of a pixel, escaped texts, text
// items in the fonts the chart's SVG names, and a strip (lay_out_strip) drawn
// as the chart draws a lane. Written without any toolkit.

#include "hodgson/chart/layout.h"
#include "hodgson/chart/style.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace hodgson::chart {

class SvgWriter {
public:
    explicit SvgWriter(std::string& out) : out_(out) {}

    SvgWriter& raw(std::string_view text);
    SvgWriter& number(double value);
    SvgWriter& escaped(std::string_view text);
    // ` name="value"`
    SvgWriter& attribute(std::string_view name, double value);
    SvgWriter& attribute(std::string_view name, std::string_view value);
    // x, y, width and height. Edges are rounded as written, so that bars
    // that touch still touch after rounding: a sliver between them could
    // show as a white line.
    SvgWriter& rect(const Rect& r);
    // A <text> at the item's anchor, in the item's font and direction.
    void text(const TextItem& item, std::string_view css_class, Colour colour);

    // The id of the late bars' hatch pattern: two pictures in one page need
    // two ids.
    void set_hatch_id(std::string_view id) { hatch_id_ = id; }
    const std::string& hatch_id() const { return hatch_id_; }
    // <defs> with the hatch pattern.
    void hatch_pattern();

private:
    std::string& out_;
    std::string hatch_id_ = "late-hatch";
};

// What a lane's bar carries besides its shape: its table row, from 1, for a
// data-row attribute, and its description for a <title>; either may be left
// out (0, an empty text).
struct BarNotes {
    std::function<std::size_t(std::size_t position)> row;
    std::function<std::string(std::size_t position)> description;
};

// Whether a lane is written with its long groups, the bars and the due
// marks, filled, or with them left empty for their children to be written
// apart (write_bars, write_due_marks) and put in later, a part at a time.
enum class LaneGroups { filled, empty };

void write_lane(SvgWriter& svg, const LaneLayout& lane, std::string_view id, const BarNotes& notes,
                LaneGroups groups = LaneGroups::filled);
// The children of a lane's bars group and of its due marks group, those at
// positions from `from` up to `to` (not included), as write_lane writes them.
void write_bars(SvgWriter& svg, const LaneLayout& lane, const BarNotes& notes, std::size_t from, std::size_t to);
void write_due_marks(SvgWriter& svg, const LaneLayout& lane, std::size_t from, std::size_t to);
// The grid lines, drawn under the lanes.
void write_grid(SvgWriter& svg, const Axis& axis);
// The axis line, its ticks and their labels, drawn over the lanes.
void write_ticks(SvgWriter& svg, const Axis& axis);
// A strip as the window paints it: grid, lane, axis. Its bars carry no notes.
void write_strip(SvgWriter& svg, const StripLayout& strip);

}  // namespace hodgson::chart
