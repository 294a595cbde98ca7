// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/export/exercise_sheets.h"

#include "hodgson/chart/schedule.h"
#include "hodgson/export/failure_reason.h"
#include "hodgson/extra_texts.h"
#include "hodgson/scheduler.h"
#include "hodgson/steps/optimality.h"
#include "hodgson/steps/step_model.h"
#include "pdf_chart.h"
#include "pdf_content_fonts.h"
#include "pdf_document.h"
#include "pdf_rows.h"
#include "pdf_file.h"
#include "sheet_table.h"
#include "sheet_writer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <exception>
#include <functional>
#include <new>
#include <optional>
#include <span>
#include <utility>
#include <variant>

namespace hodgson {
namespace {

using detail::Anchor;
using detail::Failure;
using detail::Rgb;
using detail::SheetWriter;

// Sizes in points.
constexpr double title_size = detail::sheet_title_size;
constexpr double heading_size = detail::sheet_heading_size;
constexpr double body_size = detail::sheet_body_size;
// Trace lines are set 1.4 times this size apart in trace_section, and answer_key_least_height
// assumes the same spacing; change both together.
constexpr double trace_size = 10;
constexpr double chart_height = 200;
// The height of one ruled row. worksheet_pages draws five such rows after the question, so adding
// a row there means enlarging answer_room_height too.
constexpr double writing_line_gap = 26;
// The question's few lines and five lines to write on.
constexpr double answer_room_height = 5 * body_size * 1.45 + 8 + 5 * writing_line_gap;

constexpr Rgb muted = detail::sheet_muted;
using detail::grid_colour;
using detail::job_table;

std::string extra(Language language, ExtraKey key) { return std::string(ExtraTexts{}(language, key)); }

void title_block(SheetWriter& writer, ExtraKey title, const ExerciseSheet& sheet) {
    writer.paragraph(extra(writer.language(), title), title_size, title_size * 1.4);
    // A sheet without a code shows its title alone.
    if (!sheet.code.empty()) {
        writer.paragraph(substitute(ExtraTexts{}(writer.language(), ExtraKey::sheet_code), {{"code", sheet.code}}),
                         body_size, body_size * 1.5, muted);
    }
    writer.move_down(8);
}

void heading(SheetWriter& writer, ExtraKey key) {
    // A heading stays with at least a few lines of what follows it.
    writer.keep_together(heading_size * 1.6 + 4 * trace_size * 1.4);
    writer.move_down(6);
    writer.paragraph(extra(writer.language(), key), heading_size, heading_size * 1.6);
}

// A label and a line to write on after it, to the end of the row.
void writing_line(SheetWriter& writer, const std::string& label, double line_length) {
    // The room is claimed before the cursor is read, because a page break moves the cursor and a
    // baseline computed earlier would belong to the old page.
    writer.keep_together(writing_line_gap);
    // Vertical positions grow upwards, so this lies 20 points below the cursor and 6 above the
    // bottom of the row.
    const double baseline = writer.cursor() - writing_line_gap + 6;
    writer.text(label, writer.start_x(), baseline, body_size, writer.start_anchor());
    const double label_width = writer.width(label, body_size) + 8;
    const double from = writer.from_start(label_width);
    // A length of 0 or less means the rule runs to the end of the row; a positive one is measured
    // from the end of the label.
    const double to = line_length > 0 ? writer.from_start(label_width + line_length) : writer.end_x();
    writer.line(from, baseline - 2, to, baseline - 2, 0.6, grid_colour);
    writer.move_down(writing_line_gap);
}

// Draws its rule 4 points above the bottom of the row, the same height at which writing_line draws
// its own (6 - 2), so mixed rows on a page stay evenly spaced 26 points apart.
void blank_line(SheetWriter& writer) {
    writer.keep_together(writing_line_gap);
    const double y = writer.cursor() - writing_line_gap + 4;
    writer.line(writer.start_x(), y, writer.end_x(), y, 0.6, grid_colour);
    writer.move_down(writing_line_gap);
}

// Draws only the table and empty room for the answer; the optimality argument a sheet may carry is
// not used here, so one ExerciseSheet can serve both the worksheet and the answer key.
void worksheet_pages(SheetWriter& writer, const ExerciseSheet& sheet) {
    const Language language = writer.language();
    title_block(writer, ExtraKey::worksheet_title, sheet);
    writing_line(writer, extra(language, ExtraKey::sheet_name), 220);
    writer.move_down(6);
    job_table(writer, sheet.jobs);
    // The question and the room for the answer stay on one page.
    writer.keep_together(answer_room_height);
    writer.paragraph(extra(language, ExtraKey::worksheet_question), body_size, body_size * 1.45);
    writer.move_down(8);
    writing_line(writer, extra(language, ExtraKey::sheet_on_time_jobs), 0);
    blank_line(writer);
    writing_line(writer, extra(language, ExtraKey::sheet_late_jobs), 0);
    blank_line(writer);
    // A count needs little room, so this rule is 80 points long instead of filling the row.
    writing_line(writer, extra(language, ExtraKey::sheet_late_count), 80);
}

// The trace, line by line, as the results area shows it (without its empty
// lines between steps).
void trace_section(SheetWriter& writer, const std::vector<Job>& table) {
    heading(writer, ExtraKey::answer_key_trace);
    if (table.empty()) {
        writer.paragraph(Texts{}(writer.language(), MessageKey::no_data), trace_size, trace_size * 1.4);
        return;
    }
    // A separate, modifiable copy for the trace, since the sheet's own table is const and is still
    // needed in its own order.
    std::vector<Job> jobs = table;
    trace_schedule(jobs, writer.language(), [&writer](std::string_view line) {
        writer.paragraph(line, trace_size, trace_size * 1.4);
    });
}

// Computes the result with its own run of the passes rather than reading it out of the trace text.
// The late count printed at the end is the number of dropped jobs, so it agrees with the list
// above it.
void answer_section(SheetWriter& writer, const std::vector<Job>& table) {
    const Language language = writer.language();
    const JobsByDueDate sorted = jobs_by_due_date(table);
    const PassesResult result = run_passes(sorted.jobs);
    std::vector<std::int64_t> on_time;
    std::vector<std::int64_t> late;
    // The passes report positions in `sorted.jobs`, not job numbers or table positions. If job 1
    // is due at 9 and job 2 at 4, position 0 is job 2; indexing `table` instead would name job 1.
    for (const std::size_t index : result.on_time) on_time.push_back(sorted.jobs[index].j);
    for (const std::size_t index : result.dropped) late.push_back(sorted.jobs[index].j);

    heading(writer, ExtraKey::answer_key_result);
    writer.paragraph(extra(language, ExtraKey::sheet_on_time_jobs) + " " + format_sequence(on_time), body_size,
                     body_size * 1.5);
    writer.paragraph(extra(language, ExtraKey::sheet_late_jobs) + " " + format_sequence(late), body_size,
                     body_size * 1.5);
    const std::string late_count = format_number(static_cast<std::int64_t>(late.size()));
    const std::string job_count = format_number(static_cast<std::int64_t>(table.size()));
    writer.paragraph(substitute(ExtraTexts{}(language, ExtraKey::answer_key_fewest),
                                {{"late", late_count}, {"jobs", job_count}}),
                     body_size, body_size * 1.5);
}

// Each section receives the same unsorted table and derives what it needs from it, so the sections
// do not depend on one another's results, only on the writer's position.
void answer_key_pages(SheetWriter& writer, const ExerciseSheet& sheet) {
    title_block(writer, ExtraKey::answer_key_title, sheet);
    job_table(writer, sheet.jobs);
    trace_section(writer, sheet.jobs);
    answer_section(writer, sheet.jobs);

    // A table without jobs has nothing to chart.
    if (!sheet.jobs.empty()) {
        heading(writer, ExtraKey::chart_title);
        detail::draw_chart(writer, chart::Schedule(sheet.jobs), chart_height);
    }

    // The optimality argument: the caller hands the paragraphs over, and
    // the section appears once there are any.
    if (!sheet.optimality_argument.empty()) {
        heading(writer, ExtraKey::answer_key_optimality);
        for (const std::string& paragraph : sheet.optimality_argument) {
            writer.paragraph(paragraph, body_size, body_size * 1.45);
            writer.move_down(4);
        }
    }
}

using Pages = std::function<void(SheetWriter&, const ExerciseSheet&)>;

// Returns nothing on success. The page functions report page trouble by throwing, which lets them
// draw without checking each call; the two page exceptions are turned into a Failure here, and
// other exceptions pass on to save_sheet.
std::optional<Failure> build_sheet(detail::PdfDocument& document, const ExerciseSheet& sheet, Language language,
                                   const Pages& pages) {
    auto chosen = detail::content_fonts(document, language);
    if (auto* failure = std::get_if<Failure>(&chosen)) return *failure;
    // The writer draws with fonts reached through `chosen`, so `chosen` stays in scope until
    // drawing is over.
    detail::PdfFonts& fonts = *std::get<detail::ContentFonts>(chosen).fonts;
    try {
        SheetWriter writer(document, fonts, language);
        pages(writer, sheet);
    } catch (const detail::SheetPageFailure&) {
        return document.failure("cannot add a page");
    } catch (const detail::SheetPageLimit&) {
        return detail::too_many_pages();
    }
    // Catches document errors that raised no exception while drawing. The writer has already gone
    // out of scope here; without this check a badly drawn document would go on to be written.
    if (auto failure = document.failed("cannot draw the sheet")) return *failure;
    return std::nullopt;
}

// The common path of both kinds of sheet. The destination is first used by write_document, after
// the whole document has been built, so a failure while drawing leaves it untouched. No exception
// leaves the try block: what is thrown becomes an ExportResult.
ExportResult save_sheet(const ExerciseSheet& sheet, Language language, const std::filesystem::path& path,
                        const Pages& pages) {
    try {
        detail::PdfDocument document;
        if (auto failure = build_sheet(document, sheet, language, pages)) return detail::result_of(std::move(*failure));
        return detail::write_document(document, path);
    } catch (...) {
        return result_of_exception(std::current_exception());
    }
}

// The least height, in points, that the answer key's job table, trace and
// optimality argument take: every trace line and every paragraph of the
// argument is at least one row, and the table at least a third of its jobs'
// rows (three blocks side by side). Wrapped rows, headings and the chart
// only add to it.
double answer_key_least_height(std::span<const Job> table) {
    // No jobs means zero height and so zero pages, which answer_key_refused lets through.
    if (table.empty()) return 0;
    const PassesResult result = run_passes(jobs_by_due_date(table).jobs);
    const auto trace_lines = static_cast<double>(trace_line_count(result, table.size()));
    // Rounds up to whole rows: with three blocks side by side, 10 jobs give (10 + 2) / 3 = 4 rows.
    const auto table_rows =
        static_cast<double>((table.size() + detail::table_most_blocks - 1) / detail::table_most_blocks);
    // Counts one paragraph of the argument for each dropped job.
    const auto argument_paragraphs = static_cast<double>(result.dropped.size());
    return table_rows * detail::table_row_height + trace_lines * trace_size * 1.4 +
           argument_paragraphs * (body_size * 1.45 + 4);
}

}  // namespace

// Runs the passes but draws nothing, so an oversized key can be turned down early. A part of a
// page counts as a whole one: 2.1 pages of height give 3.
std::uint64_t answer_key_least_pages(std::span<const Job> table) {
    // No page holds more than the room between its top and bottom margins.
    return static_cast<std::uint64_t>(std::ceil(answer_key_least_height(table) / SheetWriter::page_room));
}

std::optional<ExportResult> answer_key_refused(std::span<const Job> table) {
    // Exactly pdf_max_pages is still accepted.
    if (answer_key_least_pages(table) <= pdf_max_pages) return std::nullopt;
    return detail::result_of(detail::too_many_pages());
}

// Copies the jobs out of the span, so the sheet does not depend on the caller's table. The title
// of a confirmed argument is left out because answer_key_pages puts its own heading above the
// paragraphs.
ExerciseSheet exercise_sheet(std::span<const Job> table, std::string code, Language language) {
    ExerciseSheet sheet{{table.begin(), table.end()}, std::move(code), {}};
    // Returns before a step model is built; the empty argument makes answer_key_pages leave out
    // that section.
    if (table.empty()) return sheet;
    const steps::StepModel model(table);
    const steps::OptimalityArgument argument = steps::optimality_argument(model);
    const std::size_t lines = steps::argument_line_count(argument);
    // A confirmed argument opens with its title; a disagreement is one line.
    for (std::size_t line = argument.confirmed() ? 1 : 0; line < lines; ++line) {
        // The argument is put into words with the due-date-ordered jobs of the same model it was
        // made from.
        sheet.optimality_argument.push_back(steps::argument_line(argument, model.edd_jobs(), line, language));
    }
    return sheet;
}

// Has no page estimate beforehand; a table too long for the page limit is reported by build_sheet
// while drawing.
ExportResult save_worksheet(const ExerciseSheet& sheet, Language language, const std::filesystem::path& path) {
    return save_sheet(sheet, language, path, worksheet_pages);
}

// Tests the estimate before any drawing starts. A key that passes can still run out of pages,
// since headings, wrapped lines and the chart are not in the estimate; build_sheet then reports
// the same too_many_pages failure.
ExportResult save_answer_key(const ExerciseSheet& sheet, Language language, const std::filesystem::path& path) {
    if (auto refused = answer_key_refused(sheet.jobs)) return std::move(*refused);
    return save_sheet(sheet, language, path, answer_key_pages);
}

}  // namespace hodgson
