// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The chart's colours and sizes, shared by every renderer so that the window,
// its saved files and the command-line SVG look alike. The chart is drawn on
// white, like the results area, so one set of colours serves the dark window
// and paper. Late bars differ from on-time bars in colour (vermillion against
// the accent blue, a pair that stays apart for the common colour-vision
// deficiencies) and also carry a diagonal hatch, so that the difference does
// not rest on colour alone.

#include <cstdint>
#include <string>

namespace hodgson::chart {

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend constexpr bool operator==(const Colour&, const Colour&) = default;
};

// "#1F6AA5"
std::string hex(Colour colour);

namespace style {
inline constexpr Colour background{0xFF, 0xFF, 0xFF};
inline constexpr Colour text{0x1E, 0x1E, 0x1E};
inline constexpr Colour on_time{0x1F, 0x6A, 0xA5};
inline constexpr Colour late{0xD5, 0x5E, 0x00};
inline constexpr Colour late_hatch{0x8F, 0x3F, 0x00};
inline constexpr Colour bar_label{0xFF, 0xFF, 0xFF};
inline constexpr Colour due_mark{0x1E, 0x1E, 0x1E};
inline constexpr Colour axis{0x55, 0x55, 0x55};
inline constexpr Colour grid{0xE2, 0xE2, 0xE2};

// Font sizes in pixels: bar and tick labels, other texts.
inline constexpr double label_pixel_size = 11;
inline constexpr double caption_pixel_size = 13;

// The hatch of late bars: lines rising to the right at 45 degrees, this far
// apart (measured along the axis) and this wide.
inline constexpr double hatch_spacing = 6;
inline constexpr double hatch_width = 1;

// A due-date mark: a small triangle pointing down at the lane's bars, and a
// thin line across them.
inline constexpr double due_marker_half_width = 3.5;
inline constexpr double due_marker_height = 6;
inline constexpr double due_line_width = 1;
inline constexpr double bar_outline_gap = 1;

// Where the text's baseline goes to centre a line of digits: the digits'
// height as a share of the font size (DejaVu Sans and Liberation Sans are
// both close to 0.73).
inline constexpr double digit_height = 0.73;

// The baseline that centres a line of text of the given size in a row.
constexpr double baseline_in(double row_top, double row_height, double pixel_size) {
    return row_top + (row_height + pixel_size * digit_height) / 2;
}
}  // namespace style

}  // namespace hodgson::chart
