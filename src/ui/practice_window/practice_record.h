// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where the Practice window hands its record to the export library, which
// lays out the PDF: the session's questions, the answers given, the score
// and the student's name. The window asks for the file and reports the
// outcome as every save does (common/save_report.h).

#include "hodgson/export/export.h"
#include "hodgson/practice/practice.h"
#include "hodgson/texts.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace hodgson::ui::detail {

struct PracticeRecord {
    const practice::Session& session;
    std::string student;  // as typed; may be empty
    std::chrono::seconds taken;
    Language language = Language::english;
};

ExportResult write_practice_record(const PracticeRecord& record, const std::filesystem::path& path);

}  // namespace hodgson::ui::detail
