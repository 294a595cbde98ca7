// SPDX-License-Identifier: GPL-3.0-or-later

#include "files.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

#ifndef HODGSON_FIXTURES_DIR
#error "HODGSON_FIXTURES_DIR must name the test fixtures directory"
#endif

namespace hodgson_test {

// Moves whole files as raw bytes, finds fixtures under a directory fixed at compile time and
// splits text into lines. golden_file reads through read_file, which throws when a file cannot be
// opened or read. Reading goes through a 64 KiB buffer, and the unique_ptr closes the file on the
// throwing path too.
std::string read_file(const std::filesystem::path& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    std::string bytes;
    char buffer[1 << 16];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) bytes.append(buffer, got);
    // fread returns 0 both at the end of the file and on an error, so ferror is needed to tell a
    // complete read from a broken one.
    if (std::ferror(file.get())) throw std::runtime_error("cannot read " + path.string());
    return bytes;
}

void write_file(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::filesystem::path fixtures_dir() { return HODGSON_FIXTURES_DIR; }

std::filesystem::path fixture_font() { return fixtures_dir() / "fonts" / "Vazir.ttf"; }

std::string golden_file(std::string_view name) { return read_file(fixtures_dir() / "golden" / name); }

// Cuts at '\n' alone, so a '\r' stays in its line. "a\n\nb" gives "a", "" and "b"; empty text
// gives no lines.
std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1) {
        lines.emplace_back(text.substr(start, end - start));
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

}  // namespace hodgson_test
