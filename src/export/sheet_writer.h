// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Pages of a printed sheet with more than lines of text: a cursor that runs
// down US Letter pages between the result PDF's margins, and text of any
// size placed where the caller wants it or wrapped into paragraphs, with
// rules and filled shapes in between. In Persian every text with Persian
// letters reads right to left: paragraphs start at the right margin and are
// put into display form here, so callers hand over logical text in either
// language; a text without such letters (a number) is drawn as it stands.

#include "hodgson/texts.h"
#include "hodgson/visual_form.h"
#include "pdf_document.h"
#include "pdf_fonts.h"

#include <hpdf.h>

#include <cstddef>
#include <string>
#include <span>
#include <string_view>
#include <vector>

namespace hodgson::detail {

// A page could not be added: the document has failed, and building stops.
struct SheetPageFailure {};
// A page past the result PDF's limit (pdf_max_pages) was asked for: the
// sheet is refused as a too long result is, rather than filling the memory.
struct SheetPageLimit {};

struct Rgb {
    double red = 0;
    double green = 0;
    double blue = 0;
};

// The sizes in points and the grey of every printed sheet (the exercise
// sheets, the practice record), so that they read as one family.
inline constexpr double sheet_title_size = 17;
inline constexpr double sheet_heading_size = 13;
inline constexpr double sheet_body_size = 11;
inline constexpr Rgb sheet_muted{0.35, 0.35, 0.35};

// Where a text's x lies: at its left edge, its centre or its right edge.
enum class Anchor { left, centre, right };

class SheetWriter {
public:
    // Starts the first page.
    SheetWriter(PdfDocument& document, PdfFonts& fonts, Language language);

    Language language() const { return language_; }
    bool right_to_left() const { return language_ == Language::persian; }
    HPDF_Page page() const { return page_; }

    // The height between a page's top and bottom margins: the most that one
    // page holds.
    static const double page_room;

    // The top of the free room on the page, in points from the bottom edge.
    double cursor() const { return cursor_; }
    void move_down(double points) { cursor_ -= points; }
    // The free room down to the bottom margin.
    double room() const;
    // A new page when less than `height` points are free on this one.
    void keep_together(double height);
    // Throws SheetPageLimit instead of starting page pdf_max_pages + 1.
    void new_page();

    // Where a line of reading starts and ends: the left and right margins in
    // English, the other way round in Persian.
    double start_x() const;
    double end_x() const;
    // The margins' x after `points` from the start of reading.
    double from_start(double points) const;
    Anchor start_anchor() const { return right_to_left() ? Anchor::right : Anchor::left; }

    // A text in logical order wrapped between the margins at the given size,
    // each row `leading` points below the last, page breaks as needed; every
    // row `indent` points in from the start of reading.
    void paragraph(std::string_view logical, double size, double leading, Rgb colour = {}, double indent = 0);

    // One row of text, not wrapped, with its baseline at `baseline`.
    void text(std::string_view logical, double x, double baseline, double size, Anchor anchor, Rgb colour = {});
    // The width the text takes at the size, in points.
    double width(std::string_view logical, double size);

    // A straight line `width` points wide.
    void line(double x1, double y1, double x2, double y2, double width, Rgb colour = {});
    void fill_rect(double x, double y, double width, double height, Rgb colour);

    // The colour that text and shapes drawn on the page next are filled
    // with, and the colour and width of the lines stroked next.
    void set_fill(Rgb colour);
    void set_stroke(Rgb colour, double width);

private:
    // The characters as drawn from left to right, and which way they read.
    struct Drawn {
        std::vector<char32_t> chars;
        bool right_to_left = false;
    };
    Drawn drawn(std::string_view logical);
    void draw_runs(const std::vector<char32_t>& chars, double x, double baseline, double size, Rgb colour);
    double width_of(std::span<const char32_t> chars, double size);

    PdfDocument& document_;
    PdfFonts& fonts_;
    Language language_;
    HPDF_Page page_ = nullptr;
    std::size_t pages_ = 0;
    double cursor_ = 0;
    VisualFormConverter converter_;
    std::string visual_;
};

}  // namespace hodgson::detail
