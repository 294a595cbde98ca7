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
    {ExtraKey::open_table, "open_table", "Open Job Table…",
     "باز کردن جدول کارها…"},
    {ExtraKey::save_table, "save_table", "Save Job Table…",
     "ذخیره جدول کارها…"},
    {ExtraKey::open_table_title, "open_table_title", "Open Job Table",
     "باز کردن جدول کارها"},
    {ExtraKey::save_table_title, "save_table_title", "Save Job Table",
     "ذخیره جدول کارها"},
    {ExtraKey::job_table_files, "job_table_files", "Job Tables",
     "جدول\u200cهای کار"},
    {ExtraKey::paste_rows, "paste_rows", "Paste Rows",
     "چسباندن سطرها"},
    {ExtraKey::copy_table, "copy_table", "Copy Table",
     "کپی جدول"},
    {ExtraKey::shortcut_hint, "shortcut_hint", "Shortcut: {keys}",
     "کلید میان\u200cبر: {keys}"},
    {ExtraKey::row_job_number, "row_job_number", "Row {row}, job number (j)",
     "سطر {row}، شماره کار (j)"},
    {ExtraKey::row_processing_time, "row_processing_time", "Row {row}, processing time (tj)",
     "سطر {row}، زمان پردازش (tj)"},
    {ExtraKey::row_due_date, "row_due_date", "Row {row}, due date (dj)",
     "سطر {row}، موعد تحویل (dj)"},
    {ExtraKey::remove_row_name, "remove_row_name", "Remove row {row}",
     "حذف سطر {row}"},
    {ExtraKey::results_name, "results_name", "Results",
     "نتایج"},
    {ExtraKey::language_menu_name, "language_menu_name", "Language",
     "زبان"},
    {ExtraKey::table_saved, "table_saved", "Job table saved successfully!",
     "جدول کارها با موفقیت ذخیره شد!"},
    {ExtraKey::table_not_saved, "table_not_saved", "The job table could not be saved to {file}: {reason}",
     "جدول کارها در {file} ذخیره نشد: {reason}"},
    {ExtraKey::file_unreadable, "file_unreadable", "{file} could not be read: {reason}",
     "فایل {file} خوانده نشد: {reason}"},
    {ExtraKey::file_is_folder, "file_is_folder", "{file} is a folder, not a job table.",
     "{file} یک پوشه است، نه جدول کارها."},
    {ExtraKey::file_too_large, "file_too_large", "{file} is too large for a job table: at most {rows} rows and {size} MiB.",
     "فایل {file} برای جدول کارها بیش از حد بزرگ است: حداکثر {rows} سطر و {size} مگابایت."},
    {ExtraKey::file_not_utf8, "file_not_utf8", "{file}, line {line}: the text is not in UTF-8.",
     "{file}، سطر {line}: متن با کدگذاری UTF-8 نیست."},
    {ExtraKey::file_field_count, "file_field_count", "{file}, line {line}: each line of a job table has three fields (job number, processing time, due date), separated by commas, tabs or semicolons.",
     "{file}، سطر {line}: هر سطر جدول کارها سه فیلد دارد (شماره کار، زمان پردازش، موعد تحویل) که با ویرگول، تب یا نقطه\u200cویرگول از هم جدا می\u200cشوند."},
    {ExtraKey::paste_too_many_fields, "paste_too_many_fields", "Line {line} of the pasted text has more fields than the table has columns from this field on.",
     "سطر {line} از متن چسبانده\u200cشده بیش از ستون\u200cهای جدول از این خانه به بعد فیلد دارد."},
    {ExtraKey::paste_field_count, "paste_field_count", "Line {line} of the pasted text does not have three fields (job number, processing time, due date).",
     "سطر {line} از متن چسبانده\u200cشده سه فیلد (شماره کار، زمان پردازش، موعد تحویل) ندارد."},
    {ExtraKey::paste_too_large, "paste_too_large", "The pasted text is too large for a job table: at most {rows} rows.",
     "متن چسبانده\u200cشده برای جدول کارها بیش از حد بزرگ است: حداکثر {rows} سطر."},
    {ExtraKey::standard_input, "standard_input", "standard input", "ورودی استاندارد"},
    // The schedule chart.
    {ExtraKey::chart_title, "chart_title", "Schedule Chart", "نمودار زمان\u200cبندی"},
    {ExtraKey::chart_show, "chart_show", "Show Schedule Chart", "نمایش نمودار زمان\u200cبندی"},
    {ExtraKey::chart_edd_lane, "chart_edd_lane", "EDD order", "ترتیب EDD"},
    {ExtraKey::chart_hodgson_lane, "chart_hodgson_lane", "Hodgson's schedule", "زمان\u200cبندی هاجسون"},
    {ExtraKey::chart_on_time, "chart_on_time", "On time", "به\u200cموقع"},
    {ExtraKey::chart_late, "chart_late", "Late", "با تأخیر"},
    {ExtraKey::chart_due_date, "chart_due_date", "Due date", "موعد تحویل"},
    {ExtraKey::chart_summary, "chart_summary",
     "Jobs: {jobs} · Late in EDD order: {edd_late} · Late in Hodgson's schedule: {hodgson_late} "
     "(the fewest possible)",
     "تعداد کارها: {jobs} · با تأخیر در ترتیب EDD: {edd_late} · با تأخیر در زمان\u200cبندی هاجسون: "
     "{hodgson_late} (کمترین تعداد ممکن)"},
    {ExtraKey::chart_bar, "chart_bar",
     "Row {row}: job {j}\ntj = {tj}, dj = {dj}\nstart {start}, completion {completion}\n{state}",
     "ردیف {row}: کار {j}\ntj = {tj}، dj = {dj}\nشروع {start}، پایان {completion}\n{state}"},
    {ExtraKey::chart_empty_note, "chart_empty_note", "Nothing to draw yet: press Calculate in the main window.",
     "هنوز چیزی برای رسم نیست: در پنجره اصلی «محاسبه» را بزنید."},
    {ExtraKey::chart_save, "chart_save", "Save Chart…", "ذخیره نمودار…"},
    {ExtraKey::chart_png_files, "chart_png_files", "PNG Images", "تصویرهای PNG"},
    {ExtraKey::chart_svg_files, "chart_svg_files", "SVG Images", "تصویرهای SVG"},
    {ExtraKey::chart_pdf_files, "chart_pdf_files", "PDF Documents", "سندهای PDF"},
    {ExtraKey::chart_saved, "chart_saved", "Chart saved.", "نمودار ذخیره شد."},
    {ExtraKey::chart_save_failed, "chart_save_failed", "The chart could not be saved to {file}.",
     "نمودار در {file} ذخیره نشد."},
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
