// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Putting a complete file in place of whatever is at a path, or nothing.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hodgson::detail {

// A new file for a path, written a part at a time: it is created next to the
// path under a temporary name, and only commit() puts it in the path's place.
// Until then, and when anything fails, whatever is at the path stays as it
// was; a replacement that is not committed removes its temporary file.
//
// A path that names something other than a regular file or a directory (a
// device such as /dev/null, a FIFO, /dev/stdout), after following symbolic
// links, is written into directly, as a shell redirection would: replacing it
// would take it away from whatever reads it, and it cannot hold a half-written
// file anyway. So is a regular file that is the process's own standard output
// or error. Such a write is not undone when it fails part way.
class FileReplacement {
public:
    FileReplacement();
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Creates the temporary file for `path`, or opens what is there when it
    // is written into directly; the reason when it cannot.
    std::optional<std::string> start(const std::filesystem::path& path);
    // Appends bytes. After a failed write, further writes do nothing and
    // commit() gives the reason.
    void write(std::string_view bytes);
    bool failed() const { return error_ != 0; }
    // Flushes the file to disk and renames it over the path; closes what was
    // written into directly.
    std::optional<std::string> commit();
    // The system's error number of the last failure (errno), 0 when none:
    // the window names the reason in the user's language by it.
    int system_error() const { return error_; }
    // Whether start() failed because the file at the path may not be written
    // by this user, rather than because of its folder.
    bool file_refused() const { return file_refused_; }

private:
    class OpenFile;

    std::unique_ptr<OpenFile> file_;
    std::filesystem::path target_;
    int error_ = 0;
    bool file_refused_ = false;
};

// Writes the bytes to a new file in the directory of `path`, flushes it to
// disk and renames it over `path`, all through a FileReplacement. Symbolic
// links are followed as a shell redirection follows them (save_target.h): the
// file a link points to is replaced, or created when it is missing, and the
// link stays; a loop of links, a link into a missing folder, a file the user
// may not write fail with the system's reason, as "> path" would. An
// existing file keeps its permission bits; a new one gets the usual ones (0666
// less the umask). On failure the temporary file is removed, whatever was at
// `path` is left as it was, and the reason is returned, with the system's
// error number in `system_error` when given. A device or FIFO at `path` is
// written into instead (see FileReplacement).
// `file_refused`, when given, tells FileReplacement::file_refused().
std::optional<std::string> replace_file(const std::filesystem::path& path, std::string_view bytes,
                                        int* system_error = nullptr, bool* file_refused = nullptr);

}  // namespace hodgson::detail
