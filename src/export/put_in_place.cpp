// SPDX-License-Identifier: GPL-3.0-or-later

#include "put_in_place.h"

#include "replace_file.h"

#include "hodgson/export/failure_reason.h"

#include <exception>

namespace hodgson::detail {

// Turns the outcome of replace_file into the result a save reports. Success is a default
// ExportResult, an error message becomes write_failed with its system error and refusal flag, and
// an exception becomes a result instead of reaching the caller.
ExportResult put_in_place(const std::filesystem::path& path, std::string_view bytes) {
    try {
        int system_error = 0;
        bool file_refused = false;
        if (auto error = replace_file(path, bytes, &system_error, &file_refused)) {
            return {ExportStatus::write_failed, std::move(*error), system_error, 0, file_refused};
        }
    } catch (...) {
        return result_of_exception(std::current_exception());
    }
    return {};
}

}  // namespace hodgson::detail

namespace hodgson {

ExportResult save_file(std::string_view bytes, const std::filesystem::path& path) {
    return detail::put_in_place(path, bytes);
}

}  // namespace hodgson
