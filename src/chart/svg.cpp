// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/chart/svg.h"

#include "hodgson/chart/chart_texts.h"
#include "hodgson/chart/style.h"
#include "hodgson/chart/svg_writer.h"
#include "hodgson/extra_texts.h"
#include "hodgson/unicode.h"

#include <algorithm>
#include <string>

namespace hodgson::chart {
namespace {

// Widths in ems, as fractions of the font size. SvgTextMeasure::width adds them up and scales the
// sum to pixels, and the layout is computed from the result before any markup exists. The two
// letter values are flat estimates used for every other visible character, so widths of words are
// approximate.
constexpr double digit_advance = 1303.0 / 2048.0;
constexpr double hyphen_advance = 739.0 / 2048.0;
constexpr double space_advance = 651.0 / 2048.0;
constexpr double letter_estimate = 0.62;
constexpr double bold_letter_estimate = 0.68;

double pixel_size(TextRole role) {
    return role == TextRole::label ? style::label_pixel_size : style::caption_pixel_size;
}

// Characters that take no room of their own: Arabic vowel marks, the
// superscript alef and the joiner controls.
bool zero_width(char32_t c) {
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x200B && c <= 0x200F);
}

// These ids are written on the lane groups by write_document and used again in the selectors of
// ChartInParts::part, so both must come from here to match.
std::string_view lane_id(Lane lane) { return lane == Lane::edd_order ? "edd-order" : "hodgson-schedule"; }

void write_legend(SvgWriter& svg, const ChartLayout& layout) {
    const std::string hatch = "url(#" + svg.hatch_id() + ")";
    svg.raw("<g class=\"legend\">\n");
    for (const LegendEntry& entry : layout.legend) {
        switch (entry.swatch) {
            case Swatch::on_time:
                svg.raw("<rect class=\"swatch on-time\"").rect(entry.box).attribute("fill", hex(style::on_time)).raw("/>\n");
                break;
            case Swatch::late:
                svg.raw("<rect class=\"swatch late\"").rect(entry.box).attribute("fill", hex(style::late)).raw("/>\n");
                // Drawn over the same box after the solid colour, since later SVG elements paint
                // on top.
                svg.raw("<rect class=\"hatch\"").rect(entry.box).attribute("fill", hatch).raw("/>\n");
                break;
            case Swatch::due_date:
                svg.raw("<g class=\"swatch due-date\">");
                svg.raw("<path class=\"due-mark\" d=\"M")
                    .number(entry.box.centre_x() - style::due_marker_half_width).raw(",").number(entry.box.y)
                    .raw("H").number(entry.box.centre_x() + style::due_marker_half_width)
                    .raw("L").number(entry.box.centre_x()).raw(",").number(entry.box.y + style::due_marker_height)
                    .raw("ZM").number(entry.box.centre_x()).raw(",").number(entry.box.y + style::due_marker_height)
                    .raw("V").number(entry.box.bottom()).raw("\"/>\n");
                svg.raw("</g>\n");
                break;
        }
        svg.text(entry.text, "legend-text", style::text);
    }
    svg.raw("</g>\n");
}

}  // namespace

// Sums the advances by character class and multiplies by the role's pixel size. For example,
// "10-2" is three digits and a hyphen, about 1.91 + 0.36 = 2.27 ems. Empty text measures 0.
double SvgTextMeasure::width(std::string_view utf8, TextRole role) const {
    double ems = 0;
    // The loop has no step of its own: it relies on next_code_point to move i past the bytes it
    // read.
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = next_code_point(utf8, i);
        if (c >= U'0' && c <= U'9') {
            ems += digit_advance;
        } else if (c == U'-') {
            ems += hyphen_advance;
        } else if (c == U' ') {
            ems += space_advance;
        } else if (!zero_width(c)) {
            ems += role == TextRole::heading ? bold_letter_estimate : letter_estimate;
        }
    }
    return ems * pixel_size(role);
}

