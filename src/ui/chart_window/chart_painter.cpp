// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/ui/chart_painter.h"

#include "hodgson/chart/style.h"
#include "hodgson/ui/qt_text.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace hodgson::ui {
namespace {

using chart::TextRole;

// Paints a finished chart layout onto whichever QPainter it is given. Positions come from the
// layout structs, colours and widths from chart::style, so nothing here decides where a thing goes
// except the hatch lines and the left edge of a text. paint_chart and paint_strip save the
// painter, run the helpers from back to front and restore it; the helpers change pen, font and
// hints freely and leave them changed. ChartFonts keeps one font and its metrics per text role,
// found by this cast, so the enumerators must run label, caption, heading.
std::size_t role_index(TextRole role) { return static_cast<std::size_t>(role); }

// A heading has the caption's size and differs from it only in weight. Sizes are set in pixels,
// the unit of the layout, and the cast drops any fraction.
QFont role_font(const QString& family, TextRole role) {
    QFont font(family);
    font.setPixelSize(static_cast<int>(role == TextRole::label ? chart::style::label_pixel_size
                                                                : chart::style::caption_pixel_size));
    font.setWeight(role == TextRole::heading ? QFont::Bold : QFont::Normal);
    return font;
}

// Flat ends, so that no line pokes out of the area it hatches.
QPen hatch_pen() {
    return QPen(to_qcolor(chart::style::late_hatch), chart::style::hatch_width, Qt::SolidLine, Qt::FlatCap);
}

// Lines rising to the right at 45 degrees, on the lines x + y = k * spacing
// as in the SVG writer's pattern, cut to the rectangle.
void draw_hatch(QPainter& painter, const chart::Rect& bounds) {
    const double spacing = chart::style::hatch_spacing;
    // The lines end half their width inside the area: a line's end corners
    // stand out that far at the most.
    const double inset = chart::style::hatch_width / 2;
    // A rectangle thinner than the hatch width gets a size of zero, not a negative one. Every x1
    // then fails to exceed its x0 below, and nothing is drawn.
    const chart::Rect area{bounds.x + inset, bounds.y + inset, std::max(0.0, bounds.width - 2 * inset),
                           std::max(0.0, bounds.height - 2 * inset)};
    std::vector<QLineF> lines;
    // x + y is smallest at the top left corner and largest at the bottom right, so only the k
    // between the two can cross the area. With a spacing of 6 and an area from (10, 20) to (40,
    // 30), the sums run from 30 to 70 and k from 5 to 11. Counting from the origin and not from
    // the rectangle keeps the lines of neighbouring areas in step.
    const double first = std::ceil((area.x + area.y) / spacing);
    const double last = std::floor((area.right() + area.bottom()) / spacing);
    for (double k = first; k <= last; ++k) {
        const double sum = k * spacing;
        // Along one line x grows as y falls, so it enters at the bottom or left edge and leaves at
        // the top or right one. For an area from (0, 0) to (10, 4) and a sum of 6, the line goes
        // from (2, 4) to (6, 0). A line that only touches a corner has no length and is dropped.
        const double x0 = std::max(area.x, sum - area.bottom());
        const double x1 = std::min(area.right(), sum - area.y);
        if (x1 > x0) lines.emplace_back(x0, sum - x0, x1, sum - x1);
    }
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
}

// Adds a triangle with its flat side at top and its tip at (x, bottom). Each call adds a closed
// subpath of its own, so a caller can gather many markers and fill them in one go.
void add_due_marker(QPainterPath& markers, double x, double top, double bottom) {
    const double half = chart::style::due_marker_half_width;
    markers.moveTo(x - half, top);
    markers.lineTo(x + half, top);
    markers.lineTo(x, bottom);
    markers.closeSubpath();
}

void draw_legend(QPainter& painter, const chart::ChartLayout& layout, const ChartFonts& fonts) {
    for (const chart::LegendEntry& entry : layout.legend) {
        switch (entry.swatch) {
            case chart::Swatch::on_time:
                painter.fillRect(to_qrect(entry.box), to_qcolor(chart::style::on_time));
                break;
            case chart::Swatch::late:
                painter.fillRect(to_qrect(entry.box), to_qcolor(chart::style::late));
                // draw_hatch draws with the painter's current pen, so the pen has to be set before
                // each use that follows other drawing.
                painter.setPen(hatch_pen());
                draw_hatch(painter, entry.box);
                break;
            case chart::Swatch::due_date: {
                QPainterPath marker;
                const double tip = entry.box.y + chart::style::due_marker_height;
                add_due_marker(marker, entry.box.centre_x(), entry.box.y, tip);
                painter.fillPath(marker, to_qcolor(chart::style::due_mark));
                painter.setPen(QPen(to_qcolor(chart::style::due_mark), chart::style::due_line_width));
                painter.drawLine(QPointF(entry.box.centre_x(), tip), QPointF(entry.box.centre_x(), entry.box.bottom()));
                break;
            }
        }
        draw_chart_text(painter, entry.text, fonts, chart::style::text);
    }
}

// Later steps cover earlier ones: bars, hatch, due marks, then bar labels. The lane's late_runs
// are hatched apart from its bars, so the hatch follows the runs and not the bar edges.
void draw_lane(QPainter& painter, const chart::LaneLayout& lane, const ChartFonts& fonts) {
    draw_chart_text(painter, lane.name, fonts, chart::style::text);
    const QColor on_time = to_qcolor(chart::style::on_time);
    const QColor late = to_qcolor(chart::style::late);
    // Bars share their edges; smoothed edges would let the background show
    // through between neighbours as light seams.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const chart::Bar& bar : lane.bars) painter.fillRect(to_qrect(bar.rect), bar.late ? late : on_time);
    // Switched on outright, not put back to its former value: both callers have it on, and the
    // slanted hatch and the markers need it.
    painter.setRenderHint(QPainter::Antialiasing, true);

    painter.setPen(hatch_pen());
    for (const chart::Rect& run : lane.late_runs) draw_hatch(painter, run);

    // All marks of the lane at once: one path, one set of lines.
    QPainterPath markers;
    std::vector<QLineF> lines;
    lines.reserve(lane.due_marks.size());
    for (const chart::DueMark& mark : lane.due_marks) {
        // With due_lines set, a date gets a triangle above the strip and a line down through it.
        // Otherwise it gets only a short line from marker_top to the strip's top edge, and the
        // markers path stays empty.
        if (lane.due_lines) {
            add_due_marker(markers, mark.x, lane.marker_top, lane.strip.y);
            lines.emplace_back(mark.x, lane.strip.y, mark.x, lane.strip.bottom());
        } else {
            lines.emplace_back(mark.x, lane.marker_top, mark.x, lane.strip.y);
        }
    }
    painter.fillPath(markers, to_qcolor(chart::style::due_mark));
    painter.setPen(QPen(to_qcolor(chart::style::due_mark), chart::style::due_line_width));
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    for (const chart::DueMark& mark : lane.due_marks) {
        if (mark.label) draw_chart_text(painter, *mark.label, fonts, chart::style::due_mark);
    }

    // A second pass over the bars, because label_box is filled again in the bar's own colour to
    // wipe out the hatch and due lines behind the text. Moved before either of them, the label
    // would be crossed by lines.
    for (const chart::Bar& bar : lane.bars) {
        if (!bar.label) continue;
        painter.fillRect(to_qrect(bar.label_box), bar.late ? late : on_time);
        draw_chart_text(painter, *bar.label, fonts, chart::style::bar_label);
    }
}

void draw_grid(QPainter& painter, const chart::Axis& axis) {
    std::vector<QLineF> lines;
    for (const chart::Tick& tick : axis.ticks) lines.emplace_back(tick.x, axis.grid_top, tick.x, axis.y);
    painter.setPen(QPen(to_qcolor(chart::style::grid), 1));
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
}

void draw_axis(QPainter& painter, const chart::Axis& axis, const ChartFonts& fonts) {
    // The base line goes in with the tick lines, which hang below it, so one call draws them all.
    // The labels wait for a loop of their own because draw_chart_text replaces the pen.
    std::vector<QLineF> lines{QLineF(axis.left, axis.y, axis.right, axis.y)};
    for (const chart::Tick& tick : axis.ticks) lines.emplace_back(tick.x, axis.y, tick.x, axis.y + axis.tick_length);
    painter.setPen(QPen(to_qcolor(chart::style::axis), 1));
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    for (const chart::Tick& tick : axis.ticks) draw_chart_text(painter, tick.label, fonts, chart::style::text);
}

}  // namespace

