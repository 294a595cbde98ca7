// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/export/export.h"

#include "hodgson/export/content_lines.h"
#include "hodgson/visual_form.h"
#include "put_in_place.h"

#include <exception>
#include <new>

namespace hodgson {
namespace {

#ifdef _WIN32
constexpr std::string_view host_line_end = "\r\n";
#else
constexpr std::string_view host_line_end = "\n";
#endif

std::string with_host_line_ends(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool first = true;
    for (const std::string_view line : content_lines(text)) {
        if (!first) out += host_line_end;
        first = false;
        out += line;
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
    return detail::put_in_place(path, bytes);
}

}  // namespace hodgson
