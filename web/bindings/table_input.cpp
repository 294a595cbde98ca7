// SPDX-License-Identifier: GPL-3.0-or-later

#include "table_input.h"

#include "hodgson/extra_texts.h"
#include "hodgson/table_text.h"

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

}  // namespace hodgson::web
