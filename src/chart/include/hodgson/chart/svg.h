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

#include <string>
#include <string_view>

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

}  // namespace hodgson::chart
