// SPDX-License-Identifier: GPL-3.0-or-later

// The two save commands: ask for a path, hand the results area's content to
// the exporters, and confirm a finished save.

#include "hodgson/ui/job_scheduler_app.h"

#include "common/busy_cursor.h"
#include "common/command_guard.h"
#include "hodgson/export/export.h"
#include "hodgson/ui/qt_text.h"
#include "common/save_report.h"

#include <QFile>
#include <QMainWindow>


namespace hodgson::ui {

void JobSchedulerApp::save_text() {
    save_results("Save Result: Text",
                 {to_qstring(fixed_text::text_suffix), to_qstring(fixed_text::text_files_label),
                  to_qstring(fixed_text::text_files_pattern), extra(ExtraKey::save_text_title)},
                 SaveFormat::text);
}

void JobSchedulerApp::save_pdf() {
    save_results("Save Result: PDF",
                 {to_qstring(fixed_text::pdf_suffix), to_qstring(fixed_text::pdf_files_label),
                  to_qstring(fixed_text::pdf_files_pattern), extra(ExtraKey::save_pdf_title)},
                 SaveFormat::pdf);
}

void JobSchedulerApp::save_results(const char* command, const SaveFileRequest& request, SaveFormat format) {
    detail::guarded(command, [&] {
        const std::optional<QString> path =
            dialogs_->choose_save_path(root, request, "hodgson-result." + request.default_suffix);
        if (!path) return;
        // The area's trace is converted and aligned as the language it was
        // calculated in asks, not as the interface's language at this moment.
        const Language content_language = results->trace_language().value_or(language);
        const ExportResult result = detail::result_of_save([&] {
            const detail::BusyCursor busy;
            // What the area holds now, typed edits included; an unpaired
            // surrogate typed into it becomes '?' so the file stays valid UTF-8.
            const std::filesystem::path target(QFile::encodeName(*path).toStdString());
            if (format == SaveFormat::text) {
                return hodgson::save_text(results->content_in_parts(), content_language, target);
            }
            return hodgson::save_pdf(results->content_in_parts(), content_language, target);
        });
        detail::report_save({*dialogs_, root, language, command, ExtraKey::result_not_saved,
                             message(MessageKey::file_saved)},
                            *path, result);
    });
}

}  // namespace hodgson::ui
