// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/chart/svg_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>
#include <version>
#if !defined(__cpp_lib_to_chars)
#include <algorithm>
#include <cstdio>
#endif

namespace hodgson::chart {
namespace {

// Bar labels are digits, in the font whose widths the measure knows.
constexpr std::string_view english_font = "'DejaVu Sans', sans-serif";
constexpr std::string_view persian_font = "Vazir, 'DejaVu Sans', sans-serif";

double pixel_size(TextRole role) {
    return role == TextRole::label ? style::label_pixel_size : style::caption_pixel_size;
}

// Coordinates are written to a hundredth of a pixel.
double rounded(double value) { return std::round(value * 100) / 100; }

// Appends the number with at most two decimals, trailing zeros dropped.
void append_number(std::string& out, double value) {
    std::array<char, 64> buffer{};
#if defined(__cpp_lib_to_chars)
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 2);
    std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
#else
    // A standard library without floating-point to_chars (the web edition's):
    // printf rounds the same way, and such a build never leaves the C
    // locale, whose decimal point is a full stop.
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.2f", value);
    // snprintf returns the length it wanted to write, which may exceed the buffer, or a negative
    // value on error. Clamping keeps the view within the characters actually stored, before the
    // terminator.
    const int kept = std::clamp(length, 0, static_cast<int>(buffer.size()) - 1);
    std::string_view text(buffer.data(), static_cast<std::size_t>(kept));
#endif
    // Zeros are dropped only behind a decimal point, which also stops the loop: 12.50 becomes 12.5
    // and 3.00 becomes 3, while the zeros of 100.00 before the point survive.
    if (text.find('.') != std::string_view::npos) {
        while (text.back() == '0') text.remove_suffix(1);
        if (text.back() == '.') text.remove_suffix(1);
    }
    // A tiny negative such as -0.001 prints as -0.00 and is trimmed to -0, so the sign is removed
    // here.
    if (text == "-0") text = "0";
    out += text;
}

// Copies the stretches between special characters whole instead of one character at a time. Single
// quotes pass through unchanged, so attribute values must be enclosed in double quotes, as
// attribute does; the font lists depend on this.
void append_escaped(std::string& out, std::string_view text) {
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string_view entity;
        switch (text[i]) {
            case '&': entity = "&amp;"; break;
            case '<': entity = "&lt;"; break;
            case '>': entity = "&gt;"; break;
            case '"': entity = "&quot;"; break;
            default: continue;
        }
        // run is the start of the text not yet copied. For "a<b" this appends "a", then the
        // entity, and moves run to 2, leaving "b" for the append after the loop.
        out.append(text, run, i - run);
        out += entity;
        run = i + 1;
    }
    out.append(text, run, text.size() - run);
}

// The first subpath is a triangle with its flat side at top and its tip at strip_top; the second
// is a line from the tip down to strip_bottom. The triangle needs a fill and the line a stroke,
// both inherited from the enclosing group.
void write_due_mark(SvgWriter& svg, double x, double top, double strip_top, double strip_bottom) {
    svg.raw("<path class=\"due-mark\" d=\"M")
        .number(x - style::due_marker_half_width).raw(",").number(top)
        .raw("H").number(x + style::due_marker_half_width)
        .raw("L").number(x).raw(",").number(strip_top)
        .raw("ZM").number(x).raw(",").number(strip_top)
        .raw("V").number(strip_bottom).raw("\"/>\n");
}

}  // namespace

// Appends markup exactly as given, so text that may contain special characters has to go through
// escaped or attribute instead.
SvgWriter& SvgWriter::raw(std::string_view text) {
    out_ += text;
    return *this;
}

SvgWriter& SvgWriter::number(double value) {
    append_number(out_, value);
    return *this;
}

SvgWriter& SvgWriter::escaped(std::string_view text) {
    append_escaped(out_, text);
    return *this;
}

SvgWriter& SvgWriter::attribute(std::string_view name, double value) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    append_number(out_, value);
    out_ += '"';
    return *this;
}

SvgWriter& SvgWriter::attribute(std::string_view name, std::string_view value) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    append_escaped(out_, value);
    out_ += '"';
    return *this;
}

// Rounds the edges and takes the size as their difference, so rectangles that share an edge still
// share it in the output. With x 1.004 and width 1.004 the right edge 2.008 becomes 2.01, exactly
// where the next rectangle starts; rounding the width by itself would end this one at 2.00 and
// leave a gap.
SvgWriter& SvgWriter::rect(const Rect& r) {
    const double left = rounded(r.x);
    const double top = rounded(r.y);
    return attribute("x", left)
        .attribute("y", top)
        .attribute("width", rounded(r.right()) - left)
        .attribute("height", rounded(r.bottom()) - top);
}

