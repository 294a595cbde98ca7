// SPDX-License-Identifier: GPL-3.0-or-later

#include "step_window/step_files.h"

#include "common/painted_files.h"
#include "hodgson/extra_texts.h"
#include "hodgson/steps/drop_explanation.h"
#include "hodgson/steps/step_picture.h"
#include "hodgson/ui/qt_text.h"
#include "hodgson/ui/step_painter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace hodgson::ui::detail {
namespace {

// Writes steps to files: one step as a PNG or SVG image, or every step as a page of a PDF. Both
// ways lay the step out afresh at the size asked for, draw it with paint_step into a memory
// buffer, and hand the buffer to put_in_place only once drawing has succeeded. A failure before
// that returns a status and a message and leaves the path untouched.
constexpr int pdf_resolution = 96;
// Half an inch of paper around every page.
constexpr double pdf_margin_points = 36;

steps::StepPicture picture_of(const steps::StepModel& model, std::size_t step, Language language,
                              const ChartFonts& fonts, double width, double height) {
    const QtTextMeasure measure(fonts);
    return steps::lay_out_step(model, model.state(step), model.sentence(step, language), language, width, height,
                               measure);
}

QString title_of(Language language) { return to_qstring(ExtraTexts{}(language, ExtraKey::steps_title)); }

}  // namespace

// The suffix typed wins over the kind selected: "a.PNG" with svg selected stays "a.PNG" and is
// written as PNG. Any other ending is kept and added to, so "a.v2" with svg selected becomes
// "a.v2.svg".
StepImageFile step_image_file_for(const QString& chosen, StepImageFormat selected) {
    const QString suffix = QFileInfo(chosen).suffix().toLower();
    if (suffix == u"png") return {chosen, StepImageFormat::png};
    if (suffix == u"svg") return {chosen, StepImageFormat::svg};
    return {chosen + (selected == StepImageFormat::png ? QStringLiteral(".png") : QStringLiteral(".svg")), selected};
}

ExportResult save_step_image(const QString& path, StepImageFormat format, const steps::StepModel& model,
                             std::size_t step, Language language, const ChartFonts& fonts, QSizeF size) {
    const steps::StepPicture picture = picture_of(model, step, language, fonts, size.width(), size.height());
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const auto paint = [&](QPainter& painter) { paint_step(painter, picture, fonts); };
    // The image takes the size the layout reports, which is also the area paint_step fills.
    const QSizeF drawn(picture.width, picture.height);
    // The picture's description: the step's sentence, and at a drop the line under it.
    std::string description = model.sentence(step, language);
    if (const std::string explanation = steps::drop_explanation(model, step, language); !explanation.empty()) {
        description += "\n" + explanation;
    }
    const QString error = format == StepImageFormat::png
                              ? write_image(buffer, drawn, "PNG", paint)
                              : write_svg(buffer, drawn, title_of(language), to_qstring(description), paint);
    // An empty error string means the image was written to the buffer.
    if (!error.isEmpty()) return {ExportStatus::write_failed, to_utf8(error)};
    return put_in_place(buffer, path);
}

ExportResult save_steps_pdf(const QString& path, const steps::StepModel& model, Language language,
                            const ChartFonts& fonts) {
    if (model.step_count() > steps_pdf_max_pages) {
        ExportResult refused{ExportStatus::too_many_pages, "more steps than a PDF of steps may hold"};
        refused.page_limit = steps_pdf_max_pages;
        return refused;
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(pdf_resolution);
        // Letter on its side is 11 by 8.5 inches; less half an inch on each edge, at 96 pixels to
        // the inch, each step is laid out on 960 by 720 pixels.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                         QMarginsF(pdf_margin_points, pdf_margin_points, pdf_margin_points,
                                                   pdf_margin_points),
                                         QPageLayout::Point));
        writer.setTitle(title_of(language));
        writer.setCreator(QStringLiteral("hodgson-scheduler"));
        QPainter painter;
        if (!painter.begin(&writer)) return {ExportStatus::pdf_failed, "the PDF could not be started"};
        // The page's printable area in the writer's pixels.
        const double width = writer.width();
        const double height = writer.height();
        for (std::size_t step = 0; step < model.step_count(); ++step) {
            // The painter's begin has already opened the first page, so a new one is asked for
            // only from the second step on; otherwise the document would start with a blank page.
            if (step > 0 && !writer.newPage()) return {ExportStatus::pdf_failed, "a page could not be added"};
            paint_step(painter, picture_of(model, step, language, fonts, width, height), fonts);
        }
        // Ending the painter completes the document in the buffer. The block then closes, so the
        // writer is gone before the buffer is put in place.
        painter.end();
    }
    return put_in_place(buffer, path);
}

}  // namespace hodgson::ui::detail
