// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Saving the chart as a PNG or JPEG image, an SVG image or a PDF page, drawn
// by the same painter as the window. The file is made in memory and put in
// place by the same writer as every other save, so a failed save leaves what
// was at the path untouched and names its reason alike.

#include "hodgson/chart/schedule.h"
#include "hodgson/export/export.h"
#include "hodgson/texts.h"
#include "hodgson/ui/chart_painter.h"

#include <QSizeF>
#include <QString>

#include <optional>

namespace hodgson::ui::detail {

enum class ChartFileFormat { png, jpeg, svg, pdf };

// The format a file name asks for by its suffix (any case): .png, .jpg or
// .jpeg, .svg, .pdf; nothing for any other name.
std::optional<ChartFileFormat> chart_format_of(const QString& path);

// The file that a name chosen with a kind of file selected stands for: a
// name with a known suffix as it is, any other name with the kind's suffix
// added, so that the file's name always tells what it holds.
struct ChartFile {
    QString path;
    ChartFileFormat format;
};
ChartFile chart_file_for(const QString& chosen, ChartFileFormat selected);

QString suffix_of(ChartFileFormat format);

// Lays the chart out at `size` (pixels; images get two device pixels per
// pixel, PDF pages are the same size at 96 pixels per inch) and writes it.
ExportResult save_chart_file(const QString& path, ChartFileFormat format, const chart::Schedule& schedule,
                             Language language, const ChartFonts& fonts, QSizeF size);

}  // namespace hodgson::ui::detail
