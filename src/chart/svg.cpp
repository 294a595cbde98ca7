// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/chart/svg.h"

#include "hodgson/chart/chart_texts.h"
#include "hodgson/chart/style.h"
#include "hodgson/extra_texts.h"
#include "hodgson/unicode.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <version>
#if !defined(__cpp_lib_to_chars)
#include <algorithm>
#include <cstdio>
#endif

namespace hodgson::chart {
namespace {

constexpr double digit_advance = 1303.0 / 2048.0;
constexpr double hyphen_advance = 739.0 / 2048.0;
constexpr double space_advance = 651.0 / 2048.0;
constexpr double letter_estimate = 0.62;
constexpr double bold_letter_estimate = 0.68;

// Bar labels are digits, in the font whose widths the measure knows.
constexpr std::string_view english_font = "'DejaVu Sans', sans-serif";
constexpr std::string_view persian_font = "Vazir, 'DejaVu Sans', sans-serif";

double pixel_size(TextRole role) {
    return role == TextRole::label ? style::label_pixel_size : style::caption_pixel_size;
}

// Characters that take no room of their own: Arabic vowel marks, the
// superscript alef and the joiner controls.
bool zero_width(char32_t c) {
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x200B && c <= 0x200F);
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
    const int kept = std::clamp(length, 0, static_cast<int>(buffer.size()) - 1);
    std::string_view text(buffer.data(), static_cast<std::size_t>(kept));
#endif
    if (text.find('.') != std::string_view::npos) {
        while (text.back() == '0') text.remove_suffix(1);
        if (text.back() == '.') text.remove_suffix(1);
    }
    if (text == "-0") text = "0";
    out += text;
}

void append_escaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
}

class SvgWriter {
public:
    explicit SvgWriter(std::string& out) : out_(out) {}

    SvgWriter& raw(std::string_view text) {
        out_ += text;
        return *this;
    }
    SvgWriter& number(double value) {
        append_number(out_, value);
        return *this;
    }
    SvgWriter& escaped(std::string_view text) {
        append_escaped(out_, text);
        return *this;
    }
    // ` name="value"`
    SvgWriter& attribute(std::string_view name, double value) {
        out_ += ' ';
        out_ += name;
        out_ += "=\"";
        append_number(out_, value);
        out_ += '"';
        return *this;
    }
    SvgWriter& attribute(std::string_view name, std::string_view value) {
        out_ += ' ';
        out_ += name;
        out_ += "=\"";
        append_escaped(out_, value);
        out_ += '"';
        return *this;
    }
    // Edges are rounded as written, so that bars that touch still touch
    // after rounding: a sliver between them could show as a white line.
    SvgWriter& rect(const Rect& r) {
        const double left = rounded(r.x);
        const double top = rounded(r.y);
        return attribute("x", left)
            .attribute("y", top)
            .attribute("width", rounded(r.right()) - left)
            .attribute("height", rounded(r.bottom()) - top);
    }

