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
