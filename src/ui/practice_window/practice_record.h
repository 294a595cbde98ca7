// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where the Practice window hands its record to the export library
// (hodgson/export/practice_record.h), which lays out the PDF: the student's
// name, the date and the exercise code, the session's questions with the
// answers given, and the score. The window asks for the file and reports the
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
    std::string date;     // the day it is saved, 2026-12-18
    std::string code;     // the exercise code of the table, empty for a table without one
    std::chrono::seconds taken;
    Language language = Language::english;
};

ExportResult write_practice_record(const PracticeRecord& record, const std::filesystem::path& path);

}  // namespace hodgson::ui::detail
