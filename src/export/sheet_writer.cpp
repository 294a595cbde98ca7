// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheet_writer.h"

#include "hodgson/unicode.h"
#include "pdf_rows.h"
#include "text_direction.h"

#include <unicode/uchar.h>

namespace hodgson::detail {
namespace {

constexpr char32_t right_to_left_mark = 0x200F;
constexpr char32_t left_to_right_mark = 0x200E;

// The top of a page's free room: the first baseline of the result PDF plus
// room for the ascent of its text.
constexpr double page_top = page::first_baseline + page::font_size;
constexpr double page_bottom = page::lowest_baseline - 4;

HPDF_REAL real(double value) { return static_cast<HPDF_REAL>(value); }

// Whether any character is a right-to-left letter: a text without one (a
// number, "-3", "j") is drawn as it stands even on a Persian sheet.
bool has_right_to_left_letter(std::string_view logical) {
    for (std::size_t pos = 0; pos < logical.size();) {
        const auto direction = u_charDirection(static_cast<UChar32>(next_code_point(logical, pos)));
        if (direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC) return true;
    }
    return false;
}

}  // namespace

const double SheetWriter::page_room = page_top - page_bottom;

SheetWriter::SheetWriter(PdfDocument& document, PdfFonts& fonts, Language language)
    : document_(document), fonts_(fonts), language_(language) {
    new_page();
}

void SheetWriter::new_page() {
    // The document begins a text object on every new page; drawing here
    // mixes shapes and text, so each text opens its own.
    if (pages_ == pdf_max_pages) throw SheetPageLimit{};
    page_ = document_.new_page();
    if (!page_) throw SheetPageFailure{};
    HPDF_Page_EndText(page_);
    ++pages_;
    cursor_ = page_top;
}

double SheetWriter::room() const { return cursor_ - page_bottom; }

void SheetWriter::keep_together(double height) {
    if (room() < height) new_page();
}

double SheetWriter::start_x() const { return right_to_left() ? page::right_edge_of_text : page::left_margin; }
double SheetWriter::end_x() const { return right_to_left() ? page::left_margin : page::right_edge_of_text; }
double SheetWriter::from_start(double points) const {
    return right_to_left() ? start_x() - points : start_x() + points;
}

SheetWriter::Drawn SheetWriter::drawn(std::string_view logical) {
    Drawn out;
    if (!right_to_left() || !has_right_to_left_letter(logical)) {
        out.chars.reserve(logical.size());
        for (std::size_t pos = 0; pos < logical.size();) out.chars.push_back(next_code_point(logical, pos));
        out.right_to_left = reads_right_to_left(logical);
        return out;
    }
    // Persian text reads right to left even where it begins with a Latin
    // letter or a digit ("j: ..."): a leading mark sets the direction, and is
    // not drawn.
    visual_.clear();
    if (reads_right_to_left(logical)) {
        converter_.append(logical, visual_);
    } else {
        std::string marked;
        append_utf8(marked, right_to_left_mark);
        marked += logical;
        converter_.append(marked, visual_);
    }
    for (std::size_t pos = 0; pos < visual_.size();) {
        const char32_t c = next_code_point(visual_, pos);
        if (c != right_to_left_mark && c != left_to_right_mark) out.chars.push_back(c);
    }
    out.right_to_left = true;
    return out;
}

void SheetWriter::draw_runs(const std::vector<char32_t>& chars, double x, double baseline, double size, Rgb colour) {
    set_fill(colour);
    HPDF_Page_BeginText(page_);
    HPDF_Font current = nullptr;
    std::string run;
    double run_x = x;
    const auto flush = [&] {
        if (run.empty()) return;
        HPDF_Page_SetFontAndSize(page_, current, real(size));
        HPDF_Page_TextOut(page_, real(run_x), real(baseline), run.c_str());
        run.clear();
    };
    const std::vector<const DrawnChar*> glyphs = fonts_.draw(chars);
    for (const DrawnChar* drawn_char : glyphs) {
        const DrawnChar& glyph = *drawn_char;
        if (glyph.font != current) {
            flush();
            current = glyph.font;
            run_x = x;
        }
        run += glyph.code;
        x += static_cast<double>(glyph.width) * size / 1000;
    }
    flush();
    HPDF_Page_EndText(page_);
}

double SheetWriter::width(std::string_view logical, double size) { return width_of(drawn(logical).chars, size); }

// Characters are measured as a line, since the font that draws a letter may
// depend on the word it stands in.
double SheetWriter::width_of(std::span<const char32_t> chars, double size) {
    double total = 0;
    for (const DrawnChar* glyph : fonts_.draw(chars)) total += static_cast<double>(glyph->width);
    return total * size / 1000;
}

void SheetWriter::text(std::string_view logical, double x, double baseline, double size, Anchor anchor,
                       Rgb colour) {
    const Drawn line = drawn(logical);
    const double total = width_of(line.chars, size);
    const double left = anchor == Anchor::left ? x : anchor == Anchor::centre ? x - total / 2 : x - total;
    draw_runs(line.chars, left, baseline, size, colour);
}

void SheetWriter::paragraph(std::string_view logical, double size, double leading, Rgb colour, double indent) {
    const Drawn line = drawn(logical);
    const TextFrame frame{size, page::left_margin + (right_to_left() ? 0 : indent),
                          page::right_edge_of_text - (right_to_left() ? indent : 0)};
    for (const PdfRow& row : lay_out_line(fonts_, line.chars, line.right_to_left, right_to_left(), frame)) {
        keep_together(leading);
        const double baseline = cursor_ - size;
        set_fill(colour);
        HPDF_Page_BeginText(page_);
        for (const Run& run : row) {
            HPDF_Page_SetFontAndSize(page_, run.font, real(size));
            HPDF_Page_TextOut(page_, real(run.x), real(baseline), run.text.c_str());
        }
        HPDF_Page_EndText(page_);
        cursor_ -= leading;
    }
}

void SheetWriter::line(double x1, double y1, double x2, double y2, double width, Rgb colour) {
    set_stroke(colour, width);
    HPDF_Page_MoveTo(page_, real(x1), real(y1));
    HPDF_Page_LineTo(page_, real(x2), real(y2));
    HPDF_Page_Stroke(page_);
}

void SheetWriter::set_fill(Rgb colour) {
    HPDF_Page_SetRGBFill(page_, real(colour.red), real(colour.green), real(colour.blue));
}

void SheetWriter::set_stroke(Rgb colour, double width) {
    HPDF_Page_SetRGBStroke(page_, real(colour.red), real(colour.green), real(colour.blue));
    HPDF_Page_SetLineWidth(page_, real(width));
}

void SheetWriter::fill_rect(double x, double y, double width, double height, Rgb colour) {
    set_fill(colour);
    HPDF_Page_Rectangle(page_, real(x), real(y), real(width), real(height));
    HPDF_Page_Fill(page_);
}

}  // namespace hodgson::detail
