// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/export/job_table_file.h"

#include "hodgson/table_text.h"
#include "put_in_place.h"

#include <vector>

namespace hodgson {

// Copies the rows that are not blank, in their order, formats them with commas and returns what
// put_in_place reports for the text and path.
ExportResult save_job_table(std::span<const JobFields> rows, const std::filesystem::path& path) {
    std::vector<JobFields> kept;
    kept.reserve(rows.size());
    for (const JobFields& row : rows) {
        if (!is_blank_row(row)) kept.push_back(row);
    }
    return detail::put_in_place(path, format_table(kept, ','));
}

}  // namespace hodgson
