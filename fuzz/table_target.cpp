// SPDX-License-Identifier: GPL-3.0-or-later

// The job table reader and writer, the validation of what it read and,
// for a small table, the trace in both languages.

#include "support.h"

#include "hodgson/jobs.h"
#include "hodgson/scheduler.h"
#include "hodgson/table_text.h"
#include "hodgson/texts.h"
#include "hodgson/unicode.h"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace hodgson::fuzz {
namespace {

using detail::blank_field;
using detail::expect;
using detail::is_white_space;
using detail::WideInt;
using detail::printable;

// One input stays fast: the trace has up to n^2 lines.
constexpr std::size_t most_jobs_traced = 40;

// The lines of the text as a line reader sees them: split at CR, LF and
// CR LF, no extra line after a final line end.
std::vector<std::string_view> text_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
        lines.push_back(text.substr(start, end - start));
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

bool blank(std::string_view line) {
    for (std::size_t pos = 0; pos < line.size();) {
        const char32_t c = next_code_point(line, pos);
        if (c == U'\t' || !is_white_space(c)) return false;
    }
    return true;
}

// A digit of any script is a one-character whole number.
bool holds_digit(std::string_view field) {
    for (std::size_t pos = 0; pos < field.size();) {
        const std::size_t start = pos;
        next_code_point(field, pos);
        if (parse_whole_number(field.substr(start, pos - start))) return true;
    }
    return false;
}

struct ExpectedRow {
    std::vector<std::string> fields;
    std::size_t line;
};

// Text without double quotes, read plainly: every line that is not blank is
// a row, split at every separator, unless all its fields are blank; the first
// row is a header when none of its fields holds a digit.
std::vector<ExpectedRow> expected_rows(const std::vector<std::string_view>& lines, bool& header) {
    std::vector<ExpectedRow> rows;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (blank(line)) continue;
        ExpectedRow row{{std::string()}, i + 1};
        for (const char c : line) {
            if (c == ',' || c == '\t' || c == ';') {
                row.fields.emplace_back();
            } else {
                row.fields.back() += c;
            }
        }
        if (std::all_of(row.fields.begin(), row.fields.end(), [](const std::string& f) { return blank_field(f); })) {
            continue;
        }
        rows.push_back(std::move(row));
    }
    header = !rows.empty() && std::none_of(rows.front().fields.begin(), rows.front().fields.end(),
                                           [](const std::string& field) { return holds_digit(field); });
    if (header) rows.erase(rows.begin());
    return rows;
}

bool same_row(const TableRow& got, const ExpectedRow& expected) {
    std::vector<std::string> first_three = expected.fields;
    first_three.resize(3);
    return got.line == expected.line && got.field_count == expected.fields.size() &&
           got.fields.j == first_three[0] && got.fields.tj == first_three[1] && got.fields.dj == first_three[2];
}

void check_reading(std::string_view text, const TableReadResult& read) {
    std::string_view body = text;
    if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
    const std::vector<std::string_view> lines = text_lines(body);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!is_valid_utf8(lines[i])) {
            expect(read.malformed_line == i + 1 && read.rows.empty(),
                   "read_table does not stop at malformed line " + std::to_string(i + 1) + " of " + printable(text));
            return;
        }
    }
    expect(!read.malformed_line, "read_table reports a malformed line in valid text " + printable(text));

    // Quoted fields are checked by the round trip below instead.
    if (body.find('"') == std::string_view::npos) {
        bool header = false;
        const std::vector<ExpectedRow> expected = expected_rows(lines, header);
        expect(read.header.has_value() == header, "read_table takes a header wrongly in " + printable(text));
        expect(read.rows.size() == expected.size(), "read_table gives " + std::to_string(read.rows.size()) +
                                                        " rows instead of " + std::to_string(expected.size()) +
                                                        " for " + printable(text));
        for (std::size_t i = 0; i < expected.size(); ++i) {
            expect(same_row(read.rows[i], expected[i]),
                   "read_table reads line " + std::to_string(expected[i].line) + " wrongly in " + printable(text));
        }
    }

    // Whatever was read, written out and read again gives the same rows; a
    // row whose first three fields are blank (the rest held something) is
    // written as an empty row, which is not read.
    std::vector<JobFields> fields;
    for (const TableRow& row : read.rows) {
        if (!(blank_field(row.fields.j) && blank_field(row.fields.tj) && blank_field(row.fields.dj))) {
            fields.push_back(row.fields);
        }
    }
    for (const char separator : {',', '\t', ';'}) {
        const TableReadResult again = read_table(format_table(fields, separator));
        bool same = again.header.has_value() && again.rows.size() == fields.size();
        for (std::size_t i = 0; same && i < fields.size(); ++i) {
            same = again.rows[i].field_count == 3 && again.rows[i].fields.j == fields[i].j &&
                   again.rows[i].fields.tj == fields[i].tj && again.rows[i].fields.dj == fields[i].dj;
        }
        expect(same, "format_table does not read back into the same rows for " + printable(text));
    }
}

