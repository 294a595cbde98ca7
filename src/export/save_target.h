// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where a save lands, found as a shell redirection ("> path") finds it: every
// symbolic link followed, a link whose file is missing leading to the file to
// create, and the system's reason (errno) whenever "> path" would fail.

#include <sys/stat.h>

#include <filesystem>

namespace hodgson::detail {

enum class TargetKind {
    missing,  // nothing there yet: the file is created, in a folder that exists
    regular,  // a regular file the user may write
    other,    // a device, a FIFO or a socket: written into, never replaced
};

struct SaveTarget {
    // Why the path cannot be written, as open(2) with O_CREAT would say it
    // (ELOOP for a loop of links, ENOENT for a missing folder, EISDIR, EACCES
    // for a file the user may not write); 0 when it can be.
    int error = 0;
    TargetKind kind = TargetKind::missing;
    // The path with the links of its last part followed, so that a new file
    // put in its place leaves the links as they are. For `other`, the path as
    // given: it is opened, not replaced.
    std::filesystem::path path;
    struct stat status {};  // of what is there, for `regular` and `other`
    // The error is the file's own: it is there, and the user may not write it.
    bool file_refused = false;
};

// A path that ends in a slash names a folder, which a file never is:
// "Not a directory" when something other than a folder is there, "Is a
// directory" otherwise. A regular file is writable when access(2) says so for
// the effective user, as open(2) would decide: root may write a file of mode
// 0444, as root's own redirection does, and nobody may write one on a
// read-only file system.
SaveTarget find_save_target(const std::filesystem::path& requested);

}  // namespace hodgson::detail
