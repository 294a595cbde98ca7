// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The image files the chart window and the Step by Step window save: a
// picture drawn by a painter function, made in memory and then put in place
// by the writer every save uses, so that a failed save leaves what was at
// the path untouched. PNG and JPEG images get two device pixels per pixel.

#include "hodgson/export/export.h"

#include <QSizeF>
#include <QString>

#include <functional>

class QBuffer;
class QIODevice;
class QPainter;

namespace hodgson::ui::detail {

using PaintPicture = std::function<void(QPainter& painter)>;

// `size` in pixels, rounded up. Each returns an empty text when done, else
// what went wrong.
QString write_image(QIODevice& device, QSizeF size, const char* format, const PaintPicture& paint);
QString write_svg(QIODevice& device, QSizeF size, const QString& title, const QString& description,
                  const PaintPicture& paint);

// The buffer's bytes written to `path`.
ExportResult put_in_place(const QBuffer& buffer, const QString& path);

}  // namespace hodgson::ui::detail
