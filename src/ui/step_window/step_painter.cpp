// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/ui/step_painter.h"

#include "hodgson/chart/style.h"

#include <QPainter>
#include <QPainterPath>

namespace hodgson::ui {
namespace {

namespace style = chart::style;

// Beside the chart's colours: cards not yet reached, cards placed in this
// pass (a light shade of the on-time blue), and the notes and outlines of
// the late job and the job that goes (the dark shade of the late colour, so
// that the notes read well on white).
constexpr chart::Colour waiting_fill{0xF3, 0xF4, 0xF6};
constexpr chart::Colour waiting_edge{0xA8, 0xAF, 0xB6};
constexpr chart::Colour placed_fill{0xD5, 0xE5, 0xF3};
constexpr chart::Colour late_text = style::late_hatch;
constexpr double card_radius = 5;

// Fill, outline and text colours are settled in layers, each overriding the one before: waiting or
// placed, then late, then current. A late card that is also current keeps the late fill and label
// colour and only has its outline widened from 2 to 3.5. The order of the tests matters, since a
// later one replaces the pen whole.
void draw_card(QPainter& painter, const steps::JobCard& card, const ChartFonts& fonts) {
    // Half a pixel in, so that the outline lies on whole pixels.
    const QRectF area = to_qrect(card.rect).adjusted(1, 1, -1, -1);
    QColor fill = to_qcolor(card.placed ? placed_fill : waiting_fill);
    QPen edge(to_qcolor(card.placed ? style::on_time : waiting_edge), 1.5);
    chart::Colour text = style::text;
    if (card.late) {
        fill = to_qcolor(style::late);
        edge = QPen(to_qcolor(style::late_hatch), 2);
        text = style::bar_label;
    }
    if (card.current) edge = QPen(to_qcolor(card.late ? style::late_hatch : style::on_time), 3.5);
    painter.setPen(edge);
    painter.setBrush(fill);
    painter.drawRoundedRect(area, card_radius, card_radius);
    if (card.chosen) {
        // A dashed ring around the card: the job that goes.
        painter.setPen(QPen(to_qcolor(style::late_hatch), 2, Qt::DashLine));
        // Without this the ring would be filled with the card's brush and cover the card just
        // drawn.
        painter.setBrush(Qt::NoBrush);
        // The ring lies 4 outside the card's outline, with its corner radius raised from 5 to 8 so
        // that the two curves run roughly alongside each other.
        painter.drawRoundedRect(area.adjusted(-4, -4, 4, 4), card_radius + 3, card_radius + 3);
    }
    draw_chart_text(painter, card.number, fonts, text);
    draw_chart_text(painter, card.processing, fonts, text);
    draw_chart_text(painter, card.due, fonts, text);
}

// Draws the time axis and, for each placed card, a dot at dot_x, a stem down from the card's lower
// edge and the completion time if the layout gives one. Cards not yet placed have no point in time
// and are passed over. A picture without a time line draws nothing here.
void draw_time_line(QPainter& painter, const steps::StepPicture& picture, const ChartFonts& fonts) {
    if (!picture.time_line) return;
    const chart::Rect& line = *picture.time_line;
    painter.setPen(QPen(to_qcolor(style::on_time), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(line.x, line.y), QPointF(line.right(), line.y));
    // The dots are filled shapes only; the axis pen would otherwise give each one an outline.
    painter.setPen(Qt::NoPen);
    for (const steps::JobCard& card : picture.cards) {
        if (!card.placed) continue;
        painter.setBrush(to_qcolor(card.late ? style::late : style::on_time));
        painter.drawEllipse(QPointF(card.dot_x, line.y), 4, 4);
        // The line joins the card to its point in time.
        painter.fillRect(QRectF(card.dot_x - 0.75, card.rect.bottom(), 1.5, line.y - card.rect.bottom()),
                         to_qcolor(style::on_time));
        if (card.completion) draw_chart_text(painter, *card.completion, fonts, card.late ? late_text : style::text);
    }
}

// The heading is drawn even when there are no chips. The newest chip stands out by its outline
// alone, 2.5 wide in the text colour against 1 in the late colour's dark shade; its fill is the
// same as the others'.
void draw_late_list(QPainter& painter, const steps::StepPicture& picture, const ChartFonts& fonts) {
    draw_chart_text(painter, picture.late_heading, fonts, style::text);
    if (picture.more_late) draw_chart_text(painter, *picture.more_late, fonts, style::axis);
    for (const steps::LateChip& chip : picture.chips) {
        const QRectF area = to_qrect(chip.rect).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(chip.newest ? QPen(to_qcolor(style::text), 2.5) : QPen(to_qcolor(style::late_hatch), 1));
        painter.setBrush(to_qcolor(style::late));
        painter.drawRoundedRect(area, 4, 4);
        draw_chart_text(painter, chip.number, fonts, style::bar_label);
    }
}

}  // namespace

// Draws a laid-out picture from its top left corner at the painter's origin; positions come from
// the layout, and only colours and line widths are chosen here. The background goes first and
// covers the whole picture, which the canvas counts on because it paints opaquely. Later parts lie
// over earlier ones, so the time line's stems and dots come after the cards.
void paint_step(QPainter& painter, const steps::StepPicture& picture, const ChartFonts& fonts) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(0, 0, picture.width, picture.height), to_qcolor(style::background));
    // A picture with a note shows the note and nothing else. This way out needs its own restore to
    // match the save above.
    if (picture.note) {
        draw_chart_text(painter, *picture.note, fonts, style::text);
        painter.restore();
        return;
    }
    draw_chart_text(painter, picture.pass, fonts, style::text);
    draw_chart_text(painter, picture.step, fonts, style::axis);
    draw_chart_text(painter, picture.counts, fonts, style::text);
    for (const chart::TextItem& line : picture.sentence) draw_chart_text(painter, line, fonts, style::text);
    for (const chart::TextItem& line : picture.explanation) draw_chart_text(painter, line, fonts, style::text);

    if (picture.late_note) draw_chart_text(painter, *picture.late_note, fonts, late_text);
    if (picture.goes_note) draw_chart_text(painter, *picture.goes_note, fonts, late_text);
    if (picture.on_time_note) draw_chart_text(painter, *picture.on_time_note, fonts, style::text);
    for (const steps::JobCard& card : picture.cards) draw_card(painter, card, fonts);
    if (picture.more_before) draw_chart_text(painter, *picture.more_before, fonts, style::axis);
    if (picture.more_after) draw_chart_text(painter, *picture.more_after, fonts, style::axis);
    draw_time_line(painter, picture, fonts);
    draw_late_list(painter, picture, fonts);

    // The strip is drawn in coordinates of its own that start at 0, so the origin moves down to
    // its top. The restore below takes the shift back, along with the render hints.
    painter.translate(0, picture.strip_top);
    paint_strip(painter, picture.strip, fonts);
    painter.restore();
}

}  // namespace hodgson::ui
