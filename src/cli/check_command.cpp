// SPDX-License-Identifier: GPL-3.0-or-later

// --check and --check-file: the verdict on an answer, as a message or as
// JSON, and its exit status.

#include "answer_file.h"
#include "exercise_options.h"
#include "json_text.h"
#include "standard_output.h"
#include "utf8_text.h"

#include "hodgson/exercises/answer_check.h"
#include "hodgson/exercises/exercise_messages.h"
#include "hodgson/visual_form.h"

#include <cstdio>

namespace hodgson::cli {
namespace {

int exit_status(exercises::Verdict verdict) {
    switch (verdict) {
        case exercises::Verdict::optimal: return 0;
        case exercises::Verdict::not_fewest: return exit_not_fewest;
        case exercises::Verdict::late: return exit_late;
        case exercises::Verdict::invalid: return exit_invalid_answer;
    }
    return exit_invalid_answer;
}

// late_in_answer is null for an answer that cannot be checked, fewest_late
// for a table that cannot be.
std::string json_verdict(const exercises::AnswerCheck& check, const std::string& message) {
    using exercises::Verdict;
    std::string out = "{\"verdict\": \"";
    out += exercises::verdict_name(check.verdict);
    out += "\", \"late_in_answer\": ";
    out += check.verdict == Verdict::invalid ? "null" : format_number(static_cast<std::int64_t>(check.late_in_answer));
    out += ", \"fewest_late\": ";
    out += check.invalid == exercises::InvalidReason::table_repeats
               ? "null"
               : format_number(static_cast<std::int64_t>(check.fewest_late));
    out += ", \"first_late\": ";
    if (check.first_late) {
        out += "{\"job\": " + format_number(check.first_late->job) +
               ", \"completion\": " + format_number(check.first_late->completion) +
               ", \"due\": " + format_number(check.first_late->due) + "}";
    } else {
        out += "null";
    }
    out += ", \"could_add\": ";
    out += format_sequence(check.could_add);
    out += ", \"message\": ";
    append_json_string(out, message);
    out += "}\n";
    return out;
}

}  // namespace

int run_check(const ExerciseOptions& options, std::span<const Job> table, const ExerciseOutput& output) {
    std::optional<std::string> answer = options.check;
    if (!answer) answer = read_answer_file(*options.check_file, "the answer");
    if (!answer) return 1;
    // A byte-order mark an editor put at the start of the file is no part of the answer.
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    std::string_view typed = *answer;
    if (options.check_file && typed.starts_with(byte_order_mark)) typed.remove_prefix(byte_order_mark.size());
    const exercises::AnswerCheck check = exercises::check_answer(table, typed);
    // The message quotes the answer, which may not be UTF-8.
    const std::string message = with_replacement_characters(exercises::answer_message(check, output.language));
    const std::string text = output.json ? json_verdict(check, message)
                                         : (output.display_form ? visual_form(message) : message) + "\n";
    if (!print(text, "the verdict")) return 1;
    return exit_status(check.verdict);
}

}  // namespace hodgson::cli
