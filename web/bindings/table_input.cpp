// SPDX-License-Identifier: GPL-3.0-or-later

#include "table_input.h"

#include "hodgson/extra_texts.h"
#include "hodgson/table_text.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <utility>

namespace hodgson::web {
namespace {

TableFault whole_table_fault(Language language, ExtraKey key, std::string_view name, std::size_t line) {
    const std::string line_text = std::to_string(line);
    return {substitute(ExtraTexts{}(language, key), {{"file", name}, {"line", line_text}}), line, {}, {}};
}

}  // namespace

TableInput read_table_input(std::string_view text, Language language, std::string_view name) {
    const TableReadResult table = read_table(text);
    TableInput input;
    if (table.malformed_line) {
        input.fault = whole_table_fault(language, ExtraKey::file_not_utf8, name, *table.malformed_line);
        return input;
    }
    if (const auto line = first_line_without_three_fields(table.rows)) {
        input.fault = whole_table_fault(language, ExtraKey::file_field_count, name, *line);
        return input;
    }
    CollectResult collected = collect_table_jobs(table.rows);
    if (collected.warning) {
        const std::size_t row = collected.row.value_or(0);
        input.fault = TableFault{std::string(Texts{}(language, *collected.warning)),
                                 row < table.rows.size() ? table.rows[row].line : 0, collected.row, collected.column};
        return input;
    }
    input.jobs = std::move(collected.jobs);
    return input;
}

std::vector<JobFields> rows_from_json(std::string_view text) {
    // The text comes from JSON.stringify of an array of rows, a string is
    // handed into the module in one piece where thousands of arrays would
    // cross one field at a time.
    const nlohmann::json rows = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    const auto refuse = [] {
        throw std::invalid_argument("the page's rows are not a JSON array of rows of three texts");
    };
    if (!rows.is_array()) refuse();
    std::vector<JobFields> fields;
    fields.reserve(rows.size());
    for (const nlohmann::json& row : rows) {
        if (!row.is_array() || row.size() != 3 || !row[0].is_string() || !row[1].is_string() || !row[2].is_string()) {
            refuse();
        }
        fields.push_back({row[0].get<std::string>(), row[1].get<std::string>(), row[2].get<std::string>()});
    }
    return fields;
}

}  // namespace hodgson::web
