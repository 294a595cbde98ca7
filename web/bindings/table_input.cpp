// SPDX-License-Identifier: GPL-3.0-or-later

#include "table_input.h"

#include "hodgson/extra_texts.h"
#include "hodgson/table_text.h"
#include "hodgson/unicode.h"

#include <stdexcept>
#include <utility>

namespace hodgson::web {
namespace {

// Reads the JSON text of the page's rows (JSON.stringify of an array of
// arrays of three strings): a string is handed into the module in one
// piece, where thousands of arrays would cross one field at a time.
class RowsJsonReader {
public:
    // Keeps a view, not a copy: the text must outlive the reader.
    explicit RowsJsonReader(std::string_view text) : text_(text) {}

    std::vector<JobFields> rows() {
        std::vector<JobFields> rows;
        expect('[');
        // An empty array gives no rows. After a comma the loop demands another row, so a trailing
        // comma fails.
        if (!take(']')) {
            do {
                expect('[');
                JobFields row;
                row.j = string();
                expect(',');
                row.tj = string();
                expect(',');
                row.dj = string();
                expect(']');
                rows.push_back(std::move(row));
            } while (take(','));
            expect(']');
        }
        skip_space();
        // Only white space may follow the closing bracket.
        if (at_ != text_.size()) fail();
        return rows;
    }

private:
    [[noreturn]] void fail() const {
        throw std::invalid_argument("the page's rows are not a JSON array of rows of three texts (at " +
                                    std::to_string(at_) + ")");
    }

    void skip_space() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' ||
                                      text_[at_] == '\r')) {
            ++at_;
        }
    }

    // Steps over white space, then consumes c only if it is next. On a mismatch c's place is left
    // for another try, which lets rows() test for an optional bracket or comma.
    bool take(char c) {
        skip_space();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    void expect(char c) {
        if (!take(c)) fail();
    }

    unsigned hex4() {
        // at_ never passes the end of the text, so this subtraction cannot wrap round.
        if (text_.size() - at_ < 4) fail();
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[at_++];
            // Each digit shifts the earlier ones up by four bits: "00e9" goes 0, 0, 0xE, 0xE9.
            value <<= 4;
            if (c >= '0' && c <= '9') value |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') value |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') value |= static_cast<unsigned>(c - 'A' + 10);
            else fail();
        }
        return value;
    }

    // A \u escape, a surrogate pair as one character; a lone surrogate,
    // which no UTF-8 text holds, as the replacement character.
    void escaped_unit(std::string& out) {
        unsigned code = hex4();
        if (code >= 0xD800 && code < 0xDC00 && text_.substr(at_, 2) == "\\u") {
            const std::size_t mark = at_;
            at_ += 2;
            const unsigned low = hex4();
            if (low >= 0xDC00 && low < 0xE000) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            } else {
                at_ = mark;
            }
        }
        if (code >= 0xD800 && code < 0xE000) code = 0xFFFD;
        append_utf8(out, static_cast<char32_t>(code));
    }

    // Copies the stretch up to the next quote or backslash in one piece, then either ends at the
    // quote or decodes one escape and goes on. White space is skipped before the opening quote but
    // kept inside the string. Text that ends before the closing quote fails.
    std::string string() {
        expect('"');
        std::string out;
        for (;;) {
            const std::size_t plain = text_.find_first_of("\"\\", at_);
            if (plain == std::string_view::npos) fail();
            out.append(text_.substr(at_, plain - at_));
            at_ = plain + 1;
            if (text_[plain] == '"') return out;
            // A backslash as the last character has nothing after it to read.
            if (at_ == text_.size()) fail();
            const char c = text_[at_++];
            switch (c) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': escaped_unit(out); break;
                default: fail();
            }
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

namespace {

// Row and column stay empty, since the fault concerns the text as a whole; only the line is given.
TableFault whole_table_fault(Language language, ExtraKey key, std::string_view name, std::size_t line) {
    const std::string line_text = std::to_string(line);
    return {substitute(ExtraTexts{}(language, key), {{"file", name}, {"line", line_text}}), line, {}, {}};
}

}  // namespace

// Checks in stages, each relying on the one before: valid UTF-8, three fields in each row, then
// the values themselves. The first fault ends the reading, and jobs is then left empty.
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
        // Turns the row's index into the line it was read from. A warning without a row takes the
        // first row's line, or 0 when the table has no rows, while the fault's own row stays
        // empty.
        input.fault = TableFault{std::string(Texts{}(language, *collected.warning)),
                                 row < table.rows.size() ? table.rows[row].line : 0, collected.row, collected.column};
        return input;
    }
    input.jobs = std::move(collected.jobs);
    return input;
}

// The reader lives only for this call; the rows returned own their strings and do not depend on
// text.
std::vector<JobFields> rows_from_json(std::string_view text) { return RowsJsonReader(text).rows(); }

}  // namespace hodgson::web
