// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Saving steps for a lesson: the step on the screen as a PNG or SVG image,
// and every step as a PDF with one US Letter landscape page per step. Each is
// drawn by the same painter as the window (paint_step), made in memory and
// put in place by the writer every save uses.

#include "hodgson/export/export.h"
#include "hodgson/steps/step_model.h"
#include "hodgson/texts.h"
#include "hodgson/ui/chart_painter.h"

#include <QSizeF>
#include <QString>

#include <cstddef>

namespace hodgson::ui::detail {

enum class StepImageFormat { png, svg };

// The file a name chosen with a kind selected stands for: a name ending in
// .png or .svg (any case) as it is, any other name with the kind's suffix.
struct StepImageFile {
    QString path;
    StepImageFormat format;
};
StepImageFile step_image_file_for(const QString& chosen, StepImageFormat selected);

// The step as the window shows it at `size` (pixels; a PNG gets two device
// pixels per pixel).
ExportResult save_step_image(const QString& path, StepImageFormat format, const steps::StepModel& model,
                             std::size_t step, Language language, const ChartFonts& fonts, QSizeF size);

// Every page is drawn and the document is held in memory until it is
// complete, so the steps of a long calculation are refused before any work:
// a PDF of steps has at most this many pages.
inline constexpr std::size_t steps_pdf_max_pages = 1000;

// One page per step, in order. More steps than steps_pdf_max_pages give
// too_many_pages without writing anything.
ExportResult save_steps_pdf(const QString& path, const steps::StepModel& model, Language language,
                            const ChartFonts& fonts);

}  // namespace hodgson::ui::detail
