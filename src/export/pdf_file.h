// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The last step of every PDF the application writes: the finished document
// goes into a new file beside the path, a piece at a time, and takes the
// path's place only when complete.

#include "hodgson/export/export.h"
#include "pdf_document.h"

#include <filesystem>

namespace hodgson::detail {

// A failure of the document as the result a save reports.
ExportResult result_of(Failure failure);

// A document that would pass pdf_max_pages: every PDF of the application is
// refused with this one failure.
Failure too_many_pages();

ExportResult write_document(PdfDocument& document, const std::filesystem::path& path);

}  // namespace hodgson::detail
