// SPDX-License-Identifier: GPL-3.0-or-later

#include "save_target.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace hodgson::detail {
namespace {

// As many links as Linux follows in one path before it says ELOOP.
constexpr int most_links = 40;

SaveTarget failure(int error) {
    SaveTarget target;
    target.error = error;
    return target;
}

std::filesystem::path folder_of(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

SaveTarget folder_name_target(const std::filesystem::path& path, int& links_left);

// Follows the links of the path's last part one at a time, as the kernel
// would, to what is there or to the missing name a new file would take. The
// kernel resolves the folders on the way; a link's text is read relative to
// the folder the link is in, without tidying "..", which the kernel resolves
// where it really leads.
SaveTarget follow_links(std::filesystem::path path, int& links_left) {
    while (true) {
        if (!path.has_filename()) return folder_name_target(path, links_left);
        SaveTarget target;
        if (::lstat(path.c_str(), &target.status) != 0) {
            if (errno != ENOENT) return failure(errno);
            // Nothing by that name: it can be made when its folder is there.
            struct stat folder {};
            if (::stat(folder_of(path).c_str(), &folder) != 0) return failure(errno);
            if (!S_ISDIR(folder.st_mode)) return failure(ENOTDIR);
            target.kind = TargetKind::missing;
            target.path = std::move(path);
            return target;
        }
        if (!S_ISLNK(target.status.st_mode)) {
            if (S_ISDIR(target.status.st_mode)) return failure(EISDIR);
            target.kind = S_ISREG(target.status.st_mode) ? TargetKind::regular : TargetKind::other;
            target.path = std::move(path);
            return target;
        }
        if (links_left-- == 0) return failure(ELOOP);
        std::vector<char> text(static_cast<std::size_t>(target.status.st_size > 0 ? target.status.st_size : 0) + 256);
        const ssize_t length = ::readlink(path.c_str(), text.data(), text.size());
        if (length < 0) return failure(errno);
        if (static_cast<std::size_t>(length) == text.size()) return failure(ENAMETOOLONG);
        const std::filesystem::path link(std::string(text.data(), static_cast<std::size_t>(length)));
        path = link.is_absolute() ? link : folder_of(path) / link;
    }
}

// A name ending in a slash (directly or in a link's text) asks for a folder.
SaveTarget folder_name_target(const std::filesystem::path& path, int& links_left) {
    std::string name = path.native();
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    struct stat status {};
    if (::stat(name.c_str(), &status) == 0) return failure(S_ISDIR(status.st_mode) ? EISDIR : ENOTDIR);
    if (errno != ENOENT) return failure(errno);
    // Nothing there: a missing folder on the way is the reason, else the
    // name, which a file cannot take.
    const SaveTarget missing = follow_links(name, links_left);
    return failure(missing.error != 0 ? missing.error : EISDIR);
}

}  // namespace

SaveTarget find_save_target(const std::filesystem::path& requested) {
    int links_left = most_links;
    if (!requested.has_filename()) return folder_name_target(requested, links_left);

    // The kernel follows every link first, those of /proc/self/fd too, whose
    // text names no file (a pipe's "pipe:[...]"): what is not a regular file
    // is written into through the path as given.
    struct stat status {};
    const bool exists = ::stat(requested.c_str(), &status) == 0;
    if (!exists && errno != ENOENT) return failure(errno);
    if (exists && S_ISDIR(status.st_mode)) return failure(EISDIR);
    if (exists && !S_ISREG(status.st_mode)) {
        SaveTarget target;
        target.kind = TargetKind::other;
        target.path = requested;
        target.status = status;
        return target;
    }

    SaveTarget target = follow_links(requested, links_left);
    if (target.error == 0 && target.kind == TargetKind::regular &&
        ::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) {
        SaveTarget refused = failure(errno);
        refused.file_refused = true;
        return refused;
    }
    return target;
}

}  // namespace hodgson::detail
