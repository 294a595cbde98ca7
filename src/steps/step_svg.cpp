// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/steps/step_svg.h"

#include "hodgson/chart/style.h"
#include "hodgson/chart/svg_writer.h"

namespace hodgson::steps {
namespace {

namespace style = chart::style;
using chart::hex;
using chart::SvgWriter;

// As the window paints them: cards not yet reached, cards placed in this
// pass (a light shade of the on-time blue), and the notes and outlines of
// the late job and the job that goes (the dark shade of the late colour, so
// that the notes read well on white).
constexpr chart::Colour waiting_fill{0xF3, 0xF4, 0xF6};
constexpr chart::Colour waiting_edge{0xA8, 0xAF, 0xB6};
constexpr chart::Colour placed_fill{0xD5, 0xE5, 0xF3};
// Notes and completions of late jobs share the dark shade with the outlines, so a change of
// style::late_hatch alters them all.
constexpr chart::Colour late_text = style::late_hatch;
constexpr double card_radius = 5;

// Moves all four sides in by `by`, so the width and height shrink by twice that: 100 wide inset by
// 1 is 98. A negative `by` makes the rectangle grow.
chart::Rect inset(const chart::Rect& r, double by) {
    return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by};
}

// SVG centres a stroke on the outline, so half of edge_width falls outside `area`. Callers inset
// the rectangle first to make up for that.
void rounded_rect(SvgWriter& svg, std::string_view css_class, const chart::Rect& area, double radius,
                  chart::Colour fill, chart::Colour edge, double edge_width) {
    svg.raw("<rect").attribute("class", css_class).rect(area).attribute("rx", radius).attribute("fill", hex(fill))
        .attribute("stroke", hex(edge)).attribute("stroke-width", edge_width).raw("/>\n");
}

// The colours are settled in layers, where later tests override earlier ones: placed or waiting
// first, then late, then current.
void write_card(SvgWriter& svg, const JobCard& card) {
    // An inset of 1 holds the outer half of a stroke up to 2 wide. The 3.5 edge of a current card
    // reaches 1.75 out, so 0.75 past the card's rectangle.
    const chart::Rect area = inset(card.rect, 1);
    chart::Colour fill = card.placed ? placed_fill : waiting_fill;
    chart::Colour edge = card.placed ? style::on_time : waiting_edge;
    double edge_width = 1.5;
    chart::Colour text = style::text;
    if (card.late) {
        fill = style::late;
        edge = style::late_hatch;
        edge_width = 2;
        text = style::bar_label;
    }
    // Being current changes only the edge, not the fill, so a late card that is current still
    // looks late. This has to come after the late test, which would otherwise set the width back
    // to 2.
    if (card.current) {
        edge = card.late ? style::late_hatch : style::on_time;
        edge_width = 3.5;
    }
    // The class attribute stays open while the states are added, each with its leading space, as
    // in "card placed late"; the quote is closed after the last one.
    svg.raw("<g class=\"card");
    if (card.placed) svg.raw(" placed");
    if (card.current) svg.raw(" current");
    if (card.late) svg.raw(" late");
    if (card.chosen) svg.raw(" chosen");
    svg.raw("\">\n");
    rounded_rect(svg, "card-box", area, card_radius, fill, edge, edge_width);
    // `area` already lies 1 inside the card, so growing it by 4 puts the ring 3 outside the card's
    // rectangle. Its radius grows from 5 to 8 to follow the corner.
    if (card.chosen) {
        // A dashed ring around the card: the job that goes.
        svg.raw("<rect class=\"goes-ring\"").rect(inset(area, -4)).attribute("rx", card_radius + 3)
            .raw(" fill=\"none\"").attribute("stroke", hex(style::late_hatch))
            .raw(" stroke-width=\"2\" stroke-dasharray=\"6 4\"/>\n");
    }
    svg.text(card.number, "card-number", text);
    svg.text(card.processing, "card-tj", text);
    svg.text(card.due, "card-dj", text);
    svg.raw("</g>\n");
}

void write_time_line(SvgWriter& svg, const StepPicture& picture) {
    if (!picture.time_line) return;
    // Only x, y and right() of this rectangle are used: the line runs along its top edge.
    const chart::Rect& line = *picture.time_line;
    svg.raw("<g class=\"time-line\">\n<line").attribute("x1", line.x).attribute("y1", line.y)
        .attribute("x2", line.right()).attribute("y2", line.y).attribute("stroke", hex(style::on_time))
        .raw(" stroke-width=\"2\" stroke-linecap=\"round\"/>\n");
    for (const JobCard& card : picture.cards) {
        // Only a placed card has a point in time to be joined to.
        if (!card.placed) continue;
        // The line joins the card to its point in time.
        svg.raw("<rect class=\"joint\"")
            .rect({card.dot_x - 0.75, card.rect.bottom(), 1.5, line.y - card.rect.bottom()})
            .attribute("fill", hex(style::on_time)).raw("/>\n");
        // Drawn after the joint, so that the dot covers its lower end. The joint is 1.5 wide and
        // starts 0.75 left of dot_x, which centres it on the dot.
        svg.raw("<circle class=\"dot\"").attribute("cx", card.dot_x).attribute("cy", line.y).raw(" r=\"4\"")
            .attribute("fill", hex(card.late ? style::late : style::on_time)).raw("/>\n");
        // The completion may be left out while the card stays placed, as when it is withheld; the
        // dot is still drawn then.
        if (card.completion) svg.text(*card.completion, "completion", card.late ? late_text : style::text);
    }
    svg.raw("</g>\n");
}

void write_late_list(SvgWriter& svg, const StepPicture& picture) {
    svg.raw("<g class=\"late-jobs\">\n");
    svg.text(picture.late_heading, "late-heading", style::text);
    if (picture.more_late) svg.text(*picture.more_late, "more-late", style::axis);
    for (const LateChip& chip : picture.chips) {
        // With a stroke of 1 the inset of 0.5 keeps the chip exactly within its rectangle; the
        // newest chip's 2.5 reaches 0.75 beyond it.
        rounded_rect(svg, chip.newest ? "chip newest" : "chip", inset(chip.rect, 0.5), 4, style::late,
                     chip.newest ? style::text : style::late_hatch, chip.newest ? 2.5 : 1);
        svg.text(chip.number, "chip-number", style::bar_label);
    }
    svg.raw("</g>\n");
}

}  // namespace

