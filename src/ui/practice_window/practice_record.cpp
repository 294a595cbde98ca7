// SPDX-License-Identifier: GPL-3.0-or-later

#include "practice_window/practice_record.h"

namespace hodgson::ui::detail {

// The export library's writer of practice records is not part of this build
// yet: the save fails with that reason rather than writing a file that is
// not one.
ExportResult write_practice_record(const PracticeRecord&, const std::filesystem::path&) {
    return {ExportStatus::unexpected, "the practice record writer is not part of this build", 0, 0};
}

}  // namespace hodgson::ui::detail
