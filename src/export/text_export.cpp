// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/export/export.h"

#include "hodgson/visual_form.h"
#include "replace_file.h"

#include <exception>
#include <new>

namespace hodgson {
namespace {

#ifdef _WIN32
constexpr std::string_view host_line_end = "\r\n";
#else
constexpr std::string_view host_line_end = "\n";
#endif

// Every line break (LF, CR LF or a lone CR) becomes the host's line end.
std::string with_host_line_ends(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            out += host_line_end;
        } else if (c == '\r') {
            out += host_line_end;
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

ExportResult save_text(std::string_view content, Language language, const std::filesystem::path& path) {
    std::string bytes;
    try {
        bytes = with_host_line_ends(language == Language::persian ? visual_form(content) : std::string(content));
    } catch (const std::bad_alloc&) {
        return {ExportStatus::convert_failed, "not enough memory to convert the text"};
    } catch (const std::exception& error) {
        return {ExportStatus::convert_failed, std::string("cannot convert the text for display: ") + error.what()};
    }
    try {
        if (auto error = detail::replace_file(path, bytes)) return {ExportStatus::write_failed, std::move(*error)};
    } catch (const std::exception& error) {
        return {ExportStatus::write_failed, error.what()};
    }
    return {};
}

}  // namespace hodgson
