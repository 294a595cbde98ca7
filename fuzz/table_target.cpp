// SPDX-License-Identifier: GPL-3.0-or-later

// The command-line tool's table reader, the validation of what it read and,
// for a small table, the trace in both languages.

#include "support.h"

#include "hodgson/jobs.h"
#include "hodgson/scheduler.h"
#include "hodgson/table_text.h"
#include "hodgson/texts.h"
#include "hodgson/unicode.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace hodgson::fuzz {
namespace {

using detail::expect;
using detail::WideInt;
using detail::printable;

// One input stays fast: the trace has up to n^2 lines.
constexpr std::size_t most_jobs_traced = 40;

// The lines of the text as a line reader sees them: split at LF, no extra
// line after a final LF.
std::vector<std::string_view> text_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

TableRow expected_row(std::string_view line) {
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == ',' || c == '\t') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    TableRow row;
    row.too_many_fields = fields.size() > 3;
    fields.resize(3);
    row.fields = {fields[0], fields[1], fields[2]};
    return row;
}

void check_reading(std::string_view text, const TableReadResult& read) {
    const std::vector<std::string_view> lines = text_lines(text);
    std::size_t expected_rows = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (i == 0 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!is_valid_utf8(line)) {
            expect(read.malformed_line == i + 1, "read_table does not stop at malformed line " +
                                                     std::to_string(i + 1) + " of " + printable(text));
            expected_rows = i;
            break;
        }
        if (i < read.rows.size()) {
            const TableRow expected = expected_row(line);
            const TableRow& got = read.rows[i];
            expect(got.too_many_fields == expected.too_many_fields &&
                       (got.too_many_fields || (got.fields.j == expected.fields.j &&
                                                got.fields.tj == expected.fields.tj &&
                                                got.fields.dj == expected.fields.dj)),
                   "read_table splits line " + std::to_string(i + 1) + " wrongly: " + printable(line));
        }
    }
    if (expected_rows == lines.size()) {
        expect(!read.malformed_line, "read_table reports a malformed line in valid text " + printable(text));
    }
    expect(read.rows.size() == expected_rows, "read_table gives " + std::to_string(read.rows.size()) +
                                                  " rows instead of " + std::to_string(expected_rows) + " for " +
                                                  printable(text));
}

// Validation as for the window's table up to the first row with too many
// fields, which is invalid.
void check_collecting(const std::vector<TableRow>& rows, const CollectResult& collected) {
    std::vector<JobFields> fields;
    bool too_many = false;
    for (const TableRow& row : rows) {
        if (row.too_many_fields) {
            too_many = true;
            break;
        }
        fields.push_back(row.fields);
    }
    const CollectResult before = collect_jobs(fields);
    bool same = false;
    if (before.warning) {
        same = collected.warning == before.warning;
    } else if (too_many) {
        same = collected.warning == MessageKey::warning_invalid;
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