void SvgWriter::text(const TextItem& item, std::string_view css_class, Colour colour) {
    raw("<text").attribute("class", css_class).attribute("x", item.x).attribute("y", item.baseline);
    std::string_view anchor = "start";
    // SVG anchors follow the reading direction, while align names a physical side. Right-aligned
    // left-to-right text and left-aligned right-to-left text therefore take "end", and the
    // opposite pairs keep "start".
    if (item.align == Align::centre) {
        anchor = "middle";
    } else if ((item.align == Align::right) != item.right_to_left) {
        // A right-to-left text starts at its right edge.
        anchor = "end";
    }
    attribute("text-anchor", anchor);
    // The anchor above was chosen for this direction, so the two must change together.
    if (item.right_to_left) attribute("direction", "rtl").attribute("unicode-bidi", "embed");
    if (item.role == TextRole::label) {
        attribute("font-family", english_font);
    } else {
        attribute("font-family", item.right_to_left ? persian_font : english_font);
    }
    attribute("font-size", pixel_size(item.role));
    if (item.role == TextRole::heading) attribute("font-weight", "bold");
    attribute("fill", hex(colour)).raw(">").escaped(item.text).raw("</text>\n");
}

// The tile holds one diagonal from its bottom left to its top right corner, plus short strokes
// across the other two corners. Those fill in the parts of the neighbouring stripes that reach
// into the tile, so the lines join without notches.
void SvgWriter::hatch_pattern() {
    raw("<defs><pattern").attribute("id", hatch_id_).raw(" patternUnits=\"userSpaceOnUse\"")
        .attribute("width", style::hatch_spacing)
        .attribute("height", style::hatch_spacing)
        .raw("><path d=\"M0,").number(style::hatch_spacing).raw("L").number(style::hatch_spacing).raw(",0M-1,1L1,-1M")
        .number(style::hatch_spacing - 1).raw(",").number(style::hatch_spacing + 1).raw("L")
        .number(style::hatch_spacing + 1).raw(",").number(style::hatch_spacing - 1).raw("\"")
        .attribute("stroke", hex(style::late_hatch))
        .attribute("stroke-width", style::hatch_width)
        .raw("/></pattern></defs>\n");
}

// Writes the bars from `from` up to but not including `to`, stopping early at the end of the list.
// The notes are asked by the bar's own position, not by its index in the list.
void write_bars(SvgWriter& svg, const LaneLayout& lane, const BarNotes& notes, std::size_t from, std::size_t to) {
    for (std::size_t index = from; index < to && index < lane.bars.size(); ++index) {
        const Bar& bar = lane.bars[index];
        svg.raw("<rect class=\"bar ").raw(bar.late ? "late" : "on-time").raw("\"");
        // Either callback may be unset, as in write_strip, so each is tested before it is called.
        if (notes.row) svg.attribute("data-row", static_cast<double>(notes.row(bar.position)));
        svg.rect(bar.rect).attribute("fill", hex(bar.late ? style::late : style::on_time));
        const std::string description = notes.description ? notes.description(bar.position) : std::string();
        if (description.empty()) {
            svg.raw("/>\n");
        } else {
            // The title child is what viewers show as a tooltip; without a description the element
            // is closed at once.
            svg.raw("><title>").escaped(description).raw("</title></rect>\n");
        }
    }
}

void write_due_marks(SvgWriter& svg, const LaneLayout& lane, std::size_t from, std::size_t to) {
    for (std::size_t index = from; index < to && index < lane.due_marks.size(); ++index) {
        const DueMark& mark = lane.due_marks[index];
        // With due_lines set, the mark is a triangle and a line through the whole strip. Otherwise
        // it is only a short stroke from marker_top to the top of the strip.
        if (lane.due_lines) {
            write_due_mark(svg, mark.x, lane.marker_top, lane.strip.y, lane.strip.bottom());
        } else {
            svg.raw("<path class=\"due-mark\" d=\"M").number(mark.x).raw(",").number(lane.marker_top)
                .raw("V").number(lane.strip.y).raw("\"/>\n");
        }
    }
}

