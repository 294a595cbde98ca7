// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/table_file.h"

#include "hodgson/extra_texts.h"

#include "hodgson/table_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace hodgson {
namespace {

// Loads a job table from text or a file and turns each failure it detects into a result holding
// the problem kind and, where known, a line number or system reason. The file route only gathers
// bytes and then hands them to the text route, so both apply the same checks on size, encoding,
// row count and field count. A failed result carries no rows. A last function words a problem in
// the chosen language.
JobTableResult problem(TableProblem kind, std::size_t line = 0, std::string reason = {}) {
    JobTableResult result;
    result.problem = kind;
    result.line = line;
    result.reason = std::move(reason);
    return result;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

// The order of the checks decides which problem is reported: a malformed line wins over too many
// rows, and too many rows over a wrong field count. One bad row rejects the whole table.
JobTableResult read_job_table(std::string_view text) {
    if (text.size() > table_file_max_bytes) return problem(TableProblem::too_large);
    TableReadResult read = read_table(text, table_max_rows);
    if (read.malformed_line) return problem(TableProblem::not_utf8, *read.malformed_line);
    if (read.over_row_limit) return problem(TableProblem::too_large);
    if (const auto line = first_line_without_three_fields(read.rows)) return problem(TableProblem::field_count, *line);
    JobTableResult result;
    result.rows.reserve(read.rows.size());
    for (TableRow& row : read.rows) result.rows.push_back(std::move(row.fields));
    return result;
}

JobTableResult read_job_table_file(const std::filesystem::path& path) {
    std::error_code error;
    // With the error_code overload a path that cannot be examined does not throw; it counts as no
    // directory and goes on to fopen, whose errno gives the reason.
    if (std::filesystem::is_directory(path, error)) return problem(TableProblem::is_folder);
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return problem(TableProblem::cannot_read, 0, std::strerror(errno));

    // Read in pieces up to one byte past the limit: a file's reported size
    // can be wrong (devices, files still growing).
    std::string text;
    char buffer[1 << 16];
    // A text exactly at the limit still gets another read, so a longer file ends up above the
    // limit and read_job_table reports too_large.
    while (text.size() <= table_file_max_bytes) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        text.append(buffer, n);
        // A short read means end of file or an error; ferror below tells them apart.
        if (n < sizeof buffer) break;
    }
    if (std::ferror(file.get())) return problem(TableProblem::cannot_read, 0, std::strerror(errno));
    return read_job_table(text);
}

std::string table_problem_message(const JobTableResult& table, Language language, std::string_view file_name) {
    ExtraKey key = ExtraKey::file_unreadable;
    // A table without a problem gets the cannot_read wording.
    switch (table.problem.value_or(TableProblem::cannot_read)) {
        case TableProblem::cannot_read: key = ExtraKey::file_unreadable; break;
        case TableProblem::is_folder: key = ExtraKey::file_is_folder; break;
        case TableProblem::too_large: key = ExtraKey::file_too_large; break;
        case TableProblem::not_utf8: key = ExtraKey::file_not_utf8; break;
        case TableProblem::field_count: key = ExtraKey::file_field_count; break;
    }
    return substitute(ExtraTexts{}(language, key), {{"file", file_name},
                                                    {"line", std::to_string(table.line)},
                                                    {"reason", table.reason},
                                                    {"rows", std::to_string(table_max_rows)},
                                                    {"size", std::to_string(table_file_max_bytes / (1024 * 1024))}});
}

}  // namespace hodgson
