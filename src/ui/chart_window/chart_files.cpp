// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart_window/chart_files.h"

#include "common/painted_files.h"
#include "hodgson/chart/chart_texts.h"
#include "hodgson/extra_texts.h"
#include "hodgson/ui/qt_text.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace hodgson::ui::detail {
namespace {

// Renders a schedule as PNG, JPEG, SVG or PDF in memory and then puts the finished bytes at a
// path. save_chart_file lays the chart out once and hands the painting as a callback to the shared
// image and SVG writers, while the PDF is painted here. chart_file_for settles the path and format
// such a save takes from a chosen name and a selected kind.
constexpr int pdf_resolution = 96;

QString write_pdf(QIODevice& device, const chart::ChartLayout& layout, const ChartFonts& fonts) {
    QPdfWriter writer(&device);
    writer.setResolution(pdf_resolution);
    // One page exactly the chart's size.
    const QSizeF points(layout.width * 72 / pdf_resolution, layout.height * 72 / pdf_resolution);
    // The page size is in points: a layout 480 high gives 480 * 72 / 96 = 360 points, which the
    // resolution of 96 turns back into 480 painter units.
    writer.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point), QPageLayout::Portrait, QMarginsF()));
    writer.setTitle(to_qstring(ExtraTexts{}(layout.language, ExtraKey::chart_title)));
    writer.setCreator(QStringLiteral("hodgson-scheduler"));
    QPainter painter;
    if (!painter.begin(&writer)) return QStringLiteral("the PDF could not be started");
    paint_chart(painter, layout, fonts);
    // Ending the painter completes the PDF in the device, so the caller's buffer is whole on
    // return.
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

// One suffix for each format, "jpg" for JPEG. chart_format_of must recognise each of them, or a
// name completed by chart_file_for would not read back as its format.
QString suffix_of(ChartFileFormat format) {
    switch (format) {
        case ChartFileFormat::png: return QStringLiteral("png");
        case ChartFileFormat::jpeg: return QStringLiteral("jpg");
        case ChartFileFormat::svg: return QStringLiteral("svg");
        case ChartFileFormat::pdf: return QStringLiteral("pdf");
    }
    return QString();
}

// A known suffix wins over the selected kind: "plan.svg" with PNG selected stays an SVG. Any other
// name is extended, not changed: "plan.v2" with PNG selected becomes "plan.v2.png".
ChartFile chart_file_for(const QString& chosen, ChartFileFormat selected) {
    if (const auto format = chart_format_of(chosen)) return {chosen, *format};
    return {chosen + u'.' + suffix_of(selected), selected};
}

ExportResult save_chart_file(const QString& path, ChartFileFormat format, const chart::Schedule& schedule,
                             Language language, const ChartFonts& fonts, QSizeF size) {
    const QtTextMeasure measure(fonts);
    const chart::ChartLayout layout = chart::lay_out_chart(schedule, language, size.width(), size.height(), measure);
    // Painting goes to memory, so an error while drawing returns before the path is used at all.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Captures the layout and fonts by reference, so it must not be kept beyond this call.
    const auto paint = [&](QPainter& painter) { paint_chart(painter, layout, fonts); };
    const QSizeF drawn(layout.width, layout.height);
    QString error;
    switch (format) {
        case ChartFileFormat::png: error = write_image(buffer, drawn, "PNG", paint); break;
        case ChartFileFormat::jpeg: error = write_image(buffer, drawn, "JPEG", paint); break;
        case ChartFileFormat::svg:
            error = write_svg(buffer, drawn, to_qstring(ExtraTexts{}(language, ExtraKey::chart_title)),
                              to_qstring(chart::summary_text(schedule, language)), paint);
            break;
        case ChartFileFormat::pdf: error = write_pdf(buffer, layout, fonts); break;
    }
    if (!error.isEmpty()) return {ExportStatus::write_failed, to_utf8(error)};
    return put_in_place(buffer, path);
}

}  // namespace hodgson::ui::detail
