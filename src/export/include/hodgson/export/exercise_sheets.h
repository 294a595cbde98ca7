// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The two sheets of an exercise, as PDFs on US Letter pages in the chosen
// language: the worksheet a student fills in, and the answer key.
//
//   worksheet   title, exercise code, a line for the name, the job table, the
//               question, and ruled room for the answer (the on-time jobs in
//               order, the late jobs, how many are late);
//   answer key  title, exercise code, the job table, Hodgson's algorithm step
//               by step (the trace, as the results area shows it), the answer
//               (final sequence, late jobs, their number), the schedule chart
//               (for a table with jobs), and, when given, the argument why no
//               order leaves fewer late.
//
// Fonts are chosen as for save_pdf (export.h): in Persian the file Vazir.ttf
// of the working directory when there is one, otherwise Helvetica with
// installed fonts found by fontconfig for what it lacks. Persian sheets read
// right to left: text starts at the right margin and the table's columns run
// from the right. A long table continues in columns side by side and on more
// pages, and a long trace on as many pages as it needs, up to the limit below.
// A file at the path is only ever replaced by a complete new one.

#include "hodgson/export/export.h"
#include "hodgson/jobs.h"
#include "hodgson/texts.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace hodgson {

struct ExerciseSheet {
    std::vector<Job> jobs;  // table order
    std::string code;       // the exercise code under the title; none when empty
    // The answer key's last section: why no order leaves fewer jobs late, one
    // paragraph per entry, in logical order and in the sheet's language. The
    // section is left out while this is empty.
    std::vector<std::string> optimality_argument;
};

// The sheets of a table: its jobs, its code and, for the answer key, the
// argument that no order has fewer late jobs (hodgson/steps/optimality.h)
// without its title, which the key gives as the section's heading.
ExerciseSheet exercise_sheet(std::span<const Job> table, std::string code, Language language);

// The answer key is held to the result PDF's limit of pdf_max_pages pages,
// as Save Result: PDF is: a key that would pass it fails with
// too_many_pages and writes nothing.
ExportResult save_worksheet(const ExerciseSheet& sheet, Language language, const std::filesystem::path& path);
ExportResult save_answer_key(const ExerciseSheet& sheet, Language language, const std::filesystem::path& path);

// The fewest pages the answer key of a table (in table order) can have,
// worked out from the passes' outcome without the trace, the argument or a
// page (O(n log n)): the trace's lines (trace_line_count) and the argument's
// paragraphs one row each, the table in three columns. Only wrapped rows,
// headings and the chart come on top of it.
std::uint64_t answer_key_least_pages(std::span<const Job> table);

// The too_many_pages result of save_answer_key for a table whose key is
// sure to pass the limit, known before any of the sheets is made; nothing
// when it may fit (save_answer_key still stops at the limit).
std::optional<ExportResult> answer_key_refused(std::span<const Job> table);

}  // namespace hodgson
