// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/texts.h"

#include "compiled_template.h"

#include <array>
#include <vector>

namespace hodgson {
namespace {

// Holds the program's messages in English and Persian and fills their named placeholders with
// values. A compile-time table has one row for each message key, in key order, so a lookup is a
// plain array index. Texts returns the template for a language and key, and substitute replaces
// names such as {seq} with the given texts. The number and sequence formatters produce strings
// that can serve as those values.
struct Entry {
    MessageKey key;
    std::string_view name;
    std::string_view english;
    std::string_view persian;
};

// Persian texts use the Persian letters (U+06CC, U+06A9, U+06AF, U+067E,
// U+0686), not their Arabic look-alikes; the zero-width non-joiners are written
// as escapes so that they cannot be lost when the file is edited.
constexpr std::array<Entry, message_key_count> catalogue{{
    {MessageKey::title, "title", "Hodgson's Algorithm", "الگوریتم هاجسون"},
    {MessageKey::add_row, "add_row", "Add Row", "سطر جدید"},
    {MessageKey::calculate, "calculate", "Calculate", "محاسبه"},
    {MessageKey::clear_all, "clear_all", "Clear All", "حذف کامل"},
    {MessageKey::save_text, "save_text", "Save Result: Text", "ذخیره نتیجه: متن"},
    {MessageKey::save_pdf, "save_pdf", "Save Result: PDF", "ذخیره نتیجه: PDF"},
    {MessageKey::remove, "remove", "Remove", "حذف"},
    {MessageKey::job_number, "job_number", "Job #", "کار #"},
    {MessageKey::processing_time, "processing_time", "Processing Time (tj)", "زمان پردازش (tj)"},
    {MessageKey::due_date, "due_date", "Due Date (dj)", "موعد تحویل (dj)"},
    {MessageKey::action, "action", "Action", "عملیات"},
    {MessageKey::warning_empty, "warning_empty", "Please enter all values correctly.",
     "لطفاً همه مقادیر را به درستی وارد نمایید."},
    {MessageKey::warning_invalid, "warning_invalid", "Please enter valid numeric values.",
     "لطفاً مقادیر عددی معتبر وارد کنید."},
    {MessageKey::no_data, "no_data", "No data entered.", "هیچ داده\u200cای وارد نشده است."},
    {MessageKey::initial_sequence, "initial_sequence", "Initial Sequence (EDD): {seq}",
     "ترتیب اولیه (EDD): {seq}"},
    {MessageKey::processing, "processing",
     "Processing: Job {j} with tj={tj} and due date {dj}, cumulative time = {time}",
     "در حال پردازش: کار {j} با tj={tj} و موعد تحویل {dj}، زمان تجمعی = {time}"},
    {MessageKey::delay, "delay", "Delay: Job {j} with tj={tj} removed because Cj={time} > dj={dj}.",
     "تأخیر: کار {j} با tj={tj} حذف شد زیرا Cj={time} > dj={dj}."},
    {MessageKey::final_sequence, "final_sequence", "Final Sequence: {seq}",
     "مرحله نهایی: ترتیب کارها: {seq}"},
    {MessageKey::delayed_jobs, "delayed_jobs", "Delayed Jobs: {seq}", "کارهای حذف\u200cشده: {seq}"},
    {MessageKey::file_saved, "file_saved", "Results saved successfully!", "نتایج با موفقیت ذخیره شدند!"},
}};

// Compares each row's key with its index. If the key numbered 2 stood at index 1, this would
// return false and the static_assert would stop the build instead of letting entry return the
// wrong text.
constexpr bool catalogue_is_in_key_order() {
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        if (static_cast<std::size_t>(catalogue[i].key) != i) return false;
    }
    return true;
}
static_assert(catalogue_is_in_key_order(), "catalogue rows must follow the MessageKey order");

// Does no bounds check: the key must be one of the enumerators the catalogue covers.
const Entry& entry(MessageKey key) { return catalogue[static_cast<std::size_t>(key)]; }

}  // namespace

// The names returned here are the ones language_from_name accepts, so a name can be turned back
// into its language; change both together.
std::string_view language_name(Language language) {
    return language == Language::english ? "English" : "Persian";
}

// The match is exact and case-sensitive: "english" gives nothing.
std::optional<Language> language_from_name(std::string_view name) {
    if (name == "English") return Language::english;
    if (name == "Persian") return Language::persian;
    return std::nullopt;
}

std::string_view key_name(MessageKey key) { return entry(key).name; }

// The view points at a string literal, so it stays valid for the whole run and callers may keep
// it.
std::string_view Texts::operator()(Language language, MessageKey key) const {
    const Entry& e = entry(key);
    return language == Language::persian ? e.persian : e.english;
}

namespace fixed_text {

std::string_view warning_title(Language language) {
    return language == Language::english ? "Warning" : "هشدار";
}

std::string_view info_title(Language language) {
    return language == Language::english ? "Info" : "اطلاعات";
}

// The sign changes sides with the language: position 3 gives "#3" in English and "3#" in Persian.
std::string row_label(Language language, std::int64_t position) {
    const std::string number = format_number(position);
    return language == Language::english ? "#" + number : number + "#";
}

}  // namespace fixed_text

// Splits the placeholders into two parallel lists, because the compiled template takes the names
// first and the texts at render time, matched by index. The template is compiled anew on each
// call, which is why TraceFormat keeps its own for lines written many times.
std::string substitute(std::string_view text_template, std::span<const Placeholder> values) {
    std::vector<std::string_view> names;
    std::vector<std::string_view> texts;
    names.reserve(values.size());
    texts.reserve(values.size());
    for (const Placeholder& value : values) {
        names.push_back(value.name);
        texts.push_back(value.value);
    }
    std::string out;
    detail::CompiledTemplate(text_template, names).render(out, texts);
    return out;
}

// The span refers to the caller's initializer list, whose array lives until the call's full
// expression ends, long enough for the forwarded call to build its string.
std::string substitute(std::string_view text_template, std::initializer_list<Placeholder> values) {
    return substitute(text_template, std::span<const Placeholder>(values.begin(), values.size()));
}

std::string format_number(std::int64_t value) {
    std::array<char, 41> buffer{};
    // Copies the digits into a string of its own, since the buffer ends with this call.
    return std::string(detail::write_decimal(value, buffer));
}

// The separator goes before each number but the first, so 3, 1, 2 gives "[3, 1, 2]" and an empty
// span gives "[]".
std::string format_sequence(std::span<const std::int64_t> numbers) {
    std::string out = "[";
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i != 0) out += ", ";
        out += format_number(numbers[i]);
    }
    out += ']';
    return out;
}

}  // namespace hodgson