void draw_chart_text(QPainter& painter, const chart::TextItem& item, const ChartFonts& fonts, chart::Colour colour) {
    const QString text = to_qstring(item.text);
    const double width = fonts.metrics(item.role).horizontalAdvance(text);
    // item.x is the left edge, the middle or the right edge of the text, depending on align. For x
    // = 100 and a width of 40, the text starts at 100, 80 or 60.
    double left = item.x;
    if (item.align == chart::Align::centre) left -= width / 2;
    if (item.align == chart::Align::right) left -= width;
    painter.setFont(fonts.font(item.role));
    painter.setPen(to_qcolor(colour));
    // The paragraph direction orders a Persian text's runs (its words and
    // numbers); Qt shapes the logical text itself.
    painter.setLayoutDirection(item.right_to_left ? Qt::RightToLeft : Qt::LeftToRight);
    painter.drawText(QPointF(left, item.baseline), text);
}

// The metrics are built from fonts_, so fonts_ must stay declared before metrics_ in the class:
// members are initialised in the order of declaration.
ChartFonts::ChartFonts(const QString& family)
    : fonts_{role_font(family, TextRole::label), role_font(family, TextRole::caption),
             role_font(family, TextRole::heading)},
      metrics_{QFontMetricsF(fonts_[0]), QFontMetricsF(fonts_[1]), QFontMetricsF(fonts_[2])} {}

