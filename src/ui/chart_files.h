// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Saving the chart as a PNG image, an SVG image or a PDF page, drawn by the
// same painter as the window. Each file is written under a temporary name and
// put in place only when complete (QSaveFile), so a failed save leaves what
// was at the path untouched.

#include "hodgson/chart/schedule.h"
#include "hodgson/texts.h"
#include "hodgson/ui/chart_painter.h"

#include <QSizeF>
#include <QString>

#include <optional>

namespace hodgson::ui::detail {

enum class ChartFileFormat { png, svg, pdf };

// The format a file name asks for by its suffix (any case), if any.
std::optional<ChartFileFormat> chart_format_of(const QString& path);

// Lays the chart out at `size` (pixels; PNG images get two device pixels per
// pixel, PDF pages are the same size at 96 pixels per inch) and writes it.
// An empty string on success, else what went wrong.
QString save_chart_file(const QString& path, ChartFileFormat format, const chart::Schedule& schedule,
                        Language language, const ChartFonts& fonts, QSizeF size);

}  // namespace hodgson::ui::detail
