// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/export/job_table_file.h"

#include "hodgson/table_text.h"
#include "put_in_place.h"

namespace hodgson {

ExportResult save_job_table(std::span<const JobFields> rows, const std::filesystem::path& path) {
    return detail::put_in_place(path, format_table(rows, ','));
}

}  // namespace hodgson
