// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// One line of the content laid out for the page: wrapped into rows that fit
// between the margins, each row a series of runs of one font.

#include "pdf_fonts.h"

#include <hpdf.h>

#include <string>
#include <vector>

namespace hodgson::detail {

// The page and its text, in PDF points from the bottom-left corner.
namespace page {
inline constexpr double font_size = 12;
inline constexpr double line_spacing = 14.4;
inline constexpr double first_baseline = 750;  // 42 points below the top edge
inline constexpr double lowest_baseline = 40;
inline constexpr double left_margin = 40;
inline constexpr double right_edge_of_text = 572;  // 40 points from the right edge
inline constexpr double text_width = right_edge_of_text - left_margin;
}  // namespace page

struct Run {
    HPDF_Font font = nullptr;
    std::string text;  // in the font's encoding
    double x = 0;
};

using PdfRow = std::vector<Run>;

// Where rows go: the font size, and the left and right edges they stay within.
struct TextFrame {
    double font_size = page::font_size;
    double left = page::left_margin;
    double right = page::right_edge_of_text;
};

// `chars` is the line in drawing order. A right-to-left line is wrapped from
// its right-hand end, so that its rows still read from top to bottom; rows
// start at the frame's left edge, or end at its right edge when
// `right_aligned`.
std::vector<PdfRow> lay_out_line(PdfFonts& fonts, const std::vector<char32_t>& chars, bool right_to_left,
                                 bool right_aligned, const TextFrame& frame = {});

}  // namespace hodgson::detail
