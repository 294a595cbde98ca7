// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The last step of every save: the finished bytes become the file at the
// path, whole, or nothing changes there.

#include "hodgson/export/export.h"

#include <filesystem>
#include <string_view>

namespace hodgson::detail {

ExportResult put_in_place(const std::filesystem::path& path, std::string_view bytes);

}  // namespace hodgson::detail
