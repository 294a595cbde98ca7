// SPDX-License-Identifier: GPL-3.0-or-later

#include "pdf_file.h"

#include "hodgson/export/failure_reason.h"
#include "replace_file.h"

#include <exception>
#include <string>

namespace hodgson::detail {

// The page limit is filled in only for the status it explains; other failures leave it at its
// default.
ExportResult result_of(Failure failure) {
    ExportResult result{failure.status, std::move(failure.message)};
    if (result.status == ExportStatus::too_many_pages) result.page_limit = pdf_max_pages;
    return result;
}

Failure too_many_pages() {
    return Failure{ExportStatus::too_many_pages,
                   "the PDF would have more than " + std::to_string(pdf_max_pages) + " pages"};
}

// Opens the replacement, streams the document into it and commits. A target that cannot be opened
// is thus reported before the PDF is built in memory.
ExportResult write_document(PdfDocument& document, const std::filesystem::path& path) {
    FileReplacement file;
    try {
        if (auto error = file.start(path)) {
            return {ExportStatus::write_failed, std::move(*error), file.system_error(), 0, file.file_refused()};
        }
    } catch (...) {
        return result_of_exception(std::current_exception());
    }
    // A failure here may come after some pieces were written, so it returns without reaching the
    // commit.
    if (auto failure = document.save([&file](std::string_view bytes) { file.write(bytes); })) {
        return result_of(std::move(*failure));
    }
    try {
        // Comes last, once save has handed over every byte.
        if (auto error = file.commit()) return {ExportStatus::write_failed, std::move(*error), file.system_error()};
    } catch (...) {
        return result_of_exception(std::current_exception());
    }
    return {};
}

}  // namespace hodgson::detail
