// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart_window/chart_files.h"

#include "hodgson/chart/chart_texts.h"
#include "hodgson/extra_texts.h"
#include "hodgson/ui/qt_text.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cmath>

namespace hodgson::ui::detail {
namespace {

constexpr int png_pixel_ratio = 2;
constexpr int pdf_resolution = 96;

QString write_image(QIODevice& device, const chart::ChartLayout& layout, const ChartFonts& fonts,
                    const char* format) {
    QImage image(static_cast<int>(std::ceil(layout.width)) * png_pixel_ratio,
                 static_cast<int>(std::ceil(layout.height)) * png_pixel_ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(png_pixel_ratio);
    {
        QPainter painter(&image);
        paint_chart(painter, layout, fonts);
    }
    return image.save(&device, format) ? QString() : QStringLiteral("the image could not be written");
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
    painter.end();
    return QString();
}

QString write_pdf(QIODevice& device, const chart::ChartLayout& layout, const ChartFonts& fonts) {
    QPdfWriter writer(&device);
    writer.setResolution(pdf_resolution);
    // One page exactly the chart's size.
    const QSizeF points(layout.width * 72 / pdf_resolution, layout.height * 72 / pdf_resolution);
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

std::optional<ChartFileFormat> chart_format_of(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"png") return ChartFileFormat::png;
    if (suffix == u"jpg" || suffix == u"jpeg") return ChartFileFormat::jpeg;
    if (suffix == u"svg") return ChartFileFormat::svg;
    if (suffix == u"pdf") return ChartFileFormat::pdf;
    return std::nullopt;
}

QString suffix_of(ChartFileFormat format) {
    switch (format) {
        case ChartFileFormat::png: return QStringLiteral("png");
        case ChartFileFormat::jpeg: return QStringLiteral("jpg");
        case ChartFileFormat::svg: return QStringLiteral("svg");
        case ChartFileFormat::pdf: return QStringLiteral("pdf");
    }
    return QString();
}

ChartFile chart_file_for(const QString& chosen, ChartFileFormat selected) {
    if (const auto format = chart_format_of(chosen)) return {chosen, *format};
    return {chosen + u'.' + suffix_of(selected), selected};
}

ExportResult save_chart_file(const QString& path, ChartFileFormat format, const chart::Schedule& schedule,
                             Language language, const ChartFonts& fonts, QSizeF size) {
    const QtTextMeasure measure(fonts);
    const chart::ChartLayout layout = chart::lay_out_chart(schedule, language, size.width(), size.height(), measure);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString error;
    switch (format) {
        case ChartFileFormat::png: error = write_image(buffer, layout, fonts, "PNG"); break;
        case ChartFileFormat::jpeg: error = write_image(buffer, layout, fonts, "JPEG"); break;
        case ChartFileFormat::svg: error = write_svg(buffer, layout, schedule, fonts); break;
        case ChartFileFormat::pdf: error = write_pdf(buffer, layout, fonts); break;
    }
    if (!error.isEmpty()) return {ExportStatus::write_failed, to_utf8(error)};
    const QByteArray& bytes = buffer.data();
    return save_file(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                     QFile::encodeName(path).toStdString());
}

}  // namespace hodgson::ui::detail
