// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/export/export.h"

#include "font_file.h"
#include "hodgson/export/failure_reason.h"
#include "hodgson/unicode.h"
#include "hodgson/visual_form.h"
#include "pdf_content_fonts.h"
#include "pdf_document.h"
#include "pdf_fonts.h"
#include "pdf_rows.h"
#include "pdf_file.h"
#include "text_direction.h"

#include <cerrno>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace hodgson {
namespace {

using detail::Failure;

// The name the Persian font file is registered under in the document.
constexpr std::string_view persian_font_name = "Vazir";

std::vector<char32_t> code_points(std::string_view utf8) {
    std::vector<char32_t> out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) out.push_back(next_code_point(utf8, pos));
    return out;
}

// A line as it is to be drawn from left to right, and which way it reads.
struct DrawnLine {
    std::vector<char32_t> chars;
    bool right_to_left = false;
};

// With the Persian font, a line already in display form is drawn as it
// stands; any other line passes through visual_form once.
DrawnLine for_persian_font(std::string_view line) {
    if (is_in_visual_form(line)) {
        DrawnLine drawn{code_points(line), false};
        drawn.right_to_left = detail::visual_line_reads_right_to_left(drawn.chars);
        return drawn;
    }
    return DrawnLine{code_points(visual_form(line)), detail::reads_right_to_left(line)};
}

// Everything the Persian font file gives the document, or why it cannot.
std::variant<detail::TrueTypeFont, Failure> load_persian_font(detail::PdfDocument& document,
                                                              const std::filesystem::path& path) {
    const auto unusable = [&](const std::string& why) {
        return Failure{ExportStatus::font_unusable, "cannot use the font '" + path.string() + "': " + why};
    };
    detail::FontFile file = detail::read_checked_font(path);
    if (file.problem) return unusable(*file.problem);
    auto loaded = document.load_truetype(std::move(file.bytes), persian_font_name);
    if (auto* problem = std::get_if<std::string>(&loaded)) return unusable(*problem);
    return std::get<detail::TrueTypeFont>(loaded);
}

}  // namespace

namespace detail {

std::variant<ContentFonts, Failure> content_fonts(PdfDocument& document, Language language) {
    const std::filesystem::path font_path(persian_font_file);
    std::error_code ignored;
    ContentFonts chosen;
    chosen.persian_font = language == Language::persian && std::filesystem::exists(font_path, ignored);
    if (chosen.persian_font) {
        auto loaded = load_persian_font(document, font_path);
        if (auto* failure = std::get_if<Failure>(&loaded)) return *failure;
        chosen.fonts = PdfFonts::truetype_first(document, std::get<TrueTypeFont>(loaded));
    } else {
        HPDF_Font helvetica = document.helvetica();
        if (!helvetica) return document.failure("cannot set up Helvetica");
        chosen.fonts = PdfFonts::helvetica_first(document, helvetica);
    }
    return chosen;
}

}  // namespace detail

namespace {

// The lines of content handed over in parts, split as content_lines splits
// the whole content: at LF, CR LF and a lone CR, the text after the last
// break a line too. A CR that ends a part waits for the next one, which may
// begin with its LF.
class PartLines {
public:
    explicit PartLines(const ContentParts& next_part) : next_part_(next_part) {}

