// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Helpers for the export tests: the fonts fontconfig may find, the Persian
// font in the working directory, and a PDF reader built on poppler that
// reports pages, fonts and each line of text with its position.

#include "files.h"
#include "display_oracle.h"
#include "temporary_directory.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hodgson_test {

// The fonts that fontconfig finds while the object lives: only those in the
// given folders (none at all for an empty list), whatever the system has
// installed. Font lookups made after construction see it.
class InstalledFonts {
public:
    explicit InstalledFonts(const std::vector<std::filesystem::path>& folders);
    ~InstalledFonts();
    InstalledFonts(const InstalledFonts&) = delete;
    InstalledFonts& operator=(const InstalledFonts&) = delete;

private:
    TemporaryDirectory directory_;
    std::string previous_;
    bool had_previous_ = false;
};

// The folder of the fonts shipped with the tests (the Persian font).
std::filesystem::path fixture_fonts();

// The real font, copied into the working directory as "Vazir.ttf".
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

// The number of pages, without reading them; -1 when the file is no PDF.
int pdf_page_count(const std::filesystem::path& path);

// How much ink the first page puts on paper when rendered: the sum of the
// darkness of its pixels at 300 dpi. Negative when it cannot be rendered.
double ink_on_first_page(const std::filesystem::path& path);

// The ink of a page, rendered as ink_on_first_page does, in `count` bands
// across the page, each `height` points high, the first starting `top` points
// below the top edge. Empty when the page cannot be rendered.
std::vector<double> ink_in_bands(const std::filesystem::path& path, int page, double top, double height,
                                 std::size_t count);

// How much ink the font file's own glyph for the character leaves when drawn
// alone as ink_on_first_page renders a PDF's text: at `size` points and 300
// dpi, without anti-aliasing or hinting, by FreeType straight from the file
// (every part of a composite glyph included). Negative when the font cannot
// be read or has no glyph for the character.
double glyph_ink(const std::filesystem::path& font, char32_t c, double size);

// Code points of a UTF-8 text, for counting and replacing characters.
std::u32string to_utf32(std::string_view utf8);
std::string to_utf8(std::u32string_view text);

// Runs of spaces collapsed to one and spaces at both ends removed: the form in
// which a PDF reader gives a line back.
std::string collapse_spaces(std::string_view text);

}  // namespace hodgson_test
