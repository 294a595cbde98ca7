// SPDX-License-Identifier: GPL-3.0-or-later

#include "font_file.h"

#include "hodgson/export/truetype_check.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace hodgson::detail {

FontFile read_checked_font(const std::filesystem::path& path) {
    FontFile font;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        font.problem = "not a regular file";
        return font;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        font.problem = std::strerror(errno);
        return font;
    }
    // The first bytes tell a collection or another kind of font file from a
    // single TrueType font, which saves reading a large collection whole.
    char buffer[1 << 16];
    std::size_t got = std::fread(buffer, 1, font_signature_size, file.get());
    font.bytes.append(buffer, got);
    // Room for the whole file at once; what is read decides, not the size.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size <= largest_font_file) font.bytes.reserve(static_cast<std::size_t>(size) + 1);
    if (got == font_signature_size) {
        if (auto problem = font_signature_problem(font.bytes)) {
            font.problem = std::move(problem);
            return font;
        }
    }
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        font.bytes.append(buffer, got);
        // The check refuses anything this large; there is no need to read on.
        if (font.bytes.size() > largest_font_file) break;
    }
    if (std::ferror(file.get())) {
        font.problem = "cannot read it";
        return font;
    }
    font.problem = truetype_font_problem(font.bytes);
    return font;
}

}  // namespace hodgson::detail
