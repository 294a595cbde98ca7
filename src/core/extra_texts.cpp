// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/extra_texts.h"

#include <array>

namespace hodgson {
namespace {

struct Entry {
    ExtraKey key;
    std::string_view name;
    std::string_view english;
    std::string_view persian;
};

// The same rules as the catalogue: Persian letters (U+06CC, U+06A9, U+06AF,
// U+067E, U+0686), not their Arabic look-alikes, and zero-width non-joiners
// written as escapes.
constexpr std::array<Entry, extra_key_count> table{{
    // Job table files and the keyboard.
    {ExtraKey::open_table, "open_table", "Open Job Table…", "باز کردن جدول کارها…"},
    {ExtraKey::save_table, "save_table", "Save Job Table…", "ذخیره جدول کارها…"},
    // The schedule chart.
    {ExtraKey::chart_title, "chart_title", "Schedule Chart", "نمودار زمان\u200cبندی"},
}};

constexpr bool table_is_in_key_order() {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (static_cast<std::size_t>(table[i].key) != i) return false;
    }
    return true;
}
static_assert(table_is_in_key_order(), "rows must follow the ExtraKey order");

}  // namespace

std::string_view ExtraTexts::operator()(Language language, ExtraKey key) const {
    const Entry& entry = table[static_cast<std::size_t>(key)];
    return language == Language::persian ? entry.persian : entry.english;
}

std::string_view key_name(ExtraKey key) { return table[static_cast<std::size_t>(key)].name; }

}  // namespace hodgson
