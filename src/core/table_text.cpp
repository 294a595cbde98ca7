// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/table_text.h"

#include "hodgson/unicode.h"

#include <array>
#include <string>

namespace hodgson {

TableRow split_row(std::string_view line) {
    TableRow row;
    std::array<std::string*, 3> fields{&row.fields.j, &row.fields.tj, &row.fields.dj};
    std::size_t field = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find_first_of(",\t", start);
        const std::string_view text = line.substr(start, end == std::string_view::npos ? end : end - start);
        if (field < fields.size()) {
            fields[field]->assign(text);
        } else {
            row.too_many_fields = true;
            break;
        }
        ++field;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return row;
}

TableReadResult read_table(std::istream& in) {
    TableReadResult result;
    std::string line;
    std::size_t line_number = 0;
    while (std::getline(in, line)) {
        ++line_number;
        if (line_number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!is_valid_utf8(line)) {
            result.malformed_line = line_number;
            return result;
        }
        result.rows.push_back(split_row(line));
    }
    return result;
}

CollectResult collect_table_jobs(const std::vector<TableRow>& rows) {
    CollectResult result;
    for (const TableRow& row : rows) {
        const RowResult checked =
            row.too_many_fields ? RowResult{{}, MessageKey::warning_invalid} : validate_row(row.fields);
        if (checked.warning) return {{}, checked.warning};
        result.jobs.push_back(*checked.job);
    }
    return result;
}

}  // namespace hodgson