// Writes the picture as one SVG document, in paint order: what comes later covers what came
// before. Positions are taken as laid out, and optional items that are not set leave no element.
std::string step_svg(const StepPicture& picture, std::string_view title, std::string_view description,
                     std::string_view hatch_id) {
    std::string out;
    // Room set aside ahead, not a limit: 100 bars reserve 24192 bytes, and the string still grows
    // if more is needed.
    out.reserve(8192 + picture.strip.lane.bars.size() * 160);
    SvgWriter svg(out);
    // Ids hold for a whole page, so pictures put into the same one need different hatch ids. It is
    // set before hatch_pattern() writes the pattern.
    svg.set_hatch_id(hatch_id);
    // The size and the viewBox take the same numbers, so one unit of the layout is one pixel at
    // the picture's own size.
    svg.raw("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"")
        .attribute("width", picture.width)
        .attribute("height", picture.height)
        .raw(" viewBox=\"0 0 ").number(picture.width).raw(" ").number(picture.height).raw("\"")
        .attribute("xml:lang", picture.language == Language::persian ? "fa" : "en")
        .raw(">\n<title>").escaped(title).raw("</title>\n");
    if (!description.empty()) svg.raw("<desc>").escaped(description).raw("</desc>\n");
    svg.hatch_pattern();
    svg.raw("<rect class=\"background\" x=\"0\" y=\"0\"").attribute("width", picture.width)
        .attribute("height", picture.height).attribute("fill", hex(style::background)).raw("/>\n");
    // A note stands in place of the whole picture: only the background is drawn with it. This
    // early return has to close the svg element itself.
    if (picture.note) {
        svg.text(*picture.note, "note", style::text);
        svg.raw("</svg>\n");
        return out;
    }
    svg.text(picture.pass, "pass", style::text);
    svg.text(picture.step, "step", style::axis);
    svg.text(picture.counts, "counts", style::text);
    // SVG 1.1 text does not wrap, so each line of the sentence comes already broken and placed as
    // its own item.
    for (const chart::TextItem& line : picture.sentence) svg.text(line, "sentence", style::text);
    for (const chart::TextItem& line : picture.explanation) svg.text(line, "explanation", style::text);

    if (picture.late_note) svg.text(*picture.late_note, "late-note", late_text);
    if (picture.goes_note) svg.text(*picture.goes_note, "goes-note", late_text);
    if (picture.on_time_note) svg.text(*picture.on_time_note, "on-time-note", style::text);
    for (const JobCard& card : picture.cards) write_card(svg, card);
    if (picture.more_before) svg.text(*picture.more_before, "more-before", style::axis);
    if (picture.more_after) svg.text(*picture.more_after, "more-after", style::axis);
    // After the cards, so that joints and dots are painted over a card's dashed ring.
    write_time_line(svg, picture);
    write_late_list(svg, picture);

    // The strip is laid out from its own top, and the group moves it down by strip_top: a y of 10
    // with strip_top 400 lands at 410.
    svg.raw("<g class=\"strip\" transform=\"translate(0,").number(picture.strip_top).raw(")\">\n");
    chart::write_strip(svg, picture.strip);
    svg.raw("</g>\n</svg>\n");
    return out;
}

}  // namespace hodgson::steps