    // The next line, or nothing after the last one; valid until the next call.
    std::optional<std::string_view> next() {
        if (finished_) return std::nullopt;
        for (;;) {
            if (skip_lf_ && pos_ < part_.size()) {
                skip_lf_ = false;
                if (part_[pos_] == '\n') ++pos_;
            }
            const std::size_t end = part_.find_first_of("\r\n", pos_);
            if (end != std::string_view::npos) {
                const std::string_view piece = part_.substr(pos_, end - pos_);
                pos_ = end + 1;
                if (part_[end] == '\r') {
                    if (pos_ == part_.size()) {
                        skip_lf_ = true;
                    } else if (part_[pos_] == '\n') {
                        ++pos_;
                    }
                }
                if (held_.empty()) return piece;
                held_ += piece;
                line_.swap(held_);
                held_.clear();
                return line_;
            }
            held_ += part_.substr(std::min(pos_, part_.size()));
            part_ = next_part_();
            pos_ = 0;
            if (part_.empty()) {
                finished_ = true;
                line_.swap(held_);
                held_.clear();
                return line_;
            }
        }
    }

private:
    const ContentParts& next_part_;
    std::string_view part_;
    std::size_t pos_ = 0;
    bool skip_lf_ = false;
    bool finished_ = false;
    std::string held_;  // the start of a line that goes on in the next part
    std::string line_;
};

std::optional<Failure> build_pdf(detail::PdfDocument& document, const ContentParts& next_part, Language language) {
    namespace page = detail::page;
    auto chosen = detail::content_fonts(document, language);
    if (auto* failure = std::get_if<Failure>(&chosen)) return *failure;
    const bool with_persian_font = std::get<detail::ContentFonts>(chosen).persian_font;
    const std::unique_ptr<detail::PdfFonts> fonts = std::move(std::get<detail::ContentFonts>(chosen).fonts);

    // Rows are counted on the page they fall on; a page is only started for a
    // row that has something to draw, so empty lines at the end of the
    // content never add a blank page, while empty lines before more text keep
    // their place.
    HPDF_Page current = document.new_page();
    if (!current) return document.failure("cannot add a page");
    std::size_t pages = 1;
    std::size_t page_of_row = 1;
    std::size_t row_on_page = 0;
    PartLines lines(next_part);
    while (const std::optional<std::string_view> line = lines.next()) {
        const DrawnLine drawn = with_persian_font ? for_persian_font(*line) : DrawnLine{code_points(*line), false};
        for (const detail::PdfRow& row : detail::lay_out_line(*fonts, drawn.chars, drawn.right_to_left,
                                                              with_persian_font)) {
            if (page::first_baseline - page::line_spacing * static_cast<double>(row_on_page) < page::lowest_baseline) {
                ++page_of_row;
                row_on_page = 0;
            }
            if (!row.empty()) {
                while (pages < page_of_row) {
                    if (pages == pdf_max_pages) return detail::too_many_pages();
                    HPDF_Page_EndText(current);
                    current = document.new_page();
                    if (!current) return document.failure("cannot add a page");
                    ++pages;
                }
                const double baseline = page::first_baseline - page::line_spacing * static_cast<double>(row_on_page);
                for (const detail::Run& run : row) {
                    HPDF_Page_SetFontAndSize(current, run.font, static_cast<HPDF_REAL>(page::font_size));
                    HPDF_Page_TextOut(current, static_cast<HPDF_REAL>(run.x), static_cast<HPDF_REAL>(baseline),
                                      run.text.c_str());
                }
            }
            ++row_on_page;
        }
        if (auto failure = document.failed("cannot draw the text")) return *failure;
    }
    HPDF_Page_EndText(current);
    if (auto failure = document.failed("cannot draw the text")) return *failure;
    return std::nullopt;
}

// The document built and written to the file in its place, or why not.
ExportResult write_pdf(const ContentParts& next_part, Language language, const std::filesystem::path& path) {
    detail::PdfDocument document;
    if (auto failure = build_pdf(document, next_part, language)) return detail::result_of(std::move(*failure));
    return detail::write_document(document, path);
}

}  // namespace

ExportResult save_pdf(const ContentParts& next_part, Language language, const std::filesystem::path& path) {
    try {
        return write_pdf(next_part, language, path);
    } catch (...) {
        return result_of_exception(std::current_exception());
    }
}

ExportResult save_pdf(std::string_view content, Language language, const std::filesystem::path& path) {
    // The whole content as one part, then the end.
    return save_pdf([content]() mutable { return std::exchange(content, std::string_view()); }, language, path);
}

}  // namespace hodgson
