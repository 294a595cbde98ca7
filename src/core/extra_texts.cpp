// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/extra_texts.h"

#include <array>

namespace hodgson {
namespace {

// Holds interface texts in English and Persian and hands them out by key. The rows form one
// constant array whose positions equal the numeric values of their keys, so a lookup is a plain
// index with no search. A compile-time check keeps rows and keys in step, and both lookup
// functions rely on it. The texts come back as views of string literals with placeholders such as
// {file} still in them, so the caller has to fill those in. Nothing here changes at run time, so
// calls need no order and no locking.
struct Entry {
    // Not read by the lookups, which go by position; it is there for the compile-time order check.
    // The check compares this field alone, so a row with the right key and another row's texts
    // would still compile.
    ExtraKey key;
    // The same in both languages, and returned by key_name. Nothing compares it with the key, so
    // renaming an enumerator means changing this string by hand as well. A comma left out after it
    // would join it to the English text, since adjacent literals are concatenated; the Persian
    // text would then move into the English field and the Persian field would be left empty, and
    // the order check would not notice.
    std::string_view name;
    // Placeholders are names in braces and must be spelled alike in both languages, because one
    // set of values has to serve either text. The word form is fixed in the text, so a singular
    // needs a key of its own: announce_one_job is "1 job" beside "{count} jobs" in announce_jobs.
    // Either result can then fill {jobs} in "{jobs}, none late", giving "1 job, none late" or "3
    // jobs, none late". The text is not pure ASCII either: the ellipsis in "Open Job Table…" takes
    // three bytes in UTF-8, so its 15 characters are 17 bytes.
    std::string_view english;
    // Uses the same placeholder names as the English text but may put them in another order:
    // exercise_late_not_found has {late} before {draws} in English and after it in Persian, so
    // values must be matched by name and not by position. Punctuation around a placeholder counts
    // too: practice_wrong and practice_revealed put a full stop after theirs, while the texts
    // ending in {reason} leave it to the reason, and the reason texts carry their own. A row that
    // omits this field compiles and yields an empty text.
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
    {ExtraKey::chart_save_failed, "chart_save_failed", "The chart could not be saved to {file}: {reason}",
     "نمودار در {file} ذخیره نشد: {reason}"},
    // Saving anything.
    {ExtraKey::result_not_saved, "result_not_saved", "The result could not be saved to {file}: {reason}",
     "نتیجه در {file} ذخیره نشد: {reason}"},
    {ExtraKey::reason_folder_missing, "reason_folder_missing", "the folder does not exist.",
     "این پوشه وجود ندارد."},
    {ExtraKey::reason_permission_denied, "reason_permission_denied", "you may not write in that folder.",
     "اجازه نوشتن در این پوشه را ندارید."},
    {ExtraKey::reason_read_only, "reason_read_only", "the disk is read-only.",
     "دیسک فقط\u200cخواندنی است."},
    {ExtraKey::reason_disk_full, "reason_disk_full", "the disk is full.",
     "دیسک پر است."},
    {ExtraKey::reason_is_folder, "reason_is_folder", "a folder has that name.",
     "پوشه\u200cای با این نام وجود دارد."},
    {ExtraKey::reason_name_too_long, "reason_name_too_long", "the name is too long.",
     "نام بیش از حد طولانی است."},
    {ExtraKey::reason_no_memory, "reason_no_memory", "there is not enough memory.",
     "حافظه کافی نیست."},
    {ExtraKey::reason_font_unusable, "reason_font_unusable", "the font file Vazir.ttf cannot be used.",
     "فایل قلم Vazir.ttf قابل استفاده نیست."},
    {ExtraKey::reason_pdf_failed, "reason_pdf_failed", "the PDF could not be made.",
     "فایل PDF ساخته نشد."},
    {ExtraKey::reason_convert_failed, "reason_convert_failed", "the text could not be prepared for display.",
     "متن برای نمایش آماده نشد."},
    {ExtraKey::reason_other, "reason_other", "the file could not be written ({detail}).",
     "فایل نوشته نشد ({detail})."},
    {ExtraKey::save_text_title, "save_text_title", "Save Result as Text", "ذخیره نتیجه به\u200cصورت متن"},
    {ExtraKey::save_pdf_title, "save_pdf_title", "Save Result as PDF", "ذخیره نتیجه به\u200cصورت PDF"},
    {ExtraKey::save_chart_title, "save_chart_title", "Save Chart", "ذخیره نمودار"},
    // The chart's due-date marks.
    {ExtraKey::chart_due_mark, "chart_due_mark", "Due date {due}: job {jobs}", "موعد تحویل {due}: کار {jobs}"},
    // Help.
    {ExtraKey::help_title, "help_title", "Help", "راهنما"},
    {ExtraKey::help_show, "help_show", "Help…", "راهنما…"},
    {ExtraKey::help_command, "help_command", "Command", "فرمان"},
    {ExtraKey::help_keys, "help_keys", "Keys", "کلیدها"},
    {ExtraKey::help_trace_passes, "help_trace_passes",
     "After Calculate, the results area explains Hodgson's algorithm step by step. The first line lists the "
     "jobs in order of their due dates (EDD). Then each pass places the jobs one after another with the "
     "cumulative completion time; at the first job that finishes after its due date, the longest job placed so "
     "far in that pass is removed, and the next pass starts again from the first job.",
     "پس از «محاسبه»، ناحیه نتایج الگوریتم هاجسون را گام به گام شرح می\u200cدهد. سطر نخست کارها را به ترتیب "
     "موعد تحویل (EDD) فهرست می\u200cکند. سپس در هر دور کارها یکی پس از دیگری با زمان تجمعی تکمیل قرار "
     "می\u200cگیرند؛ در نخستین کاری که پس از موعد تحویلش تمام شود، طولانی\u200cترین کاری که تا آن\u200cجا در "
     "همان دور قرار گرفته حذف می\u200cشود و دور بعد دوباره از نخستین کار آغاز می\u200cشود."},
    {ExtraKey::help_trace_result, "help_trace_result",
     "When no job is late any more, the last two lines give the final sequence, in which every job is on "
     "time, and the removed jobs, which are late whatever their order; no order of the jobs has fewer late "
     "jobs. The results area can be edited, and what it shows is what is saved.",
     "وقتی دیگر هیچ کاری دیر نشود، دو سطر آخر ترتیب نهایی را می\u200cدهند که در آن همه کارها به\u200cموقع "
     "تمام می\u200cشوند، و کارهای حذف\u200cشده را که به هر ترتیبی با تأخیر انجام می\u200cشوند؛ هیچ ترتیبی از "
     "کارها تأخیر کمتری ندارد. ناحیه نتایج ویرایش\u200cپذیر است و آنچه نشان می\u200cدهد همان است که ذخیره "
     "می\u200cشود."},
    {ExtraKey::undo, "undo", "Undo", "واگرد"},
    {ExtraKey::next_field, "next_field", "Next field; in a row's last field the next row, adding one at the end",
     "خانه بعدی؛ در خانه آخر یک سطر، سطر بعدی، و در پایان جدول سطری تازه"},
    {ExtraKey::next_control, "next_control", "Next, previous control", "کنترل بعدی، قبلی"},
    {ExtraKey::close_window, "close_window", "Close this window", "بستن این پنجره"},
    {ExtraKey::chart_jpeg_files, "chart_jpeg_files", "JPEG Images", "تصویرهای JPEG"},
    // Why no order has fewer late jobs.
    {ExtraKey::optimality_title, "optimality_title", "Why no order has fewer late jobs",
     "چرا هیچ ترتیبی کارهای با تأخیر کمتری ندارد"},
    {ExtraKey::optimality_reason, "optimality_reason",
     "After each drop, the jobs kept among the first k in due-date order, k being where the late job stands, "
     "are a largest set of those k jobs that can all be on time, and of such sets one with the least total "
     "processing time (the exchange argument).",
     "پس از هر حذف، کارهایی که از k کار نخست ترتیب موعد تحویل می\u200cمانند (k جایگاه کار با تأخیر است)، "
     "بزرگ\u200cترین مجموعه\u200cای از آن k کار هستند که همه با هم می\u200cتوانند به\u200cموقع باشند، و در میان "
     "چنین مجموعه\u200cهایی کمترین مجموع زمان پردازش را دارند (برهان جابه\u200cجایی)."},
    {ExtraKey::optimality_drop, "optimality_drop",
     "Drop {drop}: the jobs at positions 1 to {prefix} in due-date order are {jobs}; job {late} (position "
     "{prefix}) finished late and job {dropped} (position {dropped_position}) was dropped, so no order has "
     "fewer than {drop} of them late.",
     "حذف شماره {drop}: کارهای جایگاه\u200cهای 1 تا {prefix} ترتیب موعد تحویل {jobs} هستند؛ کار {late} (جایگاه "
     "{prefix}) دیر تمام شد و کار {dropped} (جایگاه {dropped_position}) حذف شد، پس در هیچ ترتیبی کمتر از "
     "{drop} کار از آن\u200cها با تأخیر نیست."},
    {ExtraKey::optimality_conclusion, "optimality_conclusion",
     "So in every order the number of late jobs is at least {late}, and in this schedule it is exactly "
     "{late}: no order has fewer late jobs.",
     "پس در هر ترتیبی دست\u200cکم {late} کار با تأخیر است و در این زمان\u200cبندی تنها {late} کار: "
     "هیچ ترتیبی کارهای با تأخیر کمتری ندارد."},
    {ExtraKey::optimality_none_late, "optimality_none_late",
     "No job is late in this schedule, so no order has fewer late jobs.",
     "در این زمان\u200cبندی هیچ کاری با تأخیر نیست، پس هیچ ترتیبی کارهای با تأخیر کمتری ندارد."},
    {ExtraKey::optimality_check_agrees, "optimality_check_agrees",
     "Check without Hodgson's algorithm: a dynamic program over the jobs in due-date order gives {fewest} "
     "as the fewest late jobs possible, the same number.",
     "وارسی بدون الگوریتم هاجسون: یک برنامه\u200cریزی پویا روی کارها به ترتیب موعد تحویل، کمترین تعداد "
     "ممکن کارهای با تأخیر را {fewest} به دست می\u200cدهد؛ همان عدد."},
    {ExtraKey::optimality_check_disagrees, "optimality_check_disagrees",
     "Check without Hodgson's algorithm: a dynamic program over the jobs in due-date order gives {fewest} "
     "as the fewest late jobs possible, but this schedule has {late}. The two disagree, so this schedule "
     "is not claimed to have the fewest late jobs.",
     "وارسی بدون الگوریتم هاجسون: یک برنامه\u200cریزی پویا روی کارها به ترتیب موعد تحویل، کمترین تعداد "
     "ممکن کارهای با تأخیر را {fewest} به دست می\u200cدهد، اما این زمان\u200cبندی {late} کار با تأخیر دارد. "
     "این دو با هم نمی\u200cخوانند، پس ادعا نمی\u200cشود که این زمان\u200cبندی کمترین تعداد کارهای با تأخیر را دارد."},
    {ExtraKey::reason_too_many_pages, "reason_too_many_pages",
     "it would have more than {pages} pages; save the result as text instead.",
     "بیش از {pages} صفحه می\u200cشود؛ نتیجه را به\u200cصورت متن ذخیره کنید."},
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
     "The exercise sheets could not be saved to {file}: {reason}",
     "برگه\u200cهای تمرین در {file} ذخیره نشدند: {reason}"},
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
    // The Step by Step window.
    {ExtraKey::steps_title, "steps_title", "Step by Step",
     "گام به گام"},
    {ExtraKey::steps_show, "steps_show", "Show Step by Step",
     "نمایش گام به گام"},
    {ExtraKey::steps_empty_note, "steps_empty_note", "Nothing to show yet: press Calculate in the main window.",
     "هنوز چیزی برای نمایش نیست: در پنجره اصلی «محاسبه» را بزنید."},
    {ExtraKey::steps_checking, "steps_checking",
     "Checking without Hodgson's algorithm: a dynamic program is counting the fewest late jobs possible…",
     "وارسی بدون الگوریتم هاجسون: یک برنامه\u200cریزی پویا کمترین تعداد ممکن کارهای با تأخیر را می\u200cشمارد…"},
    {ExtraKey::steps_before_passes, "steps_before_passes", "Before the first pass",
     "پیش از دور نخست"},
    {ExtraKey::steps_pass, "steps_pass", "Pass {pass} of {passes}",
     "دور {pass} از {passes}"},
    {ExtraKey::steps_step, "steps_step", "Step {step} of {steps}",
     "گام {step} از {steps}"},
    {ExtraKey::steps_counts, "steps_counts", "Placed: {placed} · Dropped so far: {dropped}",
     "جای\u200cگرفته: {placed} · حذف\u200cشده تا اینجا: {dropped}"},
    {ExtraKey::steps_card, "steps_card", "Row {row}: job {j}, tj={tj}, dj={dj}",
     "ردیف {row}: کار {j}، tj={tj}، dj={dj}"},
    {ExtraKey::steps_late, "steps_late", "late: Cj={completion} > dj={due}",
     "با تأخیر: Cj={completion} > dj={due}"},
    {ExtraKey::steps_goes, "steps_goes", "longest: goes",
     "طولانی\u200cترین: حذف می\u200cشود"},
    {ExtraKey::steps_more, "steps_more", "{count} more",
     "{count} کار دیگر"},
    {ExtraKey::steps_late_jobs, "steps_late_jobs", "Late jobs ({count}):",
     "کارهای با تأخیر ({count}):"},
    {ExtraKey::steps_to_start, "steps_to_start", "To Start",
     "به ابتدا"},
    {ExtraKey::steps_back, "steps_back", "Back",
     "گام قبل"},
    {ExtraKey::steps_play, "steps_play", "Play",
     "پخش"},
    {ExtraKey::steps_pause, "steps_pause", "Pause",
     "مکث"},
    {ExtraKey::steps_forward, "steps_forward", "Forward",
     "گام بعد"},
    {ExtraKey::steps_to_end, "steps_to_end", "To End",
     "به انتها"},
    {ExtraKey::steps_previous_drop, "steps_previous_drop", "Previous Drop",
     "حذف قبلی"},
    {ExtraKey::steps_next_drop, "steps_next_drop", "Next Drop",
     "حذف بعدی"},
    {ExtraKey::steps_faster, "steps_faster", "Faster",
     "تندتر"},
    {ExtraKey::steps_slower, "steps_slower", "Slower",
     "کندتر"},
    {ExtraKey::steps_speed, "steps_speed", "Speed",
     "سرعت"},
    {ExtraKey::steps_speed_value, "steps_speed_value", "{speed}×",
     "{speed} برابر"},
    {ExtraKey::steps_timeline, "steps_timeline", "Timeline",
     "خط زمان گام\u200cها"},
    {ExtraKey::steps_picture_name, "steps_picture_name", "The current step",
     "گام کنونی"},
    {ExtraKey::steps_control_hint, "steps_control_hint", "{command} ({keys})",
     "{command} (کلید: {keys})"},
    {ExtraKey::steps_save_pdf, "steps_save_pdf", "Save Steps as PDF…",
     "ذخیره گام\u200cها به\u200cصورت PDF…"},
    {ExtraKey::steps_save_picture, "steps_save_picture", "Save Step as Picture…",
     "ذخیره این گام به\u200cصورت تصویر…"},
    {ExtraKey::steps_save_pdf_title, "steps_save_pdf_title", "Save Steps as PDF",
     "ذخیره گام\u200cها به\u200cصورت PDF"},
    {ExtraKey::steps_save_picture_title, "steps_save_picture_title", "Save Step as Picture",
     "ذخیره این گام به\u200cصورت تصویر"},
    {ExtraKey::steps_pdf_saved, "steps_pdf_saved", "Steps saved.",
     "گام\u200cها ذخیره شد."},
    {ExtraKey::steps_picture_saved, "steps_picture_saved", "Picture saved.",
     "تصویر ذخیره شد."},
    {ExtraKey::steps_save_failed, "steps_save_failed", "The steps could not be saved to {file}: {reason}",
     "گام\u200cها در {file} ذخیره نشد: {reason}"},
    {ExtraKey::steps_too_many_pages, "steps_too_many_pages",
     "The steps cannot be saved as a PDF: it would have {steps} pages, one for each step, and such a PDF holds at "
     "most {pages}. Save the steps of a smaller table.",
     "گام\u200cها را نمی\u200cتوان به\u200cصورت PDF ذخیره کرد: برای هر گام یک صفحه، یعنی {steps} صفحه می\u200cشد و فایل PDF گام\u200cها "
     "دست\u200cبالا {pages} صفحه دارد. گام\u200cهای جدولی کوچک\u200cتر را ذخیره کنید."},
    {ExtraKey::trace_too_long, "trace_too_long",
     "The trace of this table would have {lines} lines, more than the {limit} that this window shows. The "
     "schedule is in the chart and the Step by Step window. To have the whole trace, save the table (Ctrl+S) "
     "and run: hodgson-trace{language} --save-text trace.txt TABLE.csv",
     "ردیابی این جدول {lines} سطر می\u200cشود، بیش از {limit} سطری که این پنجره نشان می\u200cدهد. زمان\u200cبندی در "
     "نمودار و پنجره گام به گام هست. برای داشتن ردیابی کامل، جدول را ذخیره کنید (Ctrl+S) و این را اجرا کنید: "
     "hodgson-trace{language} --save-text trace.txt TABLE.csv"},
    // The window's exercise commands beyond the dialog's fields.
    {ExtraKey::exercise_made, "exercise_made",
     "The table of exercise {code} is in the window. The code makes the same table again.",
     "جدول تمرین {code} در پنجره است. این کد همان جدول را دوباره می\u200cسازد."},
    {ExtraKey::exercise_code_hint, "exercise_code_hint",
     "A code from a sheet, typed or pasted here, makes its table again.",
     "کدی از یک برگه که اینجا نوشته یا چسبانده شود، همان جدول را دوباره می\u200cسازد."},
    {ExtraKey::exercise_save_sheets_title, "exercise_save_sheets_title", "Save Exercise Sheets",
     "ذخیره برگه\u200cهای تمرین"},
    {ExtraKey::exercise_sheets_files, "exercise_sheets_files", "Worksheet: {worksheet}\nAnswer key: {key}",
     "برگه تمرین: {worksheet}\nپاسخ\u200cنامه: {key}"},
    {ExtraKey::check_table_refused, "check_table_refused",
     "No answer can be checked while row {row} of the job table has a fault: {warning}",
     "تا وقتی سطر {row} جدول کارها ایراد دارد، هیچ پاسخی بررسی نمی\u200cشود: {warning}"},
    {ExtraKey::page_rows, "page_rows", "In a field: the same field a screen of rows up or down",
     "در یک خانه: همان خانه، یک صفحه سطر بالاتر یا پایین\u200cتر"},
    // A save that failed in a way no save expects, and a check that did.
    {ExtraKey::reason_unexpected, "reason_unexpected", "the save failed unexpectedly.",
     "ذخیره به\u200cطور غیرمنتظره\u200cای انجام نشد."},
    {ExtraKey::check_failed, "check_failed", "The answer could not be checked: the check failed unexpectedly.",
     "پاسخ بررسی نشد: بررسی به\u200cطور غیرمنتظره\u200cای انجام نشد."},
    // The end of a list of jobs that the window cuts short.
    {ExtraKey::more_jobs, "more_jobs", "… and {count} more",
     "… و {count} کار دیگر"},
    // What a screen reader is told besides what the window shows.
    {ExtraKey::announce_jobs, "announce_jobs", "{count} jobs",
     "{count} کار"},
    {ExtraKey::announce_one_job, "announce_one_job", "1 job",
     "1 کار"},
    {ExtraKey::announce_none_late, "announce_none_late", "{jobs}, none late",
     "{jobs}، هیچ کاری با تأخیر نیست"},
    {ExtraKey::announce_one_late, "announce_one_late", "{jobs}, 1 late: job {job}",
     "{jobs}، 1 کار با تأخیر: کار {job}"},
    {ExtraKey::announce_late, "announce_late", "{jobs}, {late} late: jobs {list}",
     "{jobs}، {late} کار با تأخیر: کارهای {list}"},
    {ExtraKey::announce_more, "announce_more", "{list} and {count} more",
     "{list} و {count} کار دیگر"},
    {ExtraKey::announce_english, "announce_english", "Language: English",
     "زبان: انگلیسی"},
    {ExtraKey::announce_persian, "announce_persian", "Language: Persian",
     "زبان: فارسی"},
    {ExtraKey::field_at_fault, "field_at_fault", "Invalid entry",
     "ورودی نادرست"},
    // Practice: the questions.
    {ExtraKey::practice_question_order, "practice_question_order", "Put the jobs in due-date order",
     "کارها را به ترتیب موعد تحویل بنویسید"},
    {ExtraKey::practice_question_finish, "practice_question_finish", "Job {job} starts at {start}. When does it finish?",
     "کار {job} در زمان {start} شروع می\u200cشود. چه زمانی تمام می\u200cشود؟"},
    {ExtraKey::practice_question_on_time, "practice_question_on_time", "Is job {job} on time?",
     "آیا کار {job} به\u200cموقع است؟"},
    {ExtraKey::practice_question_goes, "practice_question_goes", "Job {job} finishes late. Which job goes?",
     "کار {job} با تأخیر تمام می\u200cشود. کدام کار حذف می\u200cشود؟"},
    {ExtraKey::practice_question_final, "practice_question_final", "Which jobs are on time, in order?",
     "کدام کارها به\u200cموقع\u200cاند، به ترتیب اجرا؟"},
    {ExtraKey::practice_question_late, "practice_question_late", "Which jobs are late?",
     "کدام کارها با تأخیرند؟"},
    // The answers.
    {ExtraKey::practice_answer_on_time, "practice_answer_on_time", "on time", "به\u200cموقع"},
    {ExtraKey::practice_answer_late, "practice_answer_late", "late", "با تأخیر"},
    {ExtraKey::practice_answer_none, "practice_answer_none", "none", "هیچ\u200cکدام"},
    // Hints for an answer that cannot be read.
    {ExtraKey::practice_hint_expected_jobs, "practice_hint_expected_jobs", "Expected job numbers separated by spaces or commas",
     "شماره کارها را بنویسید، جدا با فاصله یا ویرگول"},
    {ExtraKey::practice_hint_expected_number, "practice_hint_expected_number", "Expected a number",
     "یک عدد بنویسید"},
    {ExtraKey::practice_hint_expected_on_time_late, "practice_hint_expected_on_time_late", "Expected o (on time) or l (late)",
     "«به\u200cموقع» یا «با تأخیر» بنویسید (o یا l هم پذیرفته است)"},
    {ExtraKey::practice_hint_unknown_job, "practice_hint_unknown_job", "Expected job numbers of the table: it has no job {job}",
     "شماره کارهای همین جدول را بنویسید: جدول کاری با شماره {job} ندارد"},
    {ExtraKey::practice_hint_repeated_job, "practice_hint_repeated_job", "Expected each job once: job {job} is named twice",
     "هر کار را یک بار بنویسید: کار {job} دو بار آمده است"},
    {ExtraKey::practice_hint_expected_one_job, "practice_hint_expected_one_job", "Expected one job number",
     "یک شماره کار بنویسید"},
    // Hints for a wrong answer.
    {ExtraKey::practice_hint_order_missing_jobs, "practice_hint_order_missing_jobs",
     "The order holds every job of the table, each once",
     "ترتیب همه کارهای جدول را دارد، هر کدام یک بار"},
    {ExtraKey::practice_hint_order_due_dates, "practice_hint_order_due_dates",
     "Due dates first: job {first} (due {first_due}) comes after job {second} (due {second_due})",
     "اول موعد تحویل: کار {first} (موعد {first_due}) بعد از کار {second} (موعد {second_due}) می\u200cآید"},
    {ExtraKey::practice_hint_order_ties, "practice_hint_order_ties",
     "Equal due dates keep the table's order, as the algorithm does: job {first} (row {first_row}) comes before "
     "job {second} (row {second_row})",
     "موعدهای برابر، مانند الگوریتم، ترتیب جدول را نگه می\u200cدارند: کار {first} (سطر {first_row}) پیش از کار "
     "{second} (سطر {second_row}) می\u200cآید"},
    {ExtraKey::practice_hint_finish_rule, "practice_hint_finish_rule", "A job finishes at its start plus its processing time",
     "هر کار در زمان شروعش به\u200cعلاوه زمان پردازشش تمام می\u200cشود"},
    {ExtraKey::practice_hint_on_time_rule, "practice_hint_on_time_rule",
     "A job is on time when it finishes no later than its due date",
     "کار وقتی به\u200cموقع است که دیرتر از موعد تحویلش تمام نشود"},
    {ExtraKey::practice_hint_goes_rule, "practice_hint_goes_rule",
     "The job that goes is the longest job placed so far in this pass, the first of equals, which need not be "
     "the late job",
     "کاری که حذف می\u200cشود طولانی\u200cترین کاری است که تا اینجا در این دور قرار گرفته، نخستین کارهای "
     "هم\u200cاندازه، و لازم نیست همان کار با تأخیر باشد"},
    {ExtraKey::practice_hint_final_rule, "practice_hint_final_rule",
     "The jobs on time are those the last pass placed, in due-date order",
     "کارهای به\u200cموقع همان کارهایی\u200cاند که دور آخر قرار داده است، به ترتیب موعد تحویل"},
    {ExtraKey::practice_hint_late_rule, "practice_hint_late_rule", "The late jobs are exactly the jobs that went, in any order",
     "کارهای با تأخیر دقیقاً همان کارهای حذف\u200cشده\u200cاند، به هر ترتیبی"},
    {ExtraKey::practice_hint_order_rule, "practice_hint_order_rule",
     "Due dates first, the earliest first; equal due dates keep the table's order",
     "اول موعد تحویل، زودترین پیش از همه؛ موعدهای برابر ترتیب جدول را نگه می\u200cدارند"},
    // Tables practice does not take.
    {ExtraKey::practice_refused_no_jobs, "practice_refused_no_jobs", "The table has no jobs to practise with.",
     "جدول کاری برای تمرین ندارد."},
    {ExtraKey::practice_refused_too_many_jobs, "practice_refused_too_many_jobs",
     "Practice takes at most {max} jobs; this table has {jobs}.",
     "تمرین حداکثر {max} کار را می\u200cپذیرد؛ این جدول {jobs} کار دارد."},
    {ExtraKey::practice_refused_repeated_job, "practice_refused_repeated_job",
     "This table cannot be practised: job number {job} appears more than once, and practice needs every job "
     "number to be unique.",
     "با این جدول نمی\u200cتوان تمرین کرد: شماره کار {job} بیش از یک بار آمده است و برای تمرین، شماره هر کار "
     "باید یکتا باشد."},
    // The companion's key and grades.
    {ExtraKey::practice_key_answer, "practice_key_answer", "Answer: {answer}", "پاسخ: {answer}"},
    {ExtraKey::practice_grade_score, "practice_grade_score", "Score: {score} of {total} right at the first try",
     "امتیاز: {score} از {total} پاسخ درست در نخستین تلاش"},
    {ExtraKey::practice_grade_given, "practice_grade_given", "Your answer: {given}", "پاسخ شما: {given}"},
    {ExtraKey::practice_grade_not_given, "practice_grade_not_given", "No answer given", "پاسخی داده نشده"},
    {ExtraKey::practice_grade_right_answer, "practice_grade_right_answer", "Right answer: {answer}", "پاسخ درست: {answer}"},
    {ExtraKey::practice_grade_hint, "practice_grade_hint", "Hint: {hint}", "راهنمایی: {hint}"},
    {ExtraKey::practice_grade_question, "practice_grade_question", "Question {index}: {question}",
     "پرسش {index}: {question}"},
    // The Practice window.
    {ExtraKey::practice_title, "practice_title", "Practice",
     "تمرین گام به گام"},
    {ExtraKey::practice_pass, "practice_pass", "Pass {pass}",
     "دور {pass}"},
    {ExtraKey::practice_picture_name, "practice_picture_name", "The calculation so far",
     "محاسبه تا اینجا"},
    {ExtraKey::practice_question_name, "practice_question_name", "Question",
     "پرسش"},
    {ExtraKey::practice_answer_field, "practice_answer_field", "Your answer:",
     "پاسخ شما:"},
    {ExtraKey::practice_answer_button, "practice_answer_button", "Answer",
     "پاسخ دادن"},
    {ExtraKey::practice_progress, "practice_progress", "{done} of {total} questions done",
     "{done} از {total} پرسش انجام شده"},
    {ExtraKey::practice_right, "practice_right", "Right.",
     "درست است."},
    {ExtraKey::practice_wrong, "practice_wrong", "Not right. {hint}.",
     "درست نیست. {hint}."},
    {ExtraKey::practice_unreadable, "practice_unreadable", "Not read as an answer; no try counted. {hint}.",
     "این پاسخ خوانده نشد و تلاشی شمرده نشد. {hint}."},
    {ExtraKey::practice_revealed, "practice_revealed", "Not right again. The answer is {answer}.",
     "باز هم درست نیست. پاسخ درست: {answer}."},
    {ExtraKey::practice_score, "practice_score", "Done: {right} of {total} answers right at the first try.",
     "پایان: {right} پاسخ از {total} پاسخ در بار نخست درست بود."},
    {ExtraKey::practice_mistakes, "practice_mistakes",
     "Mistakes: order {order}, completion time {completion}, on time / late {on_time}, job that goes {goes}, "
     "final answer {final}.",
     "اشتباه\u200cها: ترتیب {order}، زمان تکمیل {completion}، به\u200cموقع / با تأخیر {on_time}، "
     "کاری که حذف می\u200cشود {goes}، پاسخ پایانی {final}."},
    {ExtraKey::practice_time, "practice_time", "Time taken: {minutes} min {seconds} s.",
     "زمان صرف\u200cشده: {minutes} دقیقه و {seconds} ثانیه."},
    {ExtraKey::practice_again, "practice_again", "Again",
     "دوباره"},
    {ExtraKey::practice_new_exercise, "practice_new_exercise", "New Exercise",
     "تمرین جدید"},
    {ExtraKey::practice_new_exercise_made, "practice_new_exercise_made",
     "A new exercise, {code}, is in the main window.",
     "تمرین جدید {code} در پنجره اصلی است."},
    {ExtraKey::practice_student_name, "practice_student_name", "Student's name:",
     "نام دانشجو:"},
    {ExtraKey::practice_save_record, "practice_save_record", "Save Practice Record…",
     "ذخیره کارنامه تمرین…"},
    {ExtraKey::practice_save_record_title, "practice_save_record_title", "Save Practice Record",
     "ذخیره کارنامه تمرین"},
    {ExtraKey::practice_record_saved, "practice_record_saved", "Practice record saved.",
     "کارنامه تمرین ذخیره شد."},
    {ExtraKey::practice_record_not_saved, "practice_record_not_saved",
     "The practice record could not be saved to {file}: {reason}",
     "کارنامه تمرین در {file} ذخیره نشد: {reason}"},
    {ExtraKey::practice_keys, "practice_keys",
     "Keys: {answer} answers the question, {escape} or {close} closes the window, {keys} names the keys, "
     "{next} moves to the buttons and the name field.",
     "کلیدها: {answer} به پرسش پاسخ می\u200cدهد، {escape} یا {close} پنجره را می\u200cبندد، {keys} کلیدها را نام "
     "می\u200cبرد و {next} به دکمه\u200cها و خانه نام می\u200cرود."},
}};

