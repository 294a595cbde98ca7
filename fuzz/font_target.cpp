// SPDX-License-Identifier: GPL-3.0-or-later

// The TrueType check, and the PDF writer on every font file the check accepts.

#include "support.h"

#include "hodgson/export/export.h"
#include "hodgson/export/truetype_check.h"
#include "hodgson/results_content.h"
#include "hodgson/scheduler.h"
#include "hodgson/visual_form.h"

#include <string>
#include <vector>

namespace hodgson::fuzz {
namespace {

using detail::expect;

// A Persian trace as the results area shows it, an English line and one line already in display form.
const std::string& persian_content() {
    static const std::string content = [] {
        std::vector<Job> jobs{{1, 4, 5}, {2, 3, 6}, {3, 2, 7}, {4, 5, 8}};
        std::vector<Job> sorted = jobs;
        std::string text = results_content(sorted, Language::persian);
        const std::vector<std::string> english = build_history(jobs, Language::english);
        text += english.front() + "\n";
        text += hodgson::visual_form(english.back()) + "\n";
        text += hodgson::visual_form(build_history(jobs, Language::persian).back()) + "\n";
        return text;
    }();
    return content;
}

}  // namespace

void font(Input data) {
    const std::string_view bytes = detail::as_text(data);
    const std::optional<std::string> problem = truetype_font_problem(bytes);

    const std::filesystem::path& directory = detail::work_directory("font");
    detail::write_file(directory / persian_font_file, bytes);
    const detail::InDirectory in_directory(directory);
    const ExportResult result = save_pdf(persian_content(), Language::persian, "result.pdf");
    if (problem) {
        expect(result.status == ExportStatus::font_unusable,
               "save_pdf uses a font that the check refuses (" + *problem + "): status " +
                   std::to_string(static_cast<int>(result.status)) + " " + result.message);
    } else {
        // The writer may still refuse a font that passed the check, but
        // nothing else may go wrong.
        expect(result.ok() || result.status == ExportStatus::font_unusable ||
                   result.status == ExportStatus::pdf_failed,
               "save_pdf with a checked font gives status " + std::to_string(static_cast<int>(result.status)) +
                   " " + result.message);
    }
}

}  // namespace hodgson::fuzz
