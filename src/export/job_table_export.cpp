// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/export/job_table_file.h"

#include "hodgson/table_text.h"
#include "replace_file.h"

#include <exception>

namespace hodgson {

ExportResult save_job_table(std::span<const JobFields> rows, const std::filesystem::path& path) {
    try {
        if (auto error = detail::replace_file(path, format_table(rows, ','))) {
            return {ExportStatus::write_failed, std::move(*error)};
        }
    } catch (const std::exception& error) {
        return {ExportStatus::write_failed, error.what()};
    }
    return {};
}

}  // namespace hodgson
