// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart_files.h"

#include "hodgson/chart/chart_texts.h"
#include "hodgson/extra_texts.h"
#include "hodgson/ui/qt_text.h"

#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <cmath>

namespace hodgson::ui::detail {
namespace {

// Turns a schedule into a PNG, SVG or PDF file. save_chart_file lays the chart out once, opens the
// file and passes both to the writer of the chosen format, which wraps the open device in a paint
// device of its own and lets paint_chart draw on it. A writer reports failure as a non-empty
// string, and the save then ends without a commit.
constexpr int png_pixel_ratio = 2;
// Painter units per inch on the PDF page. The page size is derived from the same number, so one
// layout unit stays one painter unit and paint_chart needs no scaling.
constexpr int pdf_resolution = 96;

QString write_png(QIODevice& device, const chart::ChartLayout& layout, const ChartFonts& fonts) {
    // Rounded up before doubling, so a fraction of a unit still gets whole pixels: a width of
    // 960.4 becomes 961, then 1922 pixels.
    QImage image(static_cast<int>(std::ceil(layout.width)) * png_pixel_ratio,
                 static_cast<int>(std::ceil(layout.height)) * png_pixel_ratio, QImage::Format_RGB32);
    // Set before the painter starts, so that paint_chart keeps working in layout units while each
    // unit covers two pixels each way.
    image.setDevicePixelRatio(png_pixel_ratio);
    {
        // The inner scope ends the painter before the image is saved.
        QPainter painter(&image);
        paint_chart(painter, layout, fonts);
    }
    return image.save(&device, "PNG") ? QString() : QStringLiteral("the PNG image could not be written");
}

QString write_svg(QIODevice& device, const chart::ChartLayout& layout, const chart::Schedule& schedule,
                  const ChartFonts& fonts) {
    QSvgGenerator generator;
    generator.setOutputDevice(&device);
    const QSize size(static_cast<int>(std::ceil(layout.width)), static_cast<int>(std::ceil(layout.height)));
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(to_qstring(ExtraTexts{}(layout.language, ExtraKey::chart_title)));
    generator.setDescription(to_qstring(chart::summary_text(schedule, layout.language)));
    QPainter painter;
    if (!painter.begin(&generator)) return QStringLiteral("the SVG image could not be started");
    paint_chart(painter, layout, fonts);
    // The generator writes the document out when painting ends, so this has to come before the
    // caller commits the file.
    painter.end();
    return QString();
}

QString write_pdf(QIODevice& device, const chart::ChartLayout& layout, const ChartFonts& fonts) {
    QPdfWriter writer(&device);
    writer.setResolution(pdf_resolution);
    // One page exactly the chart's size.
    const QSizeF points(layout.width * 72 / pdf_resolution, layout.height * 72 / pdf_resolution);
    // A layout 960 wide gives 960 * 72 / 96 = 720 points, which at 96 units per inch is 960 units
    // again; without margins the drawing starts at the page corner.
    writer.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point), QPageLayout::Portrait, QMarginsF()));
    writer.setTitle(to_qstring(ExtraTexts{}(layout.language, ExtraKey::chart_title)));
    writer.setCreator(QStringLiteral("hodgson-scheduler"));
    QPainter painter;
    if (!painter.begin(&writer)) return QStringLiteral("the PDF could not be started");
    paint_chart(painter, layout, fonts);
    painter.end();
    return QString();
}

}  // namespace

// Only the part after the last dot counts: "plan.v2.SVG" is an SVG, "plan" has no format.
std::optional<ChartFileFormat> chart_format_of(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"png") return ChartFileFormat::png;
    if (suffix == u"svg") return ChartFileFormat::svg;
    if (suffix == u"pdf") return ChartFileFormat::pdf;
    return std::nullopt;
}

QString save_chart_file(const QString& path, ChartFileFormat format, const chart::Schedule& schedule,
                        Language language, const ChartFonts& fonts, QSizeF size) {
    // Measures with the fonts that later paint, so the room laid out for a text fits the text
    // drawn.
    const QtTextMeasure measure(fonts);
    const chart::ChartLayout layout = chart::lay_out_chart(schedule, language, size.width(), size.height(), measure);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    QString error;
    switch (format) {
        case ChartFileFormat::png: error = write_png(file, layout, fonts); break;
        case ChartFileFormat::svg: error = write_svg(file, layout, schedule, fonts); break;
        case ChartFileFormat::pdf: error = write_pdf(file, layout, fonts); break;
    }
    if (!error.isEmpty()) {
        file.cancelWriting();
        return error;
    }
    // QSaveFile remembers a failed write, so an error on the device that a writer did not report
    // still makes the commit fail here.
    if (!file.commit()) return file.errorString();
    return QString();
}

}  // namespace hodgson::ui::detail
