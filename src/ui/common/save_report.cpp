// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/save_report.h"

#include "hodgson/export/failure_reason.h"
#include "hodgson/ui/qt_text.h"

#include <QFileInfo>

#include <iostream>

namespace hodgson::ui::detail {

// Tells the user how a save ended: a success shows the confirmation and returns, a failure goes to
// standard error and then to a warning box.
void report_save(const SaveReport& report, const QString& path, const ExportResult& result) {
    if (result) {
        report.dialogs.show_information(report.parent, to_qstring(fixed_text::info_title(report.language)),
                                        report.success_message);
        return;
    }
    // The terminal gets the writer's own message; the box gets a reason in the user's language.
    std::cerr << "hodgson-scheduler: " << report.command << " failed: " << result.message << std::endl;
    // Only the file's name is shown: "/data/a.png" appears as "a.png".
    const std::string message = substitute(ExtraTexts{}(report.language, report.failure_text),
                                           {{"file", to_utf8(QFileInfo(path).fileName())},
                                            {"reason", failure_reason(result, report.language)}});
    report.dialogs.show_warning(report.parent, to_qstring(fixed_text::warning_title(report.language)),
                                to_qstring(message));
}

}  // namespace hodgson::ui::detail
