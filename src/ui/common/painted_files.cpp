// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/painted_files.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cmath>

namespace hodgson::ui::detail {
namespace {

// Paints a picture into a raster or SVG image on a device, and saves finished bytes to a path. The
// two writers run the caller's paint function in the same pixel coordinates and report failure as
// text.
constexpr int image_pixel_ratio = 2;

QSize whole_pixels(QSizeF size) {
    // Rounds up so that no edge is cut off: 100.2 by 50 becomes 101 by 50.
    return QSize(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())));
}

}  // namespace

QString write_image(QIODevice& device, QSizeF size, const char* format, const PaintPicture& paint) {
    const QSize pixels = whole_pixels(size);
    // A 101 by 50 picture gets 202 by 100 device pixels. They start uninitialised, so `paint` must
    // cover the whole area.
    QImage image(pixels.width() * image_pixel_ratio, pixels.height() * image_pixel_ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(image_pixel_ratio);
    {
        // The block ends the painter before the image is saved.
        QPainter painter(&image);
        paint(painter);
    }
    return image.save(&device, format) ? QString() : QStringLiteral("the image could not be written");
}

QString write_svg(QIODevice& device, QSizeF size, const QString& title, const QString& description,
                  const PaintPicture& paint) {
    QSvgGenerator generator;
    generator.setOutputDevice(&device);
    const QSize pixels = whole_pixels(size);
    generator.setSize(pixels);
    // A view box equal to the size keeps one unit at one pixel.
    generator.setViewBox(QRect(QPoint(0, 0), pixels));
    generator.setTitle(title);
    generator.setDescription(description);
    QPainter painter;
    if (!painter.begin(&generator)) return QStringLiteral("the SVG image could not be started");
    paint(painter);
    painter.end();
    return QString();
}

ExportResult put_in_place(const QBuffer& buffer, const QString& path) {
    const QByteArray& bytes = buffer.data();
    // The view copies nothing; `buffer` outlives the call.
    return save_file(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                     QFile::encodeName(path).toStdString());
}

}  // namespace hodgson::ui::detail