    void text(const TextItem& item, std::string_view css_class, Colour colour) {
        raw("<text").attribute("class", css_class).attribute("x", item.x).attribute("y", item.baseline);
        std::string_view anchor = "start";
        if (item.align == Align::centre) {
            anchor = "middle";
        } else if ((item.align == Align::right) != item.right_to_left) {
            // A right-to-left text starts at its right edge.
            anchor = "end";
        }
        attribute("text-anchor", anchor);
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

private:
    std::string& out_;
};

std::string_view lane_id(Lane lane) { return lane == Lane::edd_order ? "edd-order" : "hodgson-schedule"; }

void write_due_mark(SvgWriter& svg, double x, double top, double strip_top, double strip_bottom) {
    svg.raw("<path class=\"due-mark\" d=\"M")
        .number(x - style::due_marker_half_width).raw(",").number(top)
        .raw("H").number(x + style::due_marker_half_width)
        .raw("L").number(x).raw(",").number(strip_top)
        .raw("ZM").number(x).raw(",").number(strip_top)
        .raw("V").number(strip_bottom).raw("\"/>\n");
}

void write_legend(SvgWriter& svg, const ChartLayout& layout) {
    svg.raw("<g class=\"legend\">\n");
    for (const LegendEntry& entry : layout.legend) {
        switch (entry.swatch) {
            case Swatch::on_time:
                svg.raw("<rect class=\"swatch on-time\"").rect(entry.box).attribute("fill", hex(style::on_time)).raw("/>\n");
                break;
            case Swatch::late:
                svg.raw("<rect class=\"swatch late\"").rect(entry.box).attribute("fill", hex(style::late)).raw("/>\n");
                svg.raw("<rect class=\"hatch\"").rect(entry.box).attribute("fill", "url(#late-hatch)").raw("/>\n");
                break;
            case Swatch::due_date:
                svg.raw("<g class=\"swatch due-date\">");
                write_due_mark(svg, entry.box.centre_x(), entry.box.y, entry.box.y + style::due_marker_height,
                               entry.box.bottom());
                svg.raw("</g>\n");
                break;
        }
        svg.text(entry.text, "legend-text", style::text);
    }
    svg.raw("</g>\n");
}

void write_lane(SvgWriter& svg, const LaneLayout& lane, const Schedule& schedule, Language language) {
    svg.raw("<g class=\"lane\"").attribute("id", lane_id(lane.lane)).raw(">\n");
    svg.text(lane.name, "lane-name", style::text);
    // Bars share their edges; smoothed edges would let the background show
    // through between neighbours as light seams.
    svg.raw("<g class=\"bars\" shape-rendering=\"crispEdges\">\n");
    const auto& jobs = schedule.lane(lane.lane);
    for (const Bar& bar : lane.bars) {
        svg.raw("<rect class=\"bar ").raw(bar.late ? "late" : "on-time").raw("\"")
            .attribute("data-row", static_cast<double>(jobs[bar.position].row + 1))
            .rect(bar.rect)
            .attribute("fill", hex(bar.late ? style::late : style::on_time))
            .raw("><title>")
            .escaped(bar_description(schedule, lane.lane, bar.position, language))
            .raw("</title></rect>\n");
    }
    svg.raw("</g>\n");
    for (const Rect& run : lane.late_runs) {
        svg.raw("<rect class=\"hatch\"").rect(run).attribute("fill", "url(#late-hatch)").raw("/>\n");
    }
    svg.raw("<g class=\"due-marks\"").attribute("fill", hex(style::due_mark)).attribute("stroke", hex(style::due_mark))
        .attribute("stroke-width", style::due_line_width).raw(">\n");
    for (const DueMark& mark : lane.due_marks) {
        if (lane.due_lines) {
            write_due_mark(svg, mark.x, lane.marker_top, lane.strip.y, lane.strip.bottom());
        } else {
            svg.raw("<path class=\"due-mark\" d=\"M").number(mark.x).raw(",").number(lane.marker_top)
                .raw("V").number(lane.strip.y).raw("\"/>\n");
        }
    }
    svg.raw("</g>\n");
    for (const DueMark& mark : lane.due_marks) {
        if (mark.label) svg.text(*mark.label, "due-label", style::due_mark);
    }
    for (const Bar& bar : lane.bars) {
        if (!bar.label) continue;
        svg.raw("<rect class=\"label-box\"").rect(bar.label_box)
            .attribute("fill", hex(bar.late ? style::late : style::on_time)).raw("/>\n");
        svg.text(*bar.label, "bar-label", style::bar_label);
    }
    svg.raw("</g>\n");
}

void write_axis(SvgWriter& svg, const Axis& axis) {
    svg.raw("<g class=\"grid\"").attribute("stroke", hex(style::grid)).attribute("stroke-width", 1).raw(">\n");
    for (const Tick& tick : axis.ticks) {
        svg.raw("<line").attribute("x1", tick.x).attribute("y1", axis.grid_top).attribute("x2", tick.x)
            .attribute("y2", axis.y).raw("/>\n");
    }
    svg.raw("</g>\n");
}

void write_ticks(SvgWriter& svg, const Axis& axis) {
    svg.raw("<g class=\"axis\">\n<g").attribute("stroke", hex(style::axis)).attribute("stroke-width", 1).raw(">\n");
    svg.raw("<line").attribute("x1", axis.left).attribute("y1", axis.y).attribute("x2", axis.right)
        .attribute("y2", axis.y).raw("/>\n");
    for (const Tick& tick : axis.ticks) {
        svg.raw("<line").attribute("x1", tick.x).attribute("y1", axis.y).attribute("x2", tick.x)
            .attribute("y2", axis.y + axis.tick_length).raw("/>\n");
    }
    svg.raw("</g>\n");
    for (const Tick& tick : axis.ticks) svg.text(tick.label, "tick-label", style::text);
    svg.raw("</g>\n");
}

}  // namespace

double SvgTextMeasure::width(std::string_view utf8, TextRole role) const {
    double ems = 0;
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

std::string write_svg(const ChartLayout& layout, const Schedule& schedule) {
    std::string out;
    out.reserve(1024 + schedule.job_count() * 400);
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
    svg.raw("<defs><pattern id=\"late-hatch\" patternUnits=\"userSpaceOnUse\"")
        .attribute("width", style::hatch_spacing)
        .attribute("height", style::hatch_spacing)
        .raw("><path d=\"M0,").number(style::hatch_spacing).raw("L").number(style::hatch_spacing).raw(",0M-1,1L1,-1M")
        .number(style::hatch_spacing - 1).raw(",").number(style::hatch_spacing + 1).raw("L")
        .number(style::hatch_spacing + 1).raw(",").number(style::hatch_spacing - 1).raw("\"")
        .attribute("stroke", hex(style::late_hatch))
        .attribute("stroke-width", style::hatch_width)
        .raw("/></pattern></defs>\n");
    svg.raw("<rect class=\"background\" x=\"0\" y=\"0\"").attribute("width", layout.width)
        .attribute("height", layout.height).attribute("fill", hex(style::background)).raw("/>\n");

    if (layout.note) {
        svg.text(*layout.note, "note", style::text);
    } else {
        write_legend(svg, layout);
        write_axis(svg, layout.axis);
        for (const LaneLayout& lane : layout.lanes) write_lane(svg, lane, schedule, language);
        write_ticks(svg, layout.axis);
        svg.text(layout.summary, "summary", style::text);
    }
    svg.raw("</svg>\n");
    return out;
}

std::string chart_svg(const Schedule& schedule, Language language, double width, double height) {
    const SvgTextMeasure measure;
    return write_svg(lay_out_chart(schedule, language, width, height, measure), schedule);
}

}  // namespace hodgson::chart
