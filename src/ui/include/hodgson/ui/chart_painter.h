// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Draws a chart layout (hodgson/chart/layout.h) with a QPainter: on the
// screen, into images and into SVG and PDF files alike. The layout has placed
// everything; the painter only draws it, with Qt shaping the Persian text.

#include "hodgson/chart/layout.h"
#include "hodgson/chart/style.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QString>

#include <array>
#include <string_view>

class QPainter;

namespace hodgson::ui {

// The chart's fonts in one family, at the sizes the layout is made for.
class ChartFonts {
public:
    explicit ChartFonts(const QString& family);
    const QFont& font(chart::TextRole role) const;
    const QFontMetricsF& metrics(chart::TextRole role) const;

private:
    std::array<QFont, 3> fonts_;
    std::array<QFontMetricsF, 3> metrics_;
};

// Widths as the fonts draw the texts, so that a label the layout lets into a
// bar fits there on the screen.
class QtTextMeasure final : public chart::TextMeasure {
public:
    explicit QtTextMeasure(const ChartFonts& fonts) : fonts_(fonts) {}
    double width(std::string_view utf8, chart::TextRole role) const override;

private:
    const ChartFonts& fonts_;
};

// The chart library's colours and rectangles in Qt's terms.
inline QColor to_qcolor(chart::Colour colour) { return QColor(colour.red, colour.green, colour.blue); }
inline QRectF to_qrect(const chart::Rect& rect) { return QRectF(rect.x, rect.y, rect.width, rect.height); }

// A text of a layout in its font and colour, aligned as the layout says and
// laid out in its paragraph direction.
void draw_chart_text(QPainter& painter, const chart::TextItem& item, const ChartFonts& fonts, chart::Colour colour);

// The painter's transformation maps the layout's pixels to the device.
void paint_chart(QPainter& painter, const chart::ChartLayout& layout, const ChartFonts& fonts);
// A one-lane strip (chart::lay_out_strip) in the chart's colours, on the
// background already there.
void paint_strip(QPainter& painter, const chart::StripLayout& layout, const ChartFonts& fonts);

}  // namespace hodgson::ui
