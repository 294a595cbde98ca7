// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Saving the job table itself as a CSV file, for opening again later or in a
// spreadsheet.

#include "hodgson/export/export.h"
#include "hodgson/jobs.h"

#include <filesystem>
#include <span>

namespace hodgson {

// Writes the header line "j,tj,dj" and one line per row with the values as
// typed, leaving out empty rows (is_blank_row, which the reader skips too),
// UTF-8 without a byte-order mark, lines ending in LF; a value holding
// a comma, semicolon, tab, double quote or line break is quoted (RFC 4180).
// Like the other writers it replaces a file at the path only with a complete
// new one, and fails with write_failed and the reason otherwise.
ExportResult save_job_table(std::span<const JobFields> rows, const std::filesystem::path& path);

}  // namespace hodgson