// Later elements cover earlier ones: bars, then hatching, due marks, due labels and finally bar
// labels. The bars and due-marks groups are written even when left empty, so that parts can be
// inserted into them later without disturbing this order.
void write_lane(SvgWriter& svg, const LaneLayout& lane, std::string_view id, const BarNotes& notes,
                LaneGroups groups) {
    const bool whole = groups == LaneGroups::filled;
    svg.raw("<g class=\"lane\"");
    if (!id.empty()) svg.attribute("id", id);
    svg.raw(">\n");
    if (!lane.name.text.empty()) svg.text(lane.name, "lane-name", style::text);
    const std::string hatch = "url(#" + svg.hatch_id() + ")";
    // Bars share their edges; smoothed edges would let the background show
    // through between neighbours as light seams.
    svg.raw("<g class=\"bars\" shape-rendering=\"crispEdges\">\n");
    if (whole) write_bars(svg, lane, notes, 0, lane.bars.size());
    svg.raw("</g>\n");
    // Kept outside the bars group, so bars added to that group later still lie under the hatching.
    for (const Rect& run : lane.late_runs) {
        svg.raw("<rect class=\"hatch\"").rect(run).attribute("fill", hatch).raw("/>\n");
    }
    // Set once on the group and inherited by each mark, which keeps the marks short, including
    // those delivered in parts.
    svg.raw("<g class=\"due-marks\"").attribute("fill", hex(style::due_mark)).attribute("stroke", hex(style::due_mark))
        .attribute("stroke-width", style::due_line_width).raw(">\n");
    if (whole) write_due_marks(svg, lane, 0, lane.due_marks.size());
    svg.raw("</g>\n");
    for (const DueMark& mark : lane.due_marks) {
        if (mark.label) svg.text(*mark.label, "due-label", style::due_mark);
    }
    for (const Bar& bar : lane.bars) {
        if (!bar.label) continue;
        // A box in the bar's own colour goes under the label, so hatching and due lines do not run
        // through the digits.
        svg.raw("<rect class=\"label-box\"").rect(bar.label_box)
            .attribute("fill", hex(bar.late ? style::late : style::on_time)).raw("/>\n");
        svg.text(*bar.label, "bar-label", style::bar_label);
    }
    svg.raw("</g>\n");
}

void write_grid(SvgWriter& svg, const Axis& axis) {
    svg.raw("<g class=\"grid\"").attribute("stroke", hex(style::grid)).attribute("stroke-width", 1).raw(">\n");
    for (const Tick& tick : axis.ticks) {
        svg.raw("<line").attribute("x1", tick.x).attribute("y1", axis.grid_top).attribute("x2", tick.x)
            .attribute("y2", axis.y).raw("/>\n");
    }
    svg.raw("</g>\n");
}

// Draws the axis line and a tick downwards from it at each position, as y grows downwards in SVG.
void write_ticks(SvgWriter& svg, const Axis& axis) {
    svg.raw("<g class=\"axis\">\n<g").attribute("stroke", hex(style::axis)).attribute("stroke-width", 1).raw(">\n");
    svg.raw("<line").attribute("x1", axis.left).attribute("y1", axis.y).attribute("x2", axis.right)
        .attribute("y2", axis.y).raw("/>\n");
    for (const Tick& tick : axis.ticks) {
        svg.raw("<line").attribute("x1", tick.x).attribute("y1", axis.y).attribute("x2", tick.x)
            .attribute("y2", axis.y + axis.tick_length).raw("/>\n");
    }
    svg.raw("</g>\n");
    // Written after the stroked group is closed, otherwise the labels would inherit its stroke and
    // be outlined.
    for (const Tick& tick : axis.ticks) svg.text(tick.label, "tick-label", style::text);
    svg.raw("</g>\n");
}

// Writes only a fragment; late runs refer to the hatch by id, so the document that receives it
// must also contain the pattern from hatch_pattern.
void write_strip(SvgWriter& svg, const StripLayout& strip) {
    // Neighbouring bars of one colour without labels drawn as one: they look
    // the same (bars have no outline), and a pass of a thousand jobs, each
    // a pixel wide, is then a few elements for the viewer instead of a
    // thousand.
    LaneLayout lane = strip.lane;
    std::vector<Bar> bars;
    bars.reserve(lane.bars.size());
    for (const Bar& bar : lane.bars) {
        if (!bars.empty()) {
            Bar& last = bars.back();
            // Edges are compared as they will be written: 10.001 and 10.004 both print as 10 and
            // count as touching. Vertical position and height must match exactly.
            const bool touching = rounded(last.rect.right()) == rounded(bar.rect.x) && last.rect.y == bar.rect.y &&
                                  last.rect.height == bar.rect.height;
            if (touching && last.late == bar.late && !last.label && !bar.label) {
                // The width is taken from the newcomer's right edge, not added up, so rounding
                // errors do not build up over a long run.
                last.rect.width = bar.rect.right() - last.rect.x;
                continue;
            }
        }
        bars.push_back(bar);
    }
    lane.bars = std::move(bars);
    write_grid(svg, strip.axis);
    // A merged bar keeps only the position of its first job, so no notes are passed that would
    // describe it as a single job. The lane gets no id either.
    write_lane(svg, lane, {}, {});
    write_ticks(svg, strip.axis);
}

}  // namespace hodgson::chart