// Validation as for the window's table up to the first row with too many
// fields, which is invalid; the warning names the failing row.
void check_collecting(const std::vector<TableRow>& rows, const CollectResult& collected) {
    std::vector<JobFields> fields;
    bool too_many = false;
    for (const TableRow& row : rows) {
        if (row.too_many_fields()) {
            too_many = true;
            break;
        }
        fields.push_back(row.fields);
    }
    const CollectResult before = collect_jobs(fields);
    bool same = false;
    if (before.warning) {
        same = collected.warning == before.warning && collected.row == before.row;
    } else if (too_many) {
        same = collected.warning == MessageKey::warning_invalid && collected.row == fields.size();
    } else {
        same = !collected.warning && collected.jobs == before.jobs;
    }
    expect(same && (!collected.warning || collected.jobs.empty()),
           "collect_table_jobs disagrees with collect_jobs on " + std::to_string(rows.size()) + " rows");
}

std::string sequence_line(Language language, MessageKey key, const std::vector<Job>& jobs) {
    std::vector<std::int64_t> numbers;
    for (const Job& job : jobs) numbers.push_back(job.j);
    const std::string sequence = format_sequence(numbers);
    return substitute(Texts{}(language, key), {{"seq", sequence}});
}

std::string job_line(Language language, MessageKey key, const Job& job, WideInt time) {
    const std::string j = format_number(job.j);
    const std::string tj = format_number(job.tj);
    const std::string dj = format_number(job.dj);
    const std::string cumulative = detail::decimal(time);
    return substitute(Texts{}(language, key), {{"j", j}, {"tj", tj}, {"dj", dj}, {"time", cumulative}});
}

// Hodgson's algorithm step by step, written plainly: earliest due date first
// (ties in table order); in each pass, at the first late job drop the longest
// job placed so far (the first of equals) and start again.
std::vector<std::string> expected_trace(std::vector<Job> jobs, Language language) {
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.dj < b.dj; });
    std::vector<std::string> lines{sequence_line(language, MessageKey::initial_sequence, jobs)};
    std::vector<Job> dropped;
    for (bool late = true; late;) {
        late = false;
        WideInt time = 0;
        std::size_t longest = 0;
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            time += jobs[i].tj;
            if (jobs[i].tj > jobs[longest].tj) longest = i;
            lines.push_back(job_line(language, MessageKey::processing, jobs[i], time));
            if (time > jobs[i].dj) {
                lines.push_back(job_line(language, MessageKey::delay, jobs[longest], time));
                dropped.push_back(jobs[longest]);
                jobs.erase(jobs.begin() + static_cast<std::ptrdiff_t>(longest));
                late = true;
                break;
            }
        }
    }
    lines.push_back(sequence_line(language, MessageKey::final_sequence, jobs));
    lines.push_back(sequence_line(language, MessageKey::delayed_jobs, dropped));
    return lines;
}

}  // namespace

void table(Input data) {
    const std::string_view text = detail::as_text(data);
    std::istringstream in{std::string(text)};
    const TableReadResult read = read_table(in);
    check_reading(text, read);

    const CollectResult collected = collect_table_jobs(read.rows);
    check_collecting(read.rows, collected);
    if (collected.jobs.empty() || collected.jobs.size() > most_jobs_traced) return;

    for (const Language language : {Language::english, Language::persian}) {
        std::vector<Job> jobs = collected.jobs;
        std::vector<std::string> lines;
        trace_schedule(jobs, language, [&lines](std::string_view line) { lines.emplace_back(line); });
        const std::vector<std::string> expected = expected_trace(collected.jobs, language);
        for (std::size_t i = 0; i < std::max(lines.size(), expected.size()); ++i) {
            const std::string got = i < lines.size() ? lines[i] : "(no line)";
            const std::string want = i < expected.size() ? expected[i] : "(no line)";
            expect(got == want, "trace line " + std::to_string(i + 1) + " in " +
                                    std::string(language_name(language)) + " is " + printable(got) +
                                    ", expected " + printable(want) + "; table " + printable(text));
        }
        for (const std::string& line : lines) expect(is_valid_utf8(line), "a trace line is not UTF-8: " + printable(line));
    }
}

}  // namespace hodgson::fuzz
