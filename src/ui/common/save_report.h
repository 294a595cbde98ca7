// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How every save of every window ends for the user: a confirmation box, or a
// warning box in the current language that names the file and the reason. A
// failure is also written to standard error, for whoever started the program
// from a terminal.

#include "hodgson/export/export.h"
#include "hodgson/export/failure_reason.h"
#include "hodgson/extra_texts.h"
#include "hodgson/texts.h"
#include "hodgson/ui/dialogs.h"

#include <QString>

#include <exception>

class QWidget;

namespace hodgson::ui::detail {

struct SaveReport {
    Dialogs& dialogs;
    QWidget* parent;
    Language language;
    const char* command;      // "Save Chart", for the line on standard error
    ExtraKey failure_text;    // a template with {file} and {reason}
    QString success_message;  // the confirmation's message
};

// Shows the confirmation, or the warning for `result`.
void report_save(const SaveReport& report, const QString& path, const ExportResult& result);

// What `save` returns, or what it threw (memory that ran out while the
// content was gathered, say) as a result to report: the same result for the
// same cause as a writer's own (result_of_exception).
template <typename Save>
ExportResult result_of_save(Save&& save) {
    try {
        return save();
    } catch (...) {
        return result_of_exception(std::current_exception());
    }
}

}  // namespace hodgson::ui::detail