// Being constexpr, it runs in the compiler and costs nothing when the program starts. It proves
// that row i holds the key with value i, for i from 0 to table.size() - 1, which also rules out
// duplicate and skipped keys within that range. It says nothing about the names or texts in the
// rows.
constexpr bool table_is_in_key_order() {
    // Goes up to the array's size, which is extra_key_count and not the number of rows written
    // out. Rows left out at the end are therefore visited too, as value-initialized entries.
    for (std::size_t i = 0; i < table.size(); ++i) {
        // If the first two rows changed places, row 0 would hold the key with value 1 and the
        // check would fail at once. A row missing from the middle moves the rows after it up by
        // one, so the first of them fails. A row missing at the end leaves an entry whose key has
        // value 0 at a position above 0, which fails as well.
        if (static_cast<std::size_t>(table[i].key) != i) return false;
    }
    // Reached once each position has matched its key. A table with more rows than extra_key_count
    // does not get this far, because the array's initializer would already be refused.
    return true;
}
// Stops the build instead of letting a misplaced row show the wrong message at run time. When
// adding a text, put the enumerator and its row at the same position in their lists and keep
// extra_key_count equal to the number of rows.
static_assert(table_is_in_key_order(), "rows must follow the ExtraKey order");

}  // namespace

// Picks the row by the key's value, then the column by language; it uses no state of the
// ExtraTexts object. The view refers to a string literal, so it stays valid for the whole run and
// may be kept without copying. Placeholders come back unfilled: row_due_date in English is "Row
// {row}, due date (dj)" until the caller puts a number in.
std::string_view ExtraTexts::operator()(Language language, ExtraKey key) const {
    // The index is not checked, so the key must be one of the table's own; a value cast from a
    // number at or above extra_key_count would read past the array. The reference avoids copying
    // the row and stays valid, since the table has static storage.
    const Entry& entry = table[static_cast<std::size_t>(key)];
    // English is the fallback: a language other than Persian gets the English text. A third
    // language would need a field in Entry, a text in each row and a case here, and without the
    // case it would show English with no error.
    return language == Language::persian ? entry.persian : entry.english;
}

// Gives the key's language-independent name rather than a text to show: ExtraKey::undo gives
// "undo", whichever language is in use. It has the same precondition as the text lookup, a key
// inside the table, and its view also lasts for the whole run.
std::string_view key_name(ExtraKey key) { return table[static_cast<std::size_t>(key)].name; }

}  // namespace hodgson