namespace {

// Both callbacks hold references into the schedule, so the notes must not outlive it. Rows are
// stored from 0 and shown from 1.
BarNotes lane_notes(const Schedule& schedule, Lane lane, Language language) {
    const auto& jobs = schedule.lane(lane);
    return {[&jobs](std::size_t position) { return jobs[position].row + 1; },
            [&schedule, lane, language](std::size_t position) {
                return bar_description(schedule, lane, position, language);
            }};
}

std::string write_document(const ChartLayout& layout, const Schedule& schedule, LaneGroups groups) {
    std::string out;
    // Only a size hint to save reallocations: 100 jobs reserve 41,024 bytes, and the string still
    // grows if more is needed. With empty groups the bars are left out, so the job count is not
    // included.
    out.reserve(1024 + (groups == LaneGroups::filled ? schedule.job_count() * 400 : 0));
    SvgWriter svg(out);
    const Language language = layout.language;
    svg.raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")
        .raw("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"")
        .attribute("width", layout.width)
        .attribute("height", layout.height)
        .raw(" viewBox=\"0 0 ").number(layout.width).raw(" ").number(layout.height).raw("\"")
        .attribute("xml:lang", language == Language::persian ? "fa" : "en")
        .raw(">\n<title>")
        .escaped(ExtraTexts{}(language, ExtraKey::chart_title))
        .raw("</title>\n");
    // The legend and the late runs fill with this pattern by its id, so it has to be present in
    // the same document.
    svg.hatch_pattern();
    svg.raw("<rect class=\"background\" x=\"0\" y=\"0\"").attribute("width", layout.width)
        .attribute("height", layout.height).attribute("fill", hex(style::background)).raw("/>\n");

    // A note replaces the whole chart: no legend, grid, lanes, axis or summary is written beside
    // it.
    if (layout.note) {
        svg.text(*layout.note, "note", style::text);
    } else {
        write_legend(svg, layout);
        // The order is the paint order: the grid goes first so that bars cover it, and the axis
        // line and ticks go over the lanes.
        write_grid(svg, layout.axis);
        for (const LaneLayout& lane : layout.lanes) {
            write_lane(svg, lane, lane_id(lane.lane), lane_notes(schedule, lane.lane, language), groups);
        }
        write_ticks(svg, layout.axis);
        svg.text(layout.summary, "summary", style::text);
    }
    svg.raw("</svg>\n");
    return out;
}

}  // namespace

std::string write_svg(const ChartLayout& layout, const Schedule& schedule) {
    return write_document(layout, schedule, LaneGroups::filled);
}

// Members are initialised in the order the class declares them, so layout_ must be declared before
// document_, whose initialiser reads it.
ChartInParts::ChartInParts(const Schedule& schedule, Language language, std::size_t children_per_part,
                           double width, double height)
    : schedule_(schedule),
      layout_(lay_out_chart(schedule, language, width, height, SvgTextMeasure{})),
      document_(write_document(layout_, schedule, LaneGroups::empty)) {
    // A size of 0 would never advance the loops below, so it is raised to 1.
    const std::size_t size = std::max<std::size_t>(children_per_part, 1);
    for (std::size_t lane = 0; lane < layout_.lanes.size(); ++lane) {
        const LaneLayout& laid_out = layout_.lanes[lane];
        for (std::size_t from = 0; from < laid_out.bars.size(); from += size) {
            // Ranges exclude their end: 250 bars at 100 per part give 0 to 100, 100 to 200 and 200
            // to 250. A lane without bars adds no bar part.
            parts_.push_back({lane, Group::bars, from, std::min(from + size, laid_out.bars.size())});
        }
        for (std::size_t from = 0; from < laid_out.due_marks.size(); from += size) {
            parts_.push_back({lane, Group::due_marks, from, std::min(from + size, laid_out.due_marks.size())});
        }
    }
}

// Builds the markup on demand from the stored range. Only bars and due marks arrive this way;
// hatching and labels are already in the document, because write_lane writes them for empty groups
// too.
ChartInParts::Part ChartInParts::part(std::size_t index) const {
    // An index past the last part throws std::out_of_range here.
    const PartPlace& place = parts_.at(index);
    const LaneLayout& lane = layout_.lanes[place.lane];
    Part part;
    // Gives, for example, "#edd-order > .bars", which names the empty group that write_lane left
    // in the document. The class names must stay the same in both places.
    part.into = "#" + std::string(lane_id(lane.lane)) + (place.group == Group::bars ? " > .bars" : " > .due-marks");
    SvgWriter svg(part.markup);
    if (place.group == Group::bars) {
        write_bars(svg, lane, lane_notes(schedule_, lane.lane, layout_.language), place.from, place.to);
    } else {
        write_due_marks(svg, lane, place.from, place.to);
    }
    return part;
}

std::string chart_svg(const Schedule& schedule, Language language, double width, double height) {
    const SvgTextMeasure measure;
    return write_svg(lay_out_chart(schedule, language, width, height, measure), schedule);
}

}  // namespace hodgson::chart
