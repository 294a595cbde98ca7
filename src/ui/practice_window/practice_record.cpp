// SPDX-License-Identifier: GPL-3.0-or-later

#include "practice_window/practice_record.h"

#include "hodgson/export/practice_record.h"

#include <algorithm>

namespace hodgson::ui::detail {

// Turns the window's record into the export library's input, counting a negative time as 0 because
// the target is unsigned, and returns the result of saving it.
ExportResult write_practice_record(const PracticeRecord& record, const std::filesystem::path& path) {
    const PracticeRecordInput input{record.student, record.date, record.code, record.session,
                                    static_cast<std::uint64_t>(std::max<std::int64_t>(0, record.taken.count()))};
    return save_practice_record(path, input, record.language);
}

}  // namespace hodgson::ui::detail
