// SPDX-License-Identifier: GPL-3.0-or-later

#include "put_in_place.h"

#include "replace_file.h"

#include <exception>

namespace hodgson::detail {

ExportResult put_in_place(const std::filesystem::path& path, std::string_view bytes) {
    try {
        if (auto error = replace_file(path, bytes)) return {ExportStatus::write_failed, std::move(*error)};
    } catch (const std::exception& error) {
        return {ExportStatus::write_failed, error.what()};
    }
    return {};
}

}  // namespace hodgson::detail

namespace hodgson {

ExportResult save_file(std::string_view bytes, const std::filesystem::path& path) {
    return detail::put_in_place(path, bytes);
}

}  // namespace hodgson
