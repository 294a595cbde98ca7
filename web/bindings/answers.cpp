// SPDX-License-Identifier: GPL-3.0-or-later

#include "answers.h"

namespace hodgson::web {
namespace {

// Carries tables and faults between the page and the libraries: rows arrive as a JavaScript array
// or its JSON text and leave as JSON text. Faults found in single rows are first turned into a
// TableFault, so fault_answer alone shapes the reply.
std::string_view column_name(JobColumn column) {
    switch (column) {
        case JobColumn::j: return "j";
        case JobColumn::tj: return "tj";
        case JobColumn::dj: return "dj";
    }
    return "j";
}

}  // namespace

// A name that language_from_name does not know falls back to English.
Language language_of(const std::string& name) { return language_from_name(name).value_or(Language::english); }

std::vector<JobFields> fields_of(const emscripten::val& rows) {
    if (rows.isString()) return rows_from_json(rows.as<std::string>());
    std::vector<JobFields> fields;
    const auto count = rows["length"].as<std::size_t>();
    fields.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const emscripten::val row = rows[i];
        fields.push_back({row[0].as<std::string>(), row[1].as<std::string>(), row[2].as<std::string>()});
    }
    return fields;
}

std::string rows_json(std::span<const JobFields> rows) {
    std::string json = "[";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The comma precedes each row but the first, so an empty table gives [].
        if (i != 0) json += ',';
        json += '[';
        append_json_string(json, rows[i].j);
        json += ',';
        append_json_string(json, rows[i].tj);
        json += ',';
        append_json_string(json, rows[i].dj);
        json += ']';
    }
    json += ']';
    return json;
}

std::string fault_answer(const TableFault& fault) {
    JsonObject answer;
    answer.boolean("ok", false).text("message", fault.message).number("line", static_cast<std::int64_t>(fault.line));
    if (fault.row) {
        answer.number("row", static_cast<std::int64_t>(*fault.row));
    } else {
        // Written as null, so the key is present in either case.
        answer.null("row");
    }
    if (fault.column) {
        answer.text("column", column_name(*fault.column));
    } else {
        answer.null("column");
    }
    return answer.finish();
}

std::string collect_fault_answer(const CollectResult& collected, Language language) {
    const std::size_t row = collected.row.value_or(0);
    return fault_answer({std::string(Texts{}(language, *collected.warning)), row + 1, collected.row, collected.column});
}

}  // namespace hodgson::web
