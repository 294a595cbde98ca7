// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The second text table: the words of everything the application offers
// besides its main window's fixed commands (shortcut hints, context menus,
// the job table files, the schedule chart, the argument that Hodgson's
// schedule has the fewest late jobs, generated exercises and their sheets,
// answer checks, the Step by Step window). Like the catalogue it holds every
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
    chart_save_failed,  // {file} {reason}
    // Saving anything: why a save failed, and the save dialogs' titles.
    result_not_saved,  // {file} {reason}
    reason_folder_missing,
    reason_permission_denied,
    reason_read_only,
    reason_disk_full,
    reason_is_folder,
    reason_name_too_long,
    reason_no_memory,
    reason_font_unusable,
    reason_pdf_failed,
    reason_convert_failed,
    reason_other,  // {detail}
    save_text_title,
    save_pdf_title,
    save_chart_title,
    // The chart's due-date marks.
    chart_due_mark,  // {due} {jobs}
    // Help, and the commands it lists that have no button.
    help_title,
    help_show,
    help_command,
    help_keys,
    help_trace_passes,
    help_trace_result,
    undo,
    next_field,
    next_control,
    close_window,
    chart_jpeg_files,
    // Why no order has fewer late jobs (hodgson/steps/optimality.h).
    optimality_title,
    optimality_reason,
    optimality_drop,        // {drop} {prefix} {jobs} {late} {dropped} {dropped_position}
    optimality_conclusion,  // {late}
    optimality_none_late,
    optimality_check_agrees,     // {fewest}
    optimality_check_disagrees,  // {fewest} {late}
    reason_too_many_pages,       // {pages}
    // Generated exercises: the window's commands and dialog.
    exercise_new,
    exercise_save_sheets,
    exercise_check_answer,
    exercise_jobs,
    exercise_min_time,
    exercise_max_time,
    exercise_tightness,
    exercise_range,
    exercise_late_jobs,
    exercise_distinct_due_dates,
    exercise_seed,
    exercise_code,
    exercise_bad_code,                 // {code}
    exercise_late_not_found,           // {late} {draws}
    exercise_due_dates_cannot_differ,
    exercise_out_of_range,             // {parameter} {low} {high}
    exercise_sheets_saved,
    exercise_sheets_not_saved,         // {file} {reason}
    // The worksheet and the answer key.
    worksheet_title,
    answer_key_title,
    sheet_code,                        // {code}
    sheet_name,
    sheet_table_legend,
    worksheet_question,
    sheet_on_time_jobs,
    sheet_late_jobs,
    sheet_late_count,
    answer_key_trace,
    answer_key_result,
    answer_key_fewest,                 // {late} {jobs}
    answer_key_optimality,
    // Checking an answer.
    check_answer_field,
    check_button,
    check_not_a_number,                // {piece}
    check_unknown_job,                 // {job}
    check_repeated_job,                // {job}
    check_table_repeats,               // {job}
    check_late,                        // {job} {completion} {due}
    check_late_due_date_order,
    check_not_fewest,                  // {late} {fewest} {fewer}
    check_could_add,                   // {jobs}
    check_could_add_none,
    check_optimal,                     // {late}
    check_optimal_trace,
    check_optimal_same_jobs,           // {trace}
    check_optimal_other_jobs,          // {trace}
    // The Step by Step window.
    steps_title,
    steps_show,
    steps_empty_note,
    steps_checking,
    steps_before_passes,
    steps_pass,                        // {pass} {passes}
    steps_step,                        // {step} {steps}
    steps_counts,                      // {placed} {dropped}
    steps_card,                        // {row} {j} {tj} {dj}
    steps_late,                        // {completion} {due}
    steps_goes,
    steps_more,                        // {count}
    steps_late_jobs,                   // {count}
    steps_to_start,
    steps_back,
    steps_play,
    steps_pause,
    steps_forward,
    steps_to_end,
    steps_previous_drop,
    steps_next_drop,
    steps_faster,
    steps_slower,
    steps_speed,
    steps_speed_value,                 // {speed}
    steps_timeline,
    steps_picture_name,
    steps_control_hint,                // {command} {keys}
    steps_save_pdf,
    steps_save_picture,
    steps_save_pdf_title,
    steps_save_picture_title,
    steps_pdf_saved,
    steps_picture_saved,
    steps_save_failed,                 // {file} {reason}
    steps_too_many_pages,              // {steps} {pages}
    // A trace longer than the results area takes.
    trace_too_long,  // {lines} {limit} {language}
    // The window's exercise commands beyond the dialog's fields.
    exercise_made,                     // {code}
    exercise_code_hint,
    exercise_save_sheets_title,
    exercise_sheets_files,             // {worksheet} {key}
    check_table_refused,               // {row} {warning}
    page_rows,
    // A save that failed in a way no save expects, and a check that did.
    reason_unexpected,
    check_failed,
    // The end of a list of jobs that the window cuts short.
    more_jobs,                         // {count}
    // What a screen reader is told besides what the window shows.
    announce_jobs,                     // {count}
    announce_one_job,
    announce_none_late,                // {jobs}
    announce_one_late,                 // {jobs} {job}
    announce_late,                     // {jobs} {late} {list}
    announce_more,                     // {list} {count}
    announce_english,
    announce_persian,
    field_at_fault,
    // Practice (hodgson/practice/practice.h): the questions, the answers, the
    // hints, the tables practice does not take, the companion's key and grades.
    practice_question_order,
    practice_question_finish,          // {job} {start}
    practice_question_on_time,         // {job}
    practice_question_goes,            // {job}
    practice_question_final,
    practice_question_late,
    practice_answer_on_time,
    practice_answer_late,
    practice_answer_none,
    practice_hint_expected_jobs,
    practice_hint_expected_number,
    practice_hint_expected_on_time_late,
    practice_hint_unknown_job,         // {job}
    practice_hint_repeated_job,        // {job}
    practice_hint_expected_one_job,
    practice_hint_order_missing_jobs,
    practice_hint_order_due_dates,     // {first} {first_due} {second} {second_due}
    practice_hint_order_ties,          // {first} {first_row} {second} {second_row}
    practice_hint_finish_rule,
    practice_hint_on_time_rule,
    practice_hint_goes_rule,
    practice_hint_final_rule,
    practice_hint_late_rule,
    practice_hint_order_rule,
    practice_refused_no_jobs,
    practice_refused_too_many_jobs,    // {max} {jobs}
    practice_refused_repeated_job,     // {job}
    practice_key_answer,               // {answer}
    practice_grade_score,              // {score} {total}
    practice_grade_given,              // {given}
    practice_grade_not_given,
    practice_grade_right_answer,       // {answer}
    practice_grade_hint,               // {hint}
    practice_grade_question,           // {index} {question}
    // The line under a step's trace sentence, at a drop, that names both the
    // late job and the job that goes, and the late job's note once the drop
    // has put it on time.
    drop_line_other,                   // {late} {completion} {due} {dropped} {tj}
    drop_line_self,                    // {late} {completion} {due} {tj}
    steps_on_time_now,                 // {completion} {due}
    // The practice record: a student's answers to a practice exercise, as a PDF.
    record_title,
    record_name,                       // {name}
    record_date,                       // {date}
    record_questions,
    record_question,                   // {number} {question}
    record_try_right,                  // {try} {answer}
    record_try_wrong,                  // {try} {answer}
    record_right_answer,               // {answer}
    record_not_answered,
    record_score,
    record_first_try,                  // {right} {total}
    record_answered,                   // {done} {total}
    record_mistakes,
    record_mistakes_order,             // {count}
    record_mistakes_finish,            // {count}
    record_mistakes_on_time,           // {count}
    record_mistakes_goes,              // {count}
    record_mistakes_final,             // {count}
    record_time,                       // {time}
    // What the Step by Step window says of a step besides its trace line
    // (hodgson/steps/step_speech.h): words spoken, never shown.
    speech_pass_step,                  // {pass} {passes} {step} {steps}
    speech_before_passes,              // {step} {steps}
    speech_counts,                     // {placed} {dropped}
    speech_late,                       // {job} {completion} {due}
    speech_goes,                       // {job}
    speech_part_separator,
    speech_list_separator,
    speech_late_jobs,                  // {list}
    speech_pass_jobs,                  // {list}
    speech_placed_job,                 // {job} {start} {completion}
    // The Practice window.
    practice_title,                    // also the command that opens it
    practice_pass,                     // {pass}
    practice_picture_name,
    practice_question_name,
    practice_answer_field,
    practice_answer_button,
    practice_progress,                 // {done} {total}
    practice_right,
    practice_wrong,                    // {hint}
    practice_unreadable,               // {hint}
    practice_revealed,                 // {question} {answer}
    practice_score,                    // {right} {total}
    practice_mistakes,                 // {order} {completion} {on_time} {goes} {final}
    practice_time,                     // {minutes} {seconds}
    practice_again,
    practice_new_exercise,
    practice_new_exercise_made,        // {code}
    practice_student_name,
    practice_save_record,
    practice_save_record_title,
    practice_record_saved,
    practice_record_not_saved,         // {file} {reason}
    practice_keys,                     // {answer} {read} {escape} {close} {keys} {next}
    practice_hint_expected_jobs_or_none,
    // What a step's picture shows, as lines for a screen reader.
    shown_job_to_come,                 // {job} {tj} {dj}
    shown_job_in_table,                // {row} {job} {tj} {dj}
    shown_job_being_placed,            // {job} {tj} {dj} {start}
    shown_job_placed,                  // {job} {tj} {dj} {completion}
    shown_job_late_mark,
    shown_job_goes_mark,
    shown_late_jobs,                   // {list}
    shown_late_jobs_none,
    // What a practice question needs, said with it.
    practice_needs_finish,             // {job} {tj}
    practice_needs_on_time,            // {job} {completion} {dj}
    practice_needs_goes,               // {list}
    practice_needs_job_time,           // {job} {tj}
    practice_needs_order,              // {list}
    practice_needs_job_due,            // {job} {dj}
    practice_read_picture,
    // What Practice asks and says before a session could be lost.
    practice_again_question,
    practice_table_changed_question,
    practice_start_over,
    practice_keep_practising,
    practice_table_changed,            // {keys}
    exercise_code_too_many_for_practice, // {max} {code} {jobs}
    // Why a save failed when the file at the path, not its folder, may not be
    // written (a file of mode 0444).
    reason_file_permission_denied,
    // Scrolling a row of cards too long for the picture (Step by Step and Practice).
    cards_scroll_keys,                 // {keys}
    practice_picture_keys,             // {back}
    // The web page: Practice's record printed through the browser.
    practice_print_record,
    // The web page has no main window: where the window's texts point at one,
    // the page says its own.
    page_trace_too_long,               // {lines} {limit} {language}
    page_chart_empty_note,
    page_steps_empty_note,
    page_exercise_made,                // {code}
    page_close_dialog,
};

inline constexpr std::size_t extra_key_count = 297;

class ExtraTexts {
public:
    std::string_view operator()(Language language, ExtraKey key) const;
};

// The key's own name, "open_table" for ExtraKey::open_table.
std::string_view key_name(ExtraKey key);

}  // namespace hodgson
