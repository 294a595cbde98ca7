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
    // Generated exercises: the window's commands and dialog.
    {ExtraKey::exercise_new, "exercise_new", "New Exercise…", "تمرین جدید…"},
    {ExtraKey::exercise_save_sheets, "exercise_save_sheets", "Save Exercise Sheets…",
     "ذخیره برگه\u200cهای تمرین…"},
    {ExtraKey::exercise_check_answer, "exercise_check_answer", "Check an Answer…", "بررسی یک پاسخ…"},
    {ExtraKey::exercise_jobs, "exercise_jobs", "Number of jobs", "تعداد کارها"},
    {ExtraKey::exercise_min_time, "exercise_min_time", "Shortest processing time",
     "کوتاه\u200cترین زمان پردازش"},
    {ExtraKey::exercise_max_time, "exercise_max_time", "Longest processing time", "بلندترین زمان پردازش"},
    {ExtraKey::exercise_tightness, "exercise_tightness", "Tightness of the due dates (TF)",
     "فشردگی موعدهای تحویل (TF)"},
    {ExtraKey::exercise_range, "exercise_range", "Range of the due dates (RDD)", "دامنه موعدهای تحویل (RDD)"},
    {ExtraKey::exercise_late_jobs, "exercise_late_jobs", "Exactly this many late jobs",
     "دقیقاً این تعداد کار با تأخیر"},
    {ExtraKey::exercise_distinct_due_dates, "exercise_distinct_due_dates", "No two due dates alike",
     "موعدهای تحویل همه متفاوت"},
    {ExtraKey::exercise_seed, "exercise_seed", "Seed", "عدد بذر"},
    {ExtraKey::exercise_code, "exercise_code", "Exercise code", "کد تمرین"},
    {ExtraKey::exercise_bad_code, "exercise_bad_code",
     "“{code}” is not an exercise code. A code looks like J10-P1.10-T50-R50-S42.",
     "«{code}» کد تمرین نیست. کد تمرین شبیه J10-P1.10-T50-R50-S42 است."},
    {ExtraKey::exercise_late_not_found, "exercise_late_not_found",
     "No table with exactly {late} late jobs turned up in {draws} tries. Try another tightness or range of the "
     "due dates, or another number of late jobs.",
     "در {draws} بار تلاش جدولی با دقیقاً {late} کار با تأخیر پیدا نشد. فشردگی یا دامنه دیگری برای موعدهای "
     "تحویل، یا تعداد دیگری از کارهای با تأخیر را امتحان کنید."},
    {ExtraKey::exercise_due_dates_cannot_differ, "exercise_due_dates_cannot_differ",
     "The due dates cannot all differ: their range holds fewer whole numbers than there are jobs. Choose a wider "
     "range of the due dates or longer processing times.",
     "موعدهای تحویل نمی\u200cتوانند همه متفاوت باشند: دامنه آن\u200cها عددهای صحیح کمتری از تعداد کارها دارد. "
     "دامنه موعدهای تحویل را بازتر یا زمان\u200cهای پردازش را بلندتر کنید."},
    {ExtraKey::exercise_out_of_range, "exercise_out_of_range", "{parameter}: from {low} to {high}, please.",
     "{parameter}: لطفاً از {low} تا {high}."},
    {ExtraKey::exercise_sheets_saved, "exercise_sheets_saved", "Exercise sheets saved.",
     "برگه\u200cهای تمرین ذخیره شدند."},
    {ExtraKey::exercise_sheets_not_saved, "exercise_sheets_not_saved",
     "The exercise sheets could not be saved to {file}.", "برگه\u200cهای تمرین در {file} ذخیره نشدند."},
    // The worksheet and the answer key.
    {ExtraKey::worksheet_title, "worksheet_title", "Hodgson's Algorithm: Exercise",
     "الگوریتم هاجسون: تمرین"},
    {ExtraKey::answer_key_title, "answer_key_title", "Hodgson's Algorithm: Answer Key",
     "الگوریتم هاجسون: پاسخ\u200cنامه"},
    {ExtraKey::sheet_code, "sheet_code", "Exercise code: {code}", "کد تمرین: {code}"},
    {ExtraKey::sheet_name, "sheet_name", "Name:", "نام:"},
    {ExtraKey::sheet_table_legend, "sheet_table_legend",
     "j: job number · tj: processing time · dj: due date",
     "j: شماره کار · tj: زمان پردازش · dj: موعد تحویل"},
    {ExtraKey::worksheet_question, "worksheet_question",
     "The jobs run one at a time on one machine, from time 0. Find an order that leaves as few jobs late as "
     "possible (Hodgson's algorithm finds one). Write the jobs that finish on time, in the order they run; the "
     "jobs you leave out are late.",
     "کارها یکی\u200cیکی و از زمان صفر روی یک ماشین اجرا می\u200cشوند. ترتیبی بیابید که کمترین تعداد ممکن از "
     "کارها با تأخیر تمام شوند (الگوریتم هاجسون چنین ترتیبی را پیدا می\u200cکند). کارهایی را که به\u200cموقع تمام "
     "می\u200cشوند به ترتیب اجرا بنویسید؛ کارهایی که نمی\u200cنویسید با تأخیرند."},
    {ExtraKey::sheet_on_time_jobs, "sheet_on_time_jobs", "On-time jobs, in order:",
     "کارهای به\u200cموقع، به ترتیب اجرا:"},
    {ExtraKey::sheet_late_jobs, "sheet_late_jobs", "Late jobs:", "کارهای با تأخیر:"},
    {ExtraKey::sheet_late_count, "sheet_late_count", "Number of late jobs:", "تعداد کارهای با تأخیر:"},
    {ExtraKey::answer_key_trace, "answer_key_trace", "Hodgson's algorithm step by step",
     "الگوریتم هاجسون گام به گام"},
    {ExtraKey::answer_key_result, "answer_key_result", "Answer", "پاسخ"},
    {ExtraKey::answer_key_fewest, "answer_key_fewest",
     "Late jobs: {late} of {jobs}; no order leaves fewer late.",
     "کارهای با تأخیر: {late} از {jobs}؛ هیچ ترتیبی کارهای با تأخیر کمتری ندارد."},
    {ExtraKey::answer_key_optimality, "answer_key_optimality", "Why no order leaves fewer jobs late",
     "چرا هیچ ترتیبی کارهای با تأخیر کمتری ندارد"},
    // Checking an answer.
    {ExtraKey::check_answer_field, "check_answer_field",
     "Your answer: the on-time jobs in the order they run, such as 1, 3, 4",
     "پاسخ شما: کارهای به\u200cموقع به ترتیب اجرا، مثلاً ۱، ۳، ۴"},
    {ExtraKey::check_button, "check_button", "Check", "بررسی"},
    {ExtraKey::check_not_a_number, "check_not_a_number", "Invalid answer: “{piece}” is not a job number.",
     "پاسخ نامعتبر: «{piece}» شماره کار نیست."},
    {ExtraKey::check_unknown_job, "check_unknown_job", "Invalid answer: the table has no job {job}.",
     "پاسخ نامعتبر: جدول کاری با شماره {job} ندارد."},
    {ExtraKey::check_repeated_job, "check_repeated_job", "Invalid answer: job {job} is named twice.",
     "پاسخ نامعتبر: کار {job} دو بار آمده است."},
    {ExtraKey::check_table_repeats, "check_table_repeats",
     "This table cannot be checked: job number {job} appears more than once, and a check needs every job "
     "number to be unique.",
     "این جدول بررسی\u200cپذیر نیست: شماره کار {job} بیش از یک بار آمده است و برای بررسی، شماره هر کار باید "
     "یکتا باشد."},
    {ExtraKey::check_late, "check_late",
     "Not right: in your order job {job} finishes at {completion}, after its due date {due}.",
     "نادرست: در ترتیب شما کار {job} در زمان {completion} تمام می\u200cشود، بعد از موعد تحویلش یعنی {due}."},
    {ExtraKey::check_late_due_date_order, "check_late_due_date_order",
     "The same jobs in due-date order would all be on time.",
     "همین کارها به ترتیب موعد تحویل همه به\u200cموقع تمام می\u200cشدند."},
    {ExtraKey::check_not_fewest, "check_not_fewest",
     "Not the fewest: every job you named is on time, but {fewer} fewer can be late: your answer leaves {late} "
     "late, and {fewest} is the fewest possible.",
     "کمترین نیست: همه کارهایی که نوشته\u200cاید به\u200cموقع\u200cاند، اما تعداد کارهای با تأخیر "
     "می\u200cتواند {fewer} کار کمتر باشد: پاسخ شما {late} کار را با تأخیر می\u200cگذارد و کمترین "
     "تعداد ممکن {fewest} است."},
    {ExtraKey::check_could_add, "check_could_add",
     "Each of these late jobs could join your answer, with all its jobs on time in due-date order: {jobs}.",
     "هر یک از این کارهای با تأخیر می\u200cتواند به پاسخ شما اضافه شود و همه کارهای آن به ترتیب موعد تحویل "
     "به\u200cموقع بمانند: {jobs}."},
    {ExtraKey::check_could_add_none, "check_could_add_none",
     "No late job can simply join your answer: fewer late jobs need another choice of on-time jobs.",
     "هیچ کار با تأخیری را نمی\u200cتوان به\u200cسادگی به پاسخ شما اضافه کرد: برای کارهای با تأخیر کمتر باید "
     "کارهای به\u200cموقع دیگری انتخاب کنید."},
    {ExtraKey::check_optimal, "check_optimal",
     "Right: every job you named is on time, and no order leaves fewer jobs late ({late} late).",
     "درست است: همه کارهایی که نوشته\u200cاید به\u200cموقع\u200cاند و هیچ ترتیبی کارهای با تأخیر کمتری ندارد "
     "({late} کار با تأخیر)."},
    {ExtraKey::check_optimal_trace, "check_optimal_trace", "It is the answer Hodgson's algorithm gives.",
     "این همان پاسخی است که الگوریتم هاجسون می\u200cدهد."},
    {ExtraKey::check_optimal_same_jobs, "check_optimal_same_jobs",
     "Hodgson's algorithm keeps the same jobs on time, in the order {trace}.",
     "الگوریتم هاجسون همین کارها را به\u200cموقع نگه می\u200cدارد، به ترتیب {trace}."},
    {ExtraKey::check_optimal_other_jobs, "check_optimal_other_jobs",
     "It is another optimal answer; Hodgson's algorithm gives {trace}.",
     "این یک پاسخ بهینه دیگر است؛ پاسخ الگوریتم هاجسون {trace} است."},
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
