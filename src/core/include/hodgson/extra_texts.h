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
    open_table_title,
    save_table_title,
    job_table_files,
    paste_rows,
    copy_table,
    shortcut_hint,
    row_job_number,
    row_processing_time,
    row_due_date,
    remove_row_name,
    results_name,
    language_menu_name,
    table_saved,
    table_not_saved,
    file_unreadable,
    file_is_folder,
    file_too_large,
    file_not_utf8,
    file_field_count,
    paste_too_many_fields,
    paste_field_count,
    paste_too_large,
    standard_input,  // what hodgson-trace calls a table it reads from standard input
    // The schedule chart.
    chart_title,
    chart_show,
    chart_edd_lane,
    chart_hodgson_lane,
    chart_on_time,
    chart_late,
    chart_due_date,
    chart_summary,     // {jobs} {edd_late} {hodgson_late}
    chart_bar,         // {row} {j} {tj} {dj} {start} {completion} {state}
    chart_empty_note,
    chart_save,
    chart_png_files,
    chart_svg_files,
    chart_pdf_files,
    chart_saved,
    chart_save_failed,  // {file}
};

inline constexpr std::size_t extra_key_count = 41;

class ExtraTexts {
public:
    std::string_view operator()(Language language, ExtraKey key) const;
};

// The key's own name, "open_table" for ExtraKey::open_table.
std::string_view key_name(ExtraKey key);

}  // namespace hodgson
