// SPDX-License-Identifier: GPL-3.0-or-later

#include "pdf_rows.h"

#include "line_layout.h"

namespace hodgson::detail {

// Turns one line of characters into positioned runs: PdfFonts::draw gives each character a font,
// code and width, wrap_line cuts the widths into spans, and each span becomes a row. The three
// vectors share one index per character, so a span's bounds apply to them all.
std::vector<PdfRow> lay_out_line(PdfFonts& fonts, const std::vector<char32_t>& chars, bool right_to_left,
                                 bool right_aligned, const TextFrame& frame) {
    const std::vector<const DrawnChar*> drawn = fonts.draw(chars);
    std::vector<unsigned> widths;
    std::vector<bool> spaces;
    widths.reserve(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        widths.push_back(drawn[i]->width);
        spaces.push_back(chars[i] == U' ');
    }
    // Widths are in thousandths of the font size: a row fits when
    // width * size / 1000 <= the frame's width.
    const auto limit = static_cast<unsigned long long>((frame.right - frame.left) * 1000 / frame.font_size);
    std::vector<PdfRow> rows;
    for (const Span& span : wrap_line(widths, spaces, limit, right_to_left)) {
        unsigned long long row_width = 0;
        for (std::size_t i = span.begin; i < span.end; ++i) row_width += widths[i];
        const auto points = [&frame](unsigned long long width) {
            return static_cast<double>(width) * frame.font_size / 1000;
        };
        double x = right_aligned ? frame.right - points(row_width) : frame.left;
        PdfRow row;
        for (std::size_t i = span.begin; i < span.end; ++i) {
            // A run holds one font and the x of its first character, so a change of font starts
            // another at the x reached so far.
            if (row.empty() || row.back().font != drawn[i]->font) row.push_back(Run{drawn[i]->font, {}, x});
            row.back().text += drawn[i]->code;
            x += points(widths[i]);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace hodgson::detail
