// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reading a TrueType font file for embedding: the PDF writer trusts the file's
// offsets and counts, so nothing reaches it that the check has not accepted.

#include <filesystem>
#include <optional>
#include <string>

namespace hodgson::detail {

struct FontFile {
    std::string bytes;
    std::optional<std::string> problem;  // why the file cannot be used
};

FontFile read_checked_font(const std::filesystem::path& path);

}  // namespace hodgson::detail
