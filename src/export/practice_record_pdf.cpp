// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/export/failure_reason.h"
#include "hodgson/export/practice_record.h"
#include "pdf_content_fonts.h"
#include "pdf_document.h"
#include "pdf_file.h"
#include "sheet_table.h"
#include "sheet_writer.h"

#include <exception>
#include <optional>
#include <span>
#include <variant>

namespace hodgson {
namespace {

using detail::Failure;
using detail::Rgb;
using detail::SheetWriter;

// Writes a practice record as a PDF. save_practice_record makes the document, build_record chooses
// the fonts and lets draw place the lines from practice_record_lines through a SheetWriter, and
// write_document puts the result at the path. Problems while building come back as a Failure, and
// the file is written only when there is none. Other exceptions are turned into a result at the
// outermost call.
constexpr double title_size = detail::sheet_title_size;
constexpr double heading_size = detail::sheet_heading_size;
constexpr double body_size = detail::sheet_body_size;
// The answers stand under their question, set in from the start of reading.
constexpr double answer_indent = 18;

constexpr Rgb muted = detail::sheet_muted;
constexpr Rgb right_colour{0.10, 0.42, 0.18};
constexpr Rgb wrong_colour{0.70, 0.12, 0.10};

// The jobs in table order, from the exercise's due-date order and rows.
std::vector<Job> table_of(const practice::Exercise& exercise) {
    const steps::StepModel& model = exercise.model();
    std::vector<Job> jobs(model.job_count());
    // Entry i of rows() is the table row of the job at place i of the due-date order. If that
    // order is C, A and the rows are 1, 0, then C goes to row 1 and A to row 0. This needs the
    // rows to be a permutation of 0 to the job count less one; a repeated row would leave another
    // one empty.
    for (std::size_t i = 0; i < jobs.size(); ++i) jobs[model.rows()[i]] = model.edd_jobs()[i];
    return jobs;
}

// The kind of a line alone decides its size, spacing, colour and indent. The switch has no
// default, so a new RecordLineKind needs a case here or its lines are left out of the PDF.
void draw(SheetWriter& writer, const std::vector<RecordLine>& lines, std::span<const Job> jobs) {
    const double body_leading = body_size * 1.45;
    for (const RecordLine& line : lines) {
        switch (line.kind) {
        case RecordLineKind::title:
            writer.paragraph(line.text, title_size, title_size * 1.4);
            break;
        case RecordLineKind::detail:
            writer.paragraph(line.text, body_size, body_size * 1.5, muted);
            break;
        case RecordLineKind::table:
            writer.move_down(8);
            // The line's own text is not used here; the table is drawn from the jobs passed in.
            detail::job_table(writer, jobs);
            break;
        case RecordLineKind::heading:
            // A heading stays with a few lines of what follows it.
            writer.keep_together(heading_size * 1.6 + 3 * body_leading);
            writer.move_down(6);
            writer.paragraph(line.text, heading_size, heading_size * 1.6);
            break;
        case RecordLineKind::question:
            // A question stays with its first answer.
            writer.keep_together(4 + 2 * body_leading);
            // These 4 points are the ones counted in the space reserved just above, so the two
            // numbers must change together.
            writer.move_down(4);
            writer.paragraph(line.text, body_size, body_leading);
            break;
        case RecordLineKind::right_try:
            writer.paragraph(line.text, body_size, body_leading, right_colour, answer_indent);
            break;
        case RecordLineKind::wrong_try:
            writer.paragraph(line.text, body_size, body_leading, wrong_colour, answer_indent);
            break;
        case RecordLineKind::right_answer:
            writer.paragraph(line.text, body_size, body_leading, {}, answer_indent);
            break;
        case RecordLineKind::not_answered:
            writer.paragraph(line.text, body_size, body_leading, muted, answer_indent);
            break;
        case RecordLineKind::score:
            writer.paragraph(line.text, body_size, body_leading);
            break;
        case RecordLineKind::mistake:
            writer.paragraph(line.text, body_size, body_leading, {}, answer_indent);
            break;
        }
    }
}

std::optional<Failure> build_record(detail::PdfDocument& document, const PracticeRecordInput& input,
                                    Language language) {
    auto chosen = detail::content_fonts(document, language);
    if (auto* failure = std::get_if<Failure>(&chosen)) return *failure;
    // The fonts are reached through `chosen`, which therefore has to outlive the writer that draws
    // with them.
    detail::PdfFonts& fonts = *std::get<detail::ContentFonts>(chosen).fonts;
    const std::vector<Job> jobs = table_of(input.session.exercise());
    try {
        // The writer reports a page it cannot add, or one page too many, by throwing. It lives
        // inside the try so that both become a Failure for the caller.
        SheetWriter writer(document, fonts, language);
        draw(writer, practice_record_lines(input, language), jobs);
    } catch (const detail::SheetPageFailure&) {
        return document.failure("cannot add a page");
    } catch (const detail::SheetPageLimit&) {
        return detail::too_many_pages();
    }
    // Not every drawing error arrives as an exception, so the document is asked once more before
    // it counts as complete.
    if (auto failure = document.failed("cannot draw the record")) return *failure;
    return std::nullopt;
}

}  // namespace

ExportResult save_practice_record(const std::filesystem::path& path, const PracticeRecordInput& input,
                                  Language language) {
    try {
        detail::PdfDocument document;
        // Returning here leaves the path alone: a record that could not be built never reaches
        // write_document.
        if (auto failure = build_record(document, input, language)) return detail::result_of(std::move(*failure));
        return detail::write_document(document, path);
    } catch (...) {
        return result_of_exception(std::current_exception());
    }
}

}  // namespace hodgson
