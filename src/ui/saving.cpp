// SPDX-License-Identifier: GPL-3.0-or-later

// The two save commands: ask for a path, hand the results area's content to
// the exporters, and confirm a finished save.

#include "hodgson/ui/job_scheduler_app.h"

#include "busy_cursor.h"
#include "command_guard.h"
#include "hodgson/export/export.h"
#include "hodgson/ui/qt_text.h"

#include <QFile>
#include <QMainWindow>

#include <iostream>

namespace hodgson::ui {

void JobSchedulerApp::save_text() {
    save_results("Save Result: Text", {to_qstring(fixed_text::text_suffix), to_qstring(fixed_text::text_files_label),
                                        to_qstring(fixed_text::text_files_pattern)},
                 SaveFormat::text);
}

void JobSchedulerApp::save_pdf() {
    save_results("Save Result: PDF", {to_qstring(fixed_text::pdf_suffix), to_qstring(fixed_text::pdf_files_label),
                                       to_qstring(fixed_text::pdf_files_pattern)},
                 SaveFormat::pdf);
}

void JobSchedulerApp::save_results(const char* command, const SaveFileRequest& request, SaveFormat format) {
    detail::guarded(command, [&] {
        const std::optional<QString> path = dialogs_->ask_save_path(root, request);
        if (!path) return;
        const ExportResult result = [&] {
            const detail::BusyCursor busy;
            // What the area holds now, typed edits included; an unpaired
            // surrogate typed into it becomes '?' so the file stays valid UTF-8.
            const std::filesystem::path target(QFile::encodeName(*path).toStdString());
            if (format == SaveFormat::text) return hodgson::save_text(results->content_in_parts(), language, target);
            const QByteArray content = results->content().toUtf8();
            const std::string_view text(content.constData(), static_cast<std::size_t>(content.size()));
            return hodgson::save_pdf(text, language, target);
        }();
        if (!result) {
            std::cerr << "hodgson-scheduler: " << command << " failed: " << result.message << std::endl;
            return;
        }
        dialogs_->show_information(root, to_qstring(fixed_text::info_title(language)), message(MessageKey::file_saved));
    });
}

}  // namespace hodgson::ui
