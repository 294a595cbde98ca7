// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The second text table: the words of everything the application offers
// besides its main window's fixed commands (shortcut hints, context menus,
// the job table files, the schedule chart). Like the catalogue it holds every
// text in both languages, Persian in logical order and unshaped; templates
// name their placeholders in braces and are filled in with substitute().

#include "hodgson/texts.h"

#include <cstddef>
#include <string_view>

namespace hodgson {

enum class ExtraKey {
    // Job table files and the keyboard.
    open_table,
    save_table,
    // The schedule chart.
    chart_title,
};

inline constexpr std::size_t extra_key_count = 3;

class ExtraTexts {
public:
    std::string_view operator()(Language language, ExtraKey key) const;
};

// The key's own name, "open_table" for ExtraKey::open_table.
std::string_view key_name(ExtraKey key);

}  // namespace hodgson
