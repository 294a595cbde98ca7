// SPDX-License-Identifier: GPL-3.0-or-later

#include "export_test_support.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <poppler-document.h>
#include <poppler-font.h>
#include <poppler-global.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>
#include <poppler-rectangle.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>

#ifndef HODGSON_FIXTURES_DIR
#error "HODGSON_FIXTURES_DIR must name the test fixtures directory"
#endif

namespace hodgson_test {

WorkingDirectory::WorkingDirectory() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "hodgson-export-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    path_ = pattern;
    std::filesystem::current_path(path_);
}

WorkingDirectory::~WorkingDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    // Files a test made read-only must not keep the directory from going.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> WorkingDirectory::entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

std::string read_file(const std::filesystem::path& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    std::string bytes;
    char buffer[1 << 16];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) bytes.append(buffer, got);
    return bytes;
}

void write_file(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::filesystem::path fixture_font() { return std::filesystem::path(HODGSON_FIXTURES_DIR) / "fonts" / "Vazir.ttf"; }

void install_persian_font() {
    std::filesystem::copy_file(fixture_font(), "Vazir.ttf", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions("Vazir.ttf", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

std::vector<std::string> PdfContent::texts() const {
    std::vector<std::string> out;
    for (const PdfLine& line : lines) out.push_back(line.text);
    return out;
}

namespace {

void ignore_poppler_message(const std::string&, void*) {}

std::string utf8_of(const poppler::ustring& text) {
    const poppler::byte_array bytes = text.to_utf8();
    return std::string(bytes.begin(), bytes.end());
}

// poppler gives a word's box from the font's ascent to its descent; the
// baseline lies the descent above the bottom. Helvetica's descent is 207/1000
// em; the Persian fixture's is 1100/2048 em.
double descent_of(const std::string& font) {
    if (font.find("Vazir") != std::string::npos) return 1100.0 / 2048.0;
    return 0.207;
}

struct Word {
    double left, right, bottom, size;
    std::string text;
    std::string font;
};

}  // namespace

PdfContent read_pdf(const std::filesystem::path& path) {
    poppler::set_debug_error_function(ignore_poppler_message, nullptr);
    PdfContent content;
    std::unique_ptr<poppler::document> document(poppler::document::load_from_file(path.string()));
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
            words.push_back({bbox.left(), bbox.right(), bbox.bottom(), word.get_font_size(), utf8_of(word.text()),
                             word.get_font_name()});
        }
        std::stable_sort(words.begin(), words.end(), [](const Word& a, const Word& b) {
            if (std::abs(a.bottom - b.bottom) > 0.1) return a.bottom < b.bottom;
            return a.left < b.left;
        });
        for (std::size_t first = 0; first < words.size();) {
            std::size_t last = first;
            PdfLine line;
            line.page = index;
            line.left = words[first].left;
            line.font = words[first].font;
            line.baseline = box.height() - (words[first].bottom - descent_of(line.font) * words[first].size);
            while (last < words.size() && std::abs(words[last].bottom - words[first].bottom) <= 0.1) {
                if (last > first) line.text += ' ';
                line.text += words[last].text;
                line.right = words[last].right;
                ++last;
            }
            content.lines.push_back(std::move(line));
            first = last;
        }
    }
    return content;
}

double ink_on_first_page(const std::filesystem::path& path) {
    poppler::set_debug_error_function(ignore_poppler_message, nullptr);
    if (!poppler::page_renderer::can_render()) return -1;
    std::unique_ptr<poppler::document> document(poppler::document::load_from_file(path.string()));
    if (!document || document->pages() < 1) return -1;
    std::unique_ptr<poppler::page> page(document->create_page(0));
    poppler::page_renderer renderer;
    renderer.set_image_format(poppler::image::format_gray8);
    renderer.set_render_hint(poppler::page_renderer::antialiasing, false);
    renderer.set_render_hint(poppler::page_renderer::text_antialiasing, false);
    const poppler::image image = renderer.render_page(page.get(), 300, 300);
    if (!image.is_valid() || image.format() != poppler::image::format_gray8) return -1;
    double ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        const char* row = image.const_data() + static_cast<std::ptrdiff_t>(y) * image.bytes_per_row();
        for (int x = 0; x < image.width(); ++x) ink += 255 - static_cast<unsigned char>(row[x]);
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
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace hodgson_test