const QFont& ChartFonts::font(TextRole role) const { return fonts_[role_index(role)]; }

const QFontMetricsF& ChartFonts::metrics(TextRole role) const { return metrics_[role_index(role)]; }

// Uses the same metrics call as draw_chart_text, so a text measured with the same fonts takes up
// the same width when drawn.
double QtTextMeasure::width(std::string_view utf8, TextRole role) const {
    return fonts_.metrics(role).horizontalAdvance(to_qstring(utf8));
}

void paint_chart(QPainter& painter, const chart::ChartLayout& layout, const ChartFonts& fonts) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(0, 0, layout.width, layout.height), to_qcolor(chart::style::background));
    // A note stands in for the whole chart: legend, lanes, axis and summary are all left out.
    if (layout.note) {
        draw_chart_text(painter, *layout.note, fonts, chart::style::text);
    } else {
        draw_legend(painter, layout, fonts);
        draw_grid(painter, layout.axis);
        for (const chart::LaneLayout& lane : layout.lanes) draw_lane(painter, lane, fonts);
        draw_axis(painter, layout.axis, fonts);
        draw_chart_text(painter, layout.summary, fonts, chart::style::text);
    }
    painter.restore();
}

// Unlike paint_chart, fills no background, so what the painter already holds shows around the
// lane.
void paint_strip(QPainter& painter, const chart::StripLayout& layout, const ChartFonts& fonts) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    draw_grid(painter, layout.axis);
    draw_lane(painter, layout.lane, fonts);
    draw_axis(painter, layout.axis, fonts);
    painter.restore();
}

}  // namespace hodgson::ui
