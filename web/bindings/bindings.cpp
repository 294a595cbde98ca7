// SPDX-License-Identifier: GPL-3.0-or-later

// What the page asks of the libraries, as functions of plain text that
// answer in JSON: the page holds no rule of the product. Every answer has
// "ok"; a failure inside the libraries (a thrown error, memory running out)
// is an answer with "failure" instead of a module that stops.

#include "answers.h"
#include "trace_bindings.h"

#include "hodgson/extra_texts.h"
#include "hodgson/table_file.h"
#include "hodgson/texts.h"
#include "hodgson/table_text.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <vector>

namespace hodgson::web {
namespace {

// A table file's text as the window's Open takes it, or the window's
// message for the file, naming it and the line at fault.
std::string opened_rows(const std::string& text, Language language, const std::string& name) {
    const JobTableResult table = read_job_table(text);
    if (!table) return fault_answer({table_problem_message(table, language, name), table.line, {}, {}});
    return JsonObject().boolean("ok", true).raw("rows", rows_json(table.rows)).finish();
}

// Every text of both tables by its key's name, in one language: the page's
// labels, titles and messages.
std::string texts(const std::string& language_name) {
    const Language language = language_of(language_name);
    JsonObject answer;
    for (std::size_t i = 0; i < message_key_count; ++i) {
        const auto key = static_cast<MessageKey>(i);
        answer.text(key_name(key), Texts{}(language, key));
    }
    for (std::size_t i = 0; i < extra_key_count; ++i) {
        const auto key = static_cast<ExtraKey>(i);
        answer.text(key_name(key), ExtraTexts{}(language, key));
    }
    // A command's label without the ellipsis that says it opens a dialog:
    // the dialog's own button, which carries the command out.
    for (const ExtraKey key : {ExtraKey::exercise_new, ExtraKey::exercise_check_answer}) {
        std::string_view label = ExtraTexts{}(language, key);
        if (label.ends_with("\u2026")) label.remove_suffix(std::string_view("\u2026").size());
        answer.text(std::string(key_name(key)) + "_button", label);
    }
    answer.text("window_title", fixed_text::window_title);
    answer.text("warning_title", fixed_text::warning_title(language));
    return answer.finish();
}

// The table checked as Calculate checks it.
std::string check_table(const std::string& text, const std::string& language, const std::string& name) {
    return guarded([&] {
        const TableInput input = read_table_input(text, language_of(language), name);
        if (input.fault) return fault_answer(*input.fault);
        return JsonObject().boolean("ok", true).number("jobs", static_cast<std::int64_t>(input.jobs.size())).finish();
    });
}

// Calculate on a table given as text, read as the companion reads a file;
// `name` is what a fault of the whole table calls it.
std::string calculate(const std::string& text, const std::string& language_name, const std::string& name) {
    return guarded([&] {
        const Language language = language_of(language_name);
        TableInput input = read_table_input(text, language, name);
        if (input.fault) return fault_answer(*input.fault);
        return calculation(std::move(input.jobs), language, true);
    });
}

// Calculate on the page's table, checked as the window checks its rows: the
// first faulty row's warning, with the row and field to mark.
std::string calculate_rows(const emscripten::val& rows, const std::string& language_name) {
    return guarded([&] {
        const Language language = language_of(language_name);
        const std::vector<JobFields> fields = fields_of(rows);
        CollectResult collected = collect_jobs(fields);
        if (collected.warning) return collect_fault_answer(collected, language);
        return calculation(std::move(collected.jobs), language, true);
    });
}

// Pasted or opened text as the table's rows, or why it is no table:
// `pasted` says whose words name the fault, the paste's or a file's. An
// opened file is read as the window's Open reads one, with its limits on
// size and rows; `name` is the file's name for the message.
std::string read_rows(const std::string& text, const std::string& language_name, bool pasted,
                      const std::string& name) {
    return guarded([&] {
        const Language language = language_of(language_name);
        if (!pasted) return opened_rows(text, language, name);
        const TableReadResult table = read_table(text);
        std::optional<std::size_t> faulty_line = table.malformed_line;
        if (!faulty_line) faulty_line = first_line_without_three_fields(table.rows);
        if (faulty_line) {
            const std::string line = std::to_string(*faulty_line);
            return fault_answer({substitute(ExtraTexts{}(language, ExtraKey::paste_field_count),
                                            {{"file", name}, {"line", line}}),
                                 *faulty_line, {}, {}});
        }
        std::vector<JobFields> rows;
        rows.reserve(table.rows.size());
        for (const auto& row : table.rows) rows.push_back(row.fields);
        return JsonObject().boolean("ok", true).raw("rows", rows_json(rows)).finish();
    });
}

// How much of a chosen file the page hands to readRows: one byte past the
// most a table file may hold, which is enough to refuse a larger one, as
// the window reads no further either.
std::string table_file_bytes() {
    return JsonObject().boolean("ok", true).number("bytes", static_cast<std::int64_t>(table_file_max_bytes + 1)).finish();
}

// The page's table as the window saves it to a file: empty rows left out.
std::string table_text(const emscripten::val& rows) {
    return guarded([&] {
        std::vector<JobFields> kept;
        for (JobFields& row : fields_of(rows)) {
            if (!is_blank_row(row)) kept.push_back(std::move(row));
        }
        return JsonObject().boolean("ok", true).text("text", format_table(kept, ',')).finish();
    });
}

}  // namespace
}  // namespace hodgson::web

EMSCRIPTEN_BINDINGS(hodgson) {
    emscripten::function("texts", &hodgson::web::texts);
    emscripten::function("checkTable", &hodgson::web::check_table);
    emscripten::function("calculate", &hodgson::web::calculate);
    emscripten::function("calculateRows", &hodgson::web::calculate_rows);
    emscripten::function("readRows", &hodgson::web::read_rows);
    emscripten::function("tableText", &hodgson::web::table_text);
    emscripten::function("tableFileBytes", &hodgson::web::table_file_bytes);
}
