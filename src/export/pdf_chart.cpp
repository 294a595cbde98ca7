// SPDX-License-Identifier: GPL-3.0-or-later

#include "pdf_chart.h"

#include "hodgson/chart/layout.h"
#include "hodgson/chart/style.h"
#include "pdf_rows.h"

#include <cmath>

namespace hodgson::detail {
namespace {

using chart::Align;
using chart::Rect;
using chart::TextItem;
using chart::TextRole;
namespace style = chart::style;

// The chart is laid out this many units wide, as in the window, and scaled
// down to the width between the margins.
constexpr double layout_width = 720;

// Sizes are in layout units, not points. Measuring uses them as they are, and drawing multiplies
// them by the scale. Any role other than label gets the caption size.
double pixel_size(TextRole role) {
    return role == TextRole::label ? style::label_pixel_size : style::caption_pixel_size;
}

// PDF colour components run from 0 to 1, so a channel of 51 becomes 0.2 and 255 becomes 1.
// Dividing by 255.0 keeps the fraction that integer division would drop.
Rgb rgb(chart::Colour colour) {
    return {colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0};
}

HPDF_REAL real(double value) { return static_cast<HPDF_REAL>(value); }

// Widths in layout units: the font at the role's size in units.
class WriterMeasure final : public chart::TextMeasure {
public:
    // Keeps a reference, so the writer must outlive the measure.
    explicit WriterMeasure(SheetWriter& writer) : writer_(writer) {}
    // The size is passed unscaled so that the width comes back in the units the layout computes
    // with. ChartDrawing::text draws at the same size times the scale, which keeps text in
    // proportion to the boxes laid out around it.
    double width(std::string_view utf8, TextRole role) const override { return writer_.width(utf8, pixel_size(role)); }

private:
    SheetWriter& writer_;
};

// Turns layout coordinates into page coordinates and draws the chart's shapes there. Callers pass
// layout units throughout; positions go through x() and y(), while lengths, line widths and font
// sizes are multiplied by the scale alone.
class ChartDrawing {
public:
    // The page and the top edge are read once, here. The object must therefore be made after
    // anything that may change the writer's page or cursor, and used only while that page is the
    // one being drawn.
    ChartDrawing(SheetWriter& writer, double top)
        : writer_(writer), page_(writer.page()), left_(page::left_margin), top_(top),
          scale_(page::text_width / layout_width) {}

    double x(double layout_x) const { return left_ + layout_x * scale_; }
    // Layout y grows downwards and PDF y upwards, hence the subtraction. With a top of 700 and a
    // scale of 0.75, a layout y of 40 lands at 700 - 30 = 670.
    double y(double layout_y) const { return top_ - layout_y * scale_; }

    void rect(const Rect& r, chart::Colour colour) {
        // The rectangle is given by its lower left corner, which in layout terms is the bottom
        // edge, with its height going up from there.
        writer_.fill_rect(x(r.x), y(r.bottom()), r.width * scale_, r.height * scale_, rgb(colour));
    }

    void line(double x1, double y1, double x2, double y2, double width, chart::Colour colour) {
        writer_.line(x(x1), y(y1), x(x2), y(y2), width * scale_, rgb(colour));
    }

    void text(const TextItem& item, chart::Colour colour) {
        const Anchor anchor = item.align == Align::left ? Anchor::left
                              : item.align == Align::centre ? Anchor::centre
                                                            : Anchor::right;
        writer_.text(item.text, x(item.x), y(item.baseline), pixel_size(item.role) * scale_, anchor, rgb(colour));
    }

    // Lines rising to the right at 45 degrees across the area, kept inside it.
    void hatch(const Rect& area) {
        // The saved state is what ends the clipping: PDF can only narrow a clip, so without the
        // matching restore everything drawn later on the page would be cut to this area.
        HPDF_Page_GSave(page_);
        HPDF_Page_Rectangle(page_, real(x(area.x)), real(y(area.bottom())), real(area.width * scale_),
                            real(area.height * scale_));
        // Clip only marks the current path. The clip takes effect when the path ends, and EndPath
        // ends it without painting an outline.
        HPDF_Page_Clip(page_);
        HPDF_Page_EndPath(page_);
        // Colour and width are set before the first MoveTo, since PDF allows no such changes while
        // a path is being built.
        writer_.set_stroke(rgb(style::late_hatch), style::hatch_width * scale_);
        // Lines at the same places as the SVG file's pattern, which starts at 0.
        const double first = std::floor((area.x - area.height) / style::hatch_spacing) * style::hatch_spacing;
        // Each line climbs the area's height while moving as far to the right, so one starting at
        // x - height just reaches the top left corner. The first start is the multiple of the
        // spacing at or before that point. For x 100, height 30 and spacing 8, 70 is rounded down
        // to 64; that line ends at 94, outside the clip, and the next, from 72 to 102, is the
        // first to show.
        for (double start = first; start <= area.right(); start += style::hatch_spacing) {
            HPDF_Page_MoveTo(page_, real(x(start)), real(y(area.bottom())));
            HPDF_Page_LineTo(page_, real(x(start + area.height)), real(y(area.y)));
        }
        // All the lines are subpaths of one path, so a single stroke paints them.
        HPDF_Page_Stroke(page_);
        HPDF_Page_GRestore(page_);
    }

