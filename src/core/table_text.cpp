// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/table_text.h"

#include "character_classes.h"
#include "hodgson/unicode.h"

#include <array>
#include <string>

namespace hodgson {
namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
constexpr std::string_view separators = ",\t;";

bool is_separator(char c) { return separators.find(c) != std::string_view::npos; }

constexpr std::string_view line_end_chars = "\r\n";

// Where the line that starts at `start` ends: at its CR or LF, or at the end
// of the text.
std::size_t line_end_at(std::string_view text, std::size_t start) {
    return std::min(text.find_first_of(line_end_chars, start), text.size());
}

// Past the line end at `end` (CR, LF or CR LF), where the next line starts.
std::size_t after_line_end(std::string_view text, std::size_t end) {
    if (end >= text.size()) return text.size();
    if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') return end + 2;
    return end + 1;
}

// The line without its line end.
std::string_view line_at(std::string_view text, std::size_t start) {
    return text.substr(start, line_end_at(text, start) - start);
}

// A tab is a separator, so a line of tabs holds empty fields and is no blank
// line (but it is an empty row).
bool is_blank(std::string_view line) {
    for (std::size_t pos = 0; pos < line.size();) {
        const char32_t c = next_code_point(line, pos);
        if (c == U'\t' || !is_white_space(c)) return false;
    }
    return true;
}

bool has_digit(std::string_view field) {
    for (std::size_t pos = 0; pos < field.size();) {
        if (decimal_digit_value(next_code_point(field, pos)) >= 0) return true;
    }
    return false;
}

std::optional<std::size_t> first_malformed_line(std::string_view text) {
    std::size_t line = 1;
    for (std::size_t start = 0; start < text.size(); ++line) {
        const std::size_t end = line_end_at(text, start);
        if (!is_valid_utf8(text.substr(start, end - start))) return line;
        start = after_line_end(text, end);
    }
    return std::nullopt;
}

// The line ends in a stretch of a quoted field between two quotes, a CR LF
// counted once (no quote can stand between its CR and its LF).
std::size_t line_ends_in(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && i > 0 && text[i - 1] == '\r') continue;
        if (text[i] == '\n' || text[i] == '\r') ++count;
    }
    return count;
}

// Reads the rows of valid UTF-8 text, one record at a time.
class RowReader {
public:
    explicit RowReader(std::string_view text) : text_(text) {}

    // The next row that is neither a blank line nor a row of empty fields, or
    // nothing at the end of the text.
    std::optional<TableRow> next(bool& any_digit) {
        for (;;) {
            while (pos_ < text_.size() && is_blank(line_at(text_, pos_))) skip_line();
            if (pos_ >= text_.size()) return std::nullopt;
            TableRow row;
            row.line = line_;
            any_digit = false;
            bool empty = true;
            std::array<std::string*, job_table_columns> fields{&row.fields.j, &row.fields.tj, &row.fields.dj};
            while (true) {
                std::string value;
                const char end = read_field(value);
                any_digit = any_digit || has_digit(value);
                empty = empty && is_blank_field(value);
                if (row.field_count < fields.size()) *fields[row.field_count] = std::move(value);
                ++row.field_count;
                if (end != ',') break;
            }
            // A spreadsheet writes an empty row inside the range it saves as
            // separators alone: no job, and skipped like a blank line.
            if (!empty) return row;
        }
    }

private:
    void skip_line() {
        pos_ = after_line_end(text_, line_end_at(text_, pos_));
        ++line_;
    }

    // Appends the field at the read position to `value` and moves past what
    // ends it. Returns ',' after a separator, '\n' at the end of the row.
    char read_field(std::string& value) {
        if (pos_ < text_.size() && text_[pos_] == '"') read_quoted(value);
        // The rest up to a separator or the line end; after a closing quote
        // anything left is taken as written.
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (is_separator(c)) {
                ++pos_;
                return ',';
            }
            if (c == '\n' || c == '\r') {
                pos_ = after_line_end(text_, pos_);
                ++line_;
                return '\n';
            }
            value += c;
            ++pos_;
        }
        return '\n';
    }

    void read_quoted(std::string& value) {
        ++pos_;
        while (pos_ < text_.size()) {
            const std::size_t quote = text_.find('"', pos_);
            const std::size_t end = quote == std::string_view::npos ? text_.size() : quote;
            const std::string_view part = text_.substr(pos_, end - pos_);
            value += part;
            line_ += line_ends_in(part);
            pos_ = end;
            if (quote == std::string_view::npos) return;  // no closing quote: the rest is the value
            if (quote + 1 < text_.size() && text_[quote + 1] == '"') {
                value += '"';
                pos_ = quote + 2;
                continue;
            }
            pos_ = quote + 1;
            return;
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
};

bool needs_quotes(std::string_view value) {
    return value.find_first_of(",\t;\"\r\n") != std::string_view::npos;
}

void append_field(std::string& out, std::string_view value) {
    if (!needs_quotes(value)) {
        out += value;
        return;
    }
    out += '"';
    for (const char c : value) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

TableReadResult read_table(std::string_view text, std::size_t row_limit) {
    TableReadResult result;
    if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
    if ((result.malformed_line = first_malformed_line(text))) return result;

    RowReader reader(text);
    bool any_digit = false;
    bool first = true;
    while (std::optional<TableRow> row = reader.next(any_digit)) {
        if (first && !any_digit) {
            result.header = std::move(row);
        } else {
            if (result.rows.size() == row_limit) {
                result.over_row_limit = true;
                break;
            }
            result.rows.push_back(std::move(*row));
        }
        first = false;
    }
    return result;
}

TableReadResult read_table(std::istream& in) {
    std::string text;
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) text.append(buffer, static_cast<std::size_t>(in.gcount()));
    return read_table(text);
}

std::optional<std::size_t> first_line_without_three_fields(std::span<const TableRow> rows) {
    for (const TableRow& row : rows) {
        if (row.field_count != job_table_columns) return row.line;
    }
    return std::nullopt;
}

CollectResult collect_table_jobs(std::span<const TableRow> rows) {
    CollectResult result;
    result.jobs.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RowResult checked = rows[i].too_many_fields()
                                      ? RowResult{{}, MessageKey::warning_invalid, {}}
                                      : validate_row(rows[i].fields);
        if (checked.warning) return {{}, checked.warning, i, checked.column};
        result.jobs.push_back(*checked.job);
    }
    return result;
}

std::string format_table(std::span<const JobFields> rows, char separator) {
    std::string out;
    const auto append_line = [&](std::string_view j, std::string_view tj, std::string_view dj) {
        append_field(out, j);
        out += separator;
        append_field(out, tj);
        out += separator;
        append_field(out, dj);
        out += '\n';
    };
    append_line("j", "tj", "dj");
    for (const JobFields& row : rows) append_line(row.j, row.tj, row.dj);
    return out;
}

}  // namespace hodgson
