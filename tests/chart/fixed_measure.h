// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A text measure for the layout tests with round numbers: every character
// (UTF-8 code point) of a label is 7 pixels wide, of a caption 8, of a
// heading 9.

#include "hodgson/chart/layout.h"

#include <string_view>

namespace hodgson_test {

class FixedMeasure final : public hodgson::chart::TextMeasure {
public:
    static double per_character(hodgson::chart::TextRole role) {
        switch (role) {
            case hodgson::chart::TextRole::label: return 7;
            case hodgson::chart::TextRole::caption: return 8;
            case hodgson::chart::TextRole::heading: return 9;
        }
        return 0;
    }
    double width(std::string_view utf8, hodgson::chart::TextRole role) const override {
        double characters = 0;
        for (const char c : utf8) {
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
        }
        return characters * per_character(role);
    }
};

}  // namespace hodgson_test
