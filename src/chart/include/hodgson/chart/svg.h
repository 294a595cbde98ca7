// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The chart as an SVG document, written without any toolkit, for the
// command-line companion. It draws the same layout as the window.
//
// Bar and tick labels are set in DejaVu Sans, whose advance widths for the
// digits (1303/2048 em) and the hyphen-minus (739/2048 em) the layout uses to
// decide which labels fit; the other texts name DejaVu Sans (Vazir first for
// Persian) and are placed by their anchors, so only the legend's spacing
// rests on an estimate of their width. Persian texts stay in logical order and
// are marked right to left for the viewer to shape.

#include "hodgson/chart/layout.h"
#include "hodgson/chart/schedule.h"
#include "hodgson/texts.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hodgson::chart {

// Widths for the fonts the SVG names: exact for labels, an estimate of
// 0.62 em per character (bold 0.68 em) for other texts, which is at least the
// average width of DejaVu Sans's letters.
class SvgTextMeasure final : public TextMeasure {
public:
    double width(std::string_view utf8, TextRole role) const override;
};

inline constexpr double svg_default_width = 960;
inline constexpr double svg_default_height = 300;

// The whole document, UTF-8.
std::string write_svg(const ChartLayout& layout, const Schedule& schedule);

// Lays the schedule out with SvgTextMeasure and writes it.
std::string chart_svg(const Schedule& schedule, Language language, double width = svg_default_width,
                      double height = svg_default_height);

// The chart's document in parts, for a page that puts a chart of thousands
// of jobs in place a part at a time, each part short enough not to hold the
// page up: first the whole document but for the children of each lane's
// long groups, its bars and its due marks, which are left empty; then those
// children, at most `children_per_part` to a part, each part to be appended
// to the group its `into` names (a CSS selector within the document). Every
// part appended in its group, in order, gives write_svg's document. The
// schedule must outlive this.
class ChartInParts {
public:
    struct Part {
        std::string into;
        std::string markup;
    };

    ChartInParts(const Schedule& schedule, Language language, std::size_t children_per_part,
                 double width = svg_default_width, double height = svg_default_height);

    // With its XML declaration, as write_svg's.
    const std::string& document() const { return document_; }
    std::size_t part_count() const { return parts_.size(); }
    Part part(std::size_t index) const;

private:
    enum class Group { bars, due_marks };
    struct PartPlace {
        std::size_t lane;
        Group group;
        std::size_t from;
        std::size_t to;
    };

    const Schedule& schedule_;
    ChartLayout layout_;
    std::string document_;
    std::vector<PartPlace> parts_;
};

}  // namespace hodgson::chart
