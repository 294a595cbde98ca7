// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Putting a complete file in place of whatever is at a path, or nothing.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hodgson::detail {

// Writes the bytes to a new file in the directory of `path`, flushes it to
// disk and renames it over `path`. When `path` is a symbolic link, the file it
// points to is replaced. An existing file keeps its permission bits; a new one
// gets the usual ones (0666 less the umask). On failure the temporary file is
// removed, whatever was at `path` is left as it was, and the reason is
// returned.
std::optional<std::string> replace_file(const std::filesystem::path& path, std::string_view bytes);

}  // namespace hodgson::detail
