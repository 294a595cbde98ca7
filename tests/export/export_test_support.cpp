// SPDX-License-Identifier: GPL-3.0-or-later

#include "export_test_support.h"

#include "expected_texts.h"
#include "files.h"

#include <poppler-document.h>
#include <poppler-font.h>
#include <poppler-global.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>
#include <poppler-rectangle.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>


namespace hodgson_test {

std::filesystem::path fixture_fonts() { return fixtures_dir() / "fonts"; }

// Writes a complete fontconfig configuration that names only the given folders and does not
// include the system's, then points FONTCONFIG_FILE at it. The variable belongs to the whole
// process, so objects whose lifetimes overlap must end in the reverse order of their creation.
InstalledFonts::InstalledFonts(const std::vector<std::filesystem::path>& folders) {
    std::string config =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n";
    for (const auto& folder : folders) config += "  <dir>" + folder.string() + "</dir>\n";
    // The cache gets a folder of its own beside the configuration, so the tests do not use the
    // user's font cache.
    config += "  <cachedir>" + (directory_ / "cache").string() + "</cachedir>\n</fontconfig>\n";
    write_file(directory_ / "fonts.conf", config);
    // The value is copied before setenv, which may invalidate the pointer from getenv. The flag
    // tells a variable that was unset from one set to an empty text.
    if (const char* previous = std::getenv("FONTCONFIG_FILE")) {
        previous_ = previous;
        had_previous_ = true;
    }
    ::setenv("FONTCONFIG_FILE", (directory_ / "fonts.conf").c_str(), 1);
}

// This body runs before the member directory_ is destroyed, so the variable stops pointing into
// the directory while that still exists.
InstalledFonts::~InstalledFonts() {
    if (had_previous_) {
        ::setenv("FONTCONFIG_FILE", previous_.c_str(), 1);
    } else {
        ::unsetenv("FONTCONFIG_FILE");
    }
}

void install_persian_font() {
    std::filesystem::copy_file(fixture_font(), "Vazir.ttf", std::filesystem::copy_options::overwrite_existing);
    // A copied file can take over the mode of its source, so the owner's read and write rights are
    // set outright. A later test step can then overwrite the copy even if the fixture is
    // read-only.
    std::filesystem::permissions("Vazir.ttf", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

std::vector<std::string> PdfContent::texts() const {
    std::vector<std::string> out;
    for (const PdfLine& line : lines) out.push_back(line.text);
    return out;
}

namespace {

// Swallows poppler's messages, so reading a broken file on purpose does not fill the test output.
void ignore_poppler_message(const std::string&, void*) {}

std::string utf8_of(const poppler::ustring& text) {
    const poppler::byte_array bytes = text.to_utf8();
    // The byte array has no terminating zero, so the string is built from its range and not from a
    // pointer.
    return std::string(bytes.begin(), bytes.end());
}

// poppler gives a word's box from the font's ascent to its descent; the
// baseline lies the descent above the bottom. Helvetica's descent is 207/1000
// em; the Persian fixture's is 1100/2048 em.
double descent_of(const std::string& font) {
    if (font.find("Vazir") != std::string::npos) return 1100.0 / 2048.0;
    // Any font without "Vazir" in its name is measured as Helvetica. Another font in a PDF needs
    // its own value here, or its baselines come out shifted.
    return 0.207;
}

// Positions are in points, but with two origins: baseline is counted up from the bottom edge of
// the page, middle down from the top.
struct Word {
    double left, right, baseline, middle;
    std::string text;
    std::string font;
};

}  // namespace

PdfContent read_pdf(const std::filesystem::path& path) {
    poppler::set_debug_error_function(ignore_poppler_message, nullptr);
    PdfContent content;
    std::unique_ptr<poppler::document> document(poppler::document::load_from_file(path.string()));
    // An unreadable or locked file gives a result with loaded false and empty lists, not an
    // exception.
    if (!document || document->is_locked()) return content;
    content.loaded = true;
    for (const poppler::font_info& font : document->fonts()) content.fonts.push_back({font.name(), font.is_embedded()});

    for (int index = 0; index < document->pages(); ++index) {
        std::unique_ptr<poppler::page> page(document->create_page(index));
        const poppler::rectf box = page->page_rect(poppler::media_box);
        content.pages.push_back({box.width(), box.height()});

        std::vector<Word> words;
        for (const poppler::text_box& word : page->text_list(poppler::page::text_list_include_font)) {
            const poppler::rectf bbox = word.bbox();
            const std::string font = word.get_font_name();
            // poppler measures boxes from the top, so the y is turned over. On a 792-point page,
            // 12-point Helvetica with its box bottom at 100 has its baseline at 792 - (100 - 0.207
            // * 12) = 694.48.
            const double baseline = box.height() - (bbox.bottom() - descent_of(font) * word.get_font_size());
            words.push_back({bbox.left(), bbox.right(), baseline, (bbox.top() + bbox.bottom()) / 2,
                             utf8_of(word.text()), font});
        }
        // Words of one line may come in fonts of different heights, and a
        // reader may join pieces of two fonts into one word, so words are
        // put together by the middle of their boxes, and the line's baseline
        // is the one most of its words agree on.
        std::stable_sort(words.begin(), words.end(), [](const Word& a, const Word& b) {
            if (std::abs(a.middle - b.middle) > 1.5) return a.middle < b.middle;
            return a.left < b.left;
        });
        // Each round takes one line. The first word matches itself, so last moves on by at least
        // one and the loop ends.
        for (std::size_t first = 0; first < words.size();) {
            std::size_t last = first;
            PdfLine line;
            line.page = index;
            line.left = words[first].left;
            line.font = words[first].font;
            std::size_t best_votes = 0;
            // Distances are taken from the line's first word, not from the previous one, so small
            // steps cannot add up and pull in the next line.
            while (last < words.size() && std::abs(words[last].middle - words[first].middle) <= 1.5) {
                if (last > first) line.text += ' ';
                line.text += words[last].text;
                line.right = words[last].right;
                std::size_t votes = 0;
                for (std::size_t other = first; other < words.size() &&
                                                std::abs(words[other].middle - words[first].middle) <= 1.5;
                     ++other) {
                    if (std::abs(words[other].baseline - words[last].baseline) <= 0.1) ++votes;
                }
                // Strictly more votes are needed, so in a tie the leftmost word decides.
                if (votes > best_votes) {
                    best_votes = votes;
                    line.baseline = words[last].baseline;
                }
                ++last;
            }
            content.lines.push_back(std::move(line));
            first = last;
        }
    }
    return content;
}

int pdf_page_count(const std::filesystem::path& path) {
    poppler::set_debug_error_function(ignore_poppler_message, nullptr);
    std::unique_ptr<poppler::document> document(poppler::document::load_from_file(path.string()));
    return document ? document->pages() : -1;
}

namespace {

// The page rendered in shades of grey at 300 dpi, without anti-aliasing.
std::optional<poppler::image> rendered_page(const std::filesystem::path& path, int index) {
    poppler::set_debug_error_function(ignore_poppler_message, nullptr);
    // poppler can be built without a rendering backend; the ink functions then report failure
    // through their own return values.
    if (!poppler::page_renderer::can_render()) return std::nullopt;
    std::unique_ptr<poppler::document> document(poppler::document::load_from_file(path.string()));
    if (!document || document->pages() <= index) return std::nullopt;
    std::unique_ptr<poppler::page> page(document->create_page(index));
    poppler::page_renderer renderer;
    renderer.set_image_format(poppler::image::format_gray8);
    renderer.set_render_hint(poppler::page_renderer::antialiasing, false);
    renderer.set_render_hint(poppler::page_renderer::text_antialiasing, false);
    poppler::image image = renderer.render_page(page.get(), 300, 300);
    // ink_in_pixel_rows reads one byte per pixel, so an image in another format must not get
    // through.
    if (!image.is_valid() || image.format() != poppler::image::format_gray8) return std::nullopt;
    return image;
}

// Takes the rows from first up to but not including end. Rows outside the image are cut off, so a
// band that reaches past the page counts only its part on the page.
double ink_in_pixel_rows(const poppler::image& image, int first, int end) {
    double ink = 0;
    for (int y = std::max(first, 0); y < std::min(end, image.height()); ++y) {
        // Rows are stepped by bytes_per_row, since a row may be padded beyond its width.
        const char* row = image.const_data() + static_cast<std::ptrdiff_t>(y) * image.bytes_per_row();
        // White is 255 and adds nothing, black is 0 and adds 255. Without the cast, light pixels
        // would be negative where char is signed.
        for (int x = 0; x < image.width(); ++x) ink += 255 - static_cast<unsigned char>(row[x]);
    }
    return ink;
}

}  // namespace

double ink_on_first_page(const std::filesystem::path& path) {
    const std::optional<poppler::image> image = rendered_page(path, 0);
    if (!image) return -1;
    return ink_in_pixel_rows(*image, 0, image->height());
}

std::vector<double> ink_in_bands(const std::filesystem::path& path, int page, double top, double height,
                                 std::size_t count) {
    const std::optional<poppler::image> image = rendered_page(path, page);
    if (!image) return {};
    // At 300 dpi a 12-point band is 12 * 300 / 72 = 50 rows high. Both edges are rounded in the
    // same way, so one band ends where the next begins.
    const auto pixel = [](double points) { return static_cast<int>(std::lround(points * 300 / 72)); };
    std::vector<double> bands;
    for (std::size_t i = 0; i < count; ++i) {
        const double start = top + height * static_cast<double>(i);
        bands.push_back(ink_in_pixel_rows(*image, pixel(start), pixel(start + height)));
    }
    return bands;
}

double glyph_ink(const std::filesystem::path& font, char32_t c, double size) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return -1;
    const std::unique_ptr<FT_LibraryRec_, FT_Error (*)(FT_Library)> library_owner(library, FT_Done_FreeType);
    FT_Face face = nullptr;
    if (FT_New_Face(library, font.c_str(), 0, &face) != 0) return -1;
    // Declared after the library's owner and so released before it. FT_Done_FreeType also frees
    // the faces still open, so the other order would free the face twice.
    const std::unique_ptr<FT_FaceRec_, FT_Error (*)(FT_Face)> face_owner(face, FT_Done_Face);
    const FT_UInt glyph = FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
    // Index 0 is the font's glyph for missing characters; its ink would say nothing about the
    // character asked for.
    if (glyph == 0) return -1;
    // FreeType takes sizes in 64ths of a point, so 12 points become 768. The width 0 means the
    // same as the height.
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size * 64), 300, 300) != 0) return -1;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_TARGET_MONO) != 0) return -1;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0) return -1;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    double ink = 0;
    for (unsigned y = 0; y < bitmap.rows; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        for (unsigned x = 0; x < bitmap.width; ++x) {
            // One bit per pixel, highest bit first: x = 10 is byte 1 with the mask 0x20. A set
            // pixel adds 255, as a black one does in ink_in_pixel_rows, so the two sums can be
            // compared.
            if (row[x / 8] & (0x80 >> (x % 8))) ink += 255;
        }
    }
    return ink;
}

// The core tests' own codec, independent of the code under test.
std::u32string to_utf32(std::string_view utf8) {
    const auto decoded = decode_utf8(utf8);
    if (!decoded) throw std::invalid_argument("not valid UTF-8");
    return *decoded;
}

std::string to_utf8(std::u32string_view text) { return encode_utf8(text); }

std::string collapse_spaces(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // An empty result counts like a preceding space, which drops leading spaces. At most one
        // is then left at the end, so a single pop_back is enough: "  a  b " becomes "a b". Tabs
        // and other white space stay.
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace hodgson_test