    // A triangle hanging from `marker_top` to the strip, and a line across it.
    void due_mark(double mark_x, double marker_top, double strip_top, double strip_bottom, bool with_line) {
        // The fill colour comes before the path for the same reason as the stroke settings in
        // hatch.
        writer_.set_fill(rgb(style::due_mark));
        HPDF_Page_MoveTo(page_, real(x(mark_x - style::due_marker_half_width)), real(y(marker_top)));
        HPDF_Page_LineTo(page_, real(x(mark_x + style::due_marker_half_width)), real(y(marker_top)));
        HPDF_Page_LineTo(page_, real(x(mark_x)), real(y(strip_top)));
        HPDF_Page_ClosePath(page_);
        HPDF_Page_Fill(page_);
        if (with_line) line(mark_x, strip_top, mark_x, strip_bottom, style::due_line_width, style::due_mark);
    }

private:
    SheetWriter& writer_;
    HPDF_Page page_;
    double left_;
    double top_;
    double scale_;
};

void draw_legend(ChartDrawing& drawing, const chart::ChartLayout& layout) {
    for (const chart::LegendEntry& entry : layout.legend) {
        switch (entry.swatch) {
            case chart::Swatch::on_time:
                drawing.rect(entry.box, style::on_time);
                break;
            case chart::Swatch::late:
                drawing.rect(entry.box, style::late);
                drawing.hatch(entry.box);
                break;
            case chart::Swatch::due_date:
                // The swatch is a lane in miniature: the box's top serves as the marker top, the
                // strip begins one marker height below it, and the line runs on to the bottom of
                // the box.
                drawing.due_mark(entry.box.centre_x(), entry.box.y, entry.box.y + style::due_marker_height,
                                 entry.box.bottom(), true);
                break;
        }
        drawing.text(entry.text, style::text);
    }
}

// Later drawing covers earlier drawing, so the order matters: bars, hatching over the late runs,
// due marks, and labels last so that neither hatching nor marks cross their text.
void draw_lane(ChartDrawing& drawing, const chart::LaneLayout& lane) {
    drawing.text(lane.name, style::text);
    for (const chart::Bar& bar : lane.bars) drawing.rect(bar.rect, bar.late ? style::late : style::on_time);
    for (const Rect& run : lane.late_runs) drawing.hatch(run);
    for (const chart::DueMark& mark : lane.due_marks) {
        if (lane.due_lines) {
            drawing.due_mark(mark.x, lane.marker_top, lane.strip.y, lane.strip.bottom(), true);
        } else {
            // Without due lines the mark is only a short stroke above the strip, so the bars stay
            // uncrossed.
            drawing.line(mark.x, lane.marker_top, mark.x, lane.strip.y, style::due_line_width, style::due_mark);
        }
    }
    for (const chart::Bar& bar : lane.bars) {
        if (!bar.label) continue;
        // Repaints the label's box in the bar's own colour, which clears hatching and due lines
        // from behind the text.
        drawing.rect(bar.label_box, bar.late ? style::late : style::on_time);
        drawing.text(*bar.label, style::bar_label);
    }
}

// Draws only the vertical grid lines. They are separate from draw_ticks so that they can go down
// before the lanes and lie behind the bars.
void draw_axis(ChartDrawing& drawing, const chart::Axis& axis) {
    for (const chart::Tick& tick : axis.ticks) drawing.line(tick.x, axis.grid_top, tick.x, axis.y, 1, style::grid);
}

// Runs after the lanes, so the axis line and its ticks stay visible where a lane touches them.
void draw_ticks(ChartDrawing& drawing, const chart::Axis& axis) {
    drawing.line(axis.left, axis.y, axis.right, axis.y, 1, style::axis);
    for (const chart::Tick& tick : axis.ticks) {
        drawing.line(tick.x, axis.y, tick.x, axis.y + axis.tick_length, 1, style::axis);
    }
    for (const chart::Tick& tick : axis.ticks) drawing.text(tick.label, style::text);
}

}  // namespace

// Lays the chart out in units, then paints it from back to front: legend, grid, lanes, axis,
// summary.
void draw_chart(SheetWriter& writer, const chart::Schedule& schedule, double height) {
    // Must come before the cursor and page are read for the drawing below.
    writer.keep_together(height);
    const double scale = page::text_width / layout_width;
    const WriterMeasure measure(writer);
    // The height is given in points and the layout wants units: at a scale of 0.75, 300 points are
    // 400 units.
    const chart::ChartLayout layout =
        chart::lay_out_chart(schedule, writer.language(), layout_width, height / scale, measure);
    ChartDrawing drawing(writer, writer.cursor());
    // A note replaces the whole chart; no other part of the layout is drawn with it.
    if (layout.note) {
        drawing.text(*layout.note, style::text);
    } else {
        draw_legend(drawing, layout);
        draw_axis(drawing, layout.axis);
        for (const chart::LaneLayout& lane : layout.lanes) draw_lane(drawing, lane);
        draw_ticks(drawing, layout.axis);
        drawing.text(layout.summary, style::text);
    }
    // The full height is used up even when only a note was drawn, so what follows starts at the
    // same distance.
    writer.move_down(height);
}

}  // namespace hodgson::detail
