// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Helpers for the export tests: a private working directory per test, file
// reading and writing, and a PDF reader built on poppler that reports pages,
// fonts and each line of text with its position.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hodgson_test {

// A new empty directory under the system's temporary directory, made the
// working directory for the object's lifetime and removed afterwards.
class WorkingDirectory {
public:
    WorkingDirectory();
    ~WorkingDirectory();
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
    // Names of the entries in the directory, sorted.
    std::vector<std::string> entries() const;

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, std::string_view bytes);

// The real font, copied into the working directory as "Vazir.ttf".
std::filesystem::path fixture_font();
void install_persian_font();

// One line of text as a PDF reader finds it: the words of one baseline, left
// to right, joined by single spaces.
struct PdfLine {
    int page = 0;           // 0-based
    double left = 0;        // x of the first word's left edge
    double right = 0;       // x of the last word's right edge
    double baseline = 0;    // y from the bottom edge of the page
    std::string text;       // UTF-8
    std::string font;       // font of the first word
};

struct PdfFont {
    std::string name;
    bool embedded = false;
};

struct PdfPage {
    double width = 0;
    double height = 0;
};

struct PdfContent {
    bool loaded = false;
    std::vector<PdfPage> pages;
    std::vector<PdfFont> fonts;
    std::vector<PdfLine> lines;  // page by page, top to bottom

    std::vector<std::string> texts() const;
};

PdfContent read_pdf(const std::filesystem::path& path);

// How much ink the first page puts on paper when rendered: the sum of the
// darkness of its pixels at 300 dpi. Negative when it cannot be rendered.
double ink_on_first_page(const std::filesystem::path& path);

// Code points of a UTF-8 text, for counting and replacing characters.
std::u32string to_utf32(std::string_view utf8);
std::string to_utf8(std::u32string_view text);

// Runs of spaces collapsed to one and spaces at both ends removed: the form in
// which a PDF reader gives a line back.
std::string collapse_spaces(std::string_view text);

}  // namespace hodgson_test
