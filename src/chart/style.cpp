// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/chart/style.h"

namespace hodgson::chart {

// Writes each channel as two uppercase digits, high half first, so red 255, green 160 and blue 7
// give #FFA007.
std::string hex(Colour colour) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text = "#";
    for (const std::uint8_t part : {colour.red, colour.green, colour.blue}) {
        text += digits[part >> 4];
        text += digits[part & 0xF];
    }
    return text;
}

}  // namespace hodgson::chart
