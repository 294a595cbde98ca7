// SPDX-License-Identifier: GPL-3.0-or-later

#include "replace_file.h"

#include "save_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>
#include <system_error>

namespace hodgson::detail {
namespace {

std::string describe(std::string_view what, const std::filesystem::path& path, int error) {
    std::string text(what);
    text += " '";
    text += path.string();
    text += "': ";
    text += std::strerror(error);
    return text;
}

}  // namespace

// The file being written: a temporary file, removed unless it was handed over
// to its final name, or what is at the path itself when that is written into
// directly. Closes the descriptor in either case.
class FileReplacement::OpenFile {
public:
    OpenFile() = default;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        close();
        if (!temporary_path_.empty()) ::unlink(temporary_path_.c_str());
    }

    // Creates a file that did not exist, "<dir>/.<name>.<random>.tmp".
    int create_temporary(const std::filesystem::path& target) {
        std::random_device seed;
        std::mt19937_64 random(static_cast<std::uint64_t>(seed()) << 32 | seed());
        const std::filesystem::path directory = target.parent_path();
        for (int attempt = 0; attempt < 100; ++attempt) {
            char suffix[17];
            const auto value = random();
            for (std::size_t i = 0; i < 16; ++i) suffix[i] = "0123456789abcdef"[(value >> (4 * i)) & 0xF];
            suffix[16] = '\0';
            // Kept short enough for the file system whatever the target's name.
            std::string name = ".";
            name.append(target.filename().string(), 0, 200);
            name.append(".").append(suffix).append(".tmp");
            std::filesystem::path candidate = directory / name;
            const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                fd_ = fd;
                temporary_path_ = std::move(candidate);
                return 0;
            }
            if (errno != EEXIST) return errno;
        }
        return EEXIST;
    }

    // Opens what is at `path` for writing, as a shell's ">" does: a FIFO
    // waits here for its reader.
    int open_existing(const std::filesystem::path& path) {
        int fd = -1;
        do {
            fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0) return errno;
        fd_ = fd;
        return 0;
    }

    bool is_temporary() const { return !temporary_path_.empty(); }
    int fd() const { return fd_; }
    const std::filesystem::path& temporary_path() const { return temporary_path_; }

    int close() {
        if (fd_ < 0) return 0;
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

    void release() { temporary_path_.clear(); }

private:
    int fd_ = -1;
    std::filesystem::path temporary_path_;
};

namespace {

int write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

void sync_directory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // The file is already in place; a directory that cannot be synced does not
    // undo that.
    static_cast<void>(::fsync(fd));
    ::close(fd);
}

}  // namespace

FileReplacement::FileReplacement() = default;
FileReplacement::~FileReplacement() = default;

namespace {

bool same_file(const struct stat& file, int fd) {
    struct stat open_file {};
    return ::fstat(fd, &open_file) == 0 && open_file.st_dev == file.st_dev && open_file.st_ino == file.st_ino;
}

// Something a shell redirection writes into rather than replaces: a device,
// a FIFO. A regular file that is this process's standard output or error
// (reached as /dev/stdout) is written into too: renaming a new file over it
// would leave the descriptor writing to a file no name leads to.
bool written_into(const SaveTarget& target) {
    if (target.kind == TargetKind::other) return true;
    return target.kind == TargetKind::regular &&
           (same_file(target.status, STDOUT_FILENO) || same_file(target.status, STDERR_FILENO));
}

}  // namespace

std::optional<std::string> FileReplacement::start(const std::filesystem::path& requested) {
    error_ = 0;
    file_refused_ = false;
    if (requested.empty()) {
        error_ = ENOENT;
        return std::string("no file name given");
    }
    SaveTarget found = find_save_target(requested);
    if (found.error != 0) {
        error_ = found.error;
        file_refused_ = found.file_refused;
        return describe("cannot write", requested, found.error);
    }
    if (written_into(found)) {
        auto existing = std::make_unique<OpenFile>();
        if (const int error = existing->open_existing(requested)) {
            error_ = error;
            return describe("cannot write", requested, error);
        }
        file_ = std::move(existing);
        target_ = requested;
        return std::nullopt;
    }

    // The new file goes where the links lead, so that they stay links.
    std::filesystem::path target = std::move(found.path);
    if (!target.has_parent_path()) target = std::filesystem::path(".") / target;
    auto temporary = std::make_unique<OpenFile>();
    if (const int error = temporary->create_temporary(target)) {
        error_ = error;
        return describe("cannot create a file in", target.parent_path(), error);
    }
    if (found.kind == TargetKind::regular) {
        // Keep the permissions of the file that is replaced; if that is not
        // allowed, the new file keeps the usual ones.
        static_cast<void>(::fchmod(temporary->fd(), found.status.st_mode & 07777));
    }
    file_ = std::move(temporary);
    target_ = std::move(target);
    return std::nullopt;
}

void FileReplacement::write(std::string_view bytes) {
    if (!file_ || error_ != 0) return;
    error_ = write_all(file_->fd(), bytes);
}

std::optional<std::string> FileReplacement::commit() {
    if (!file_) return std::string("no file was started");
    // Whatever happens now, this file is done with.
    const std::unique_ptr<OpenFile> file = std::move(file_);
    if (error_ != 0) return describe("cannot write", target_, error_);
    if (!file->is_temporary()) {
        // A device or FIFO has nothing to flush to disk, and nothing to rename.
        if (const int error = file->close()) {
            error_ = error;
            return describe("cannot write", target_, error);
        }
        return std::nullopt;
    }
    if (::fsync(file->fd()) != 0) {
        error_ = errno;
        return describe("cannot write", target_, error_);
    }
    if (const int error = file->close()) {
        error_ = error;
        return describe("cannot write", target_, error);
    }
    if (::rename(file->temporary_path().c_str(), target_.c_str()) != 0) {
        error_ = errno;
        return describe("cannot replace", target_, error_);
    }
    file->release();
    sync_directory(target_.parent_path());
    return std::nullopt;
}

std::optional<std::string> replace_file(const std::filesystem::path& path, std::string_view bytes,
                                        int* system_error, bool* file_refused) {
    FileReplacement file;
    std::optional<std::string> error = file.start(path);
    if (!error) {
        file.write(bytes);
        error = file.commit();
    }
    if (error && system_error) *system_error = file.system_error();
    if (error && file_refused) *file_refused = file.file_refused();
    return error;
}

}  // namespace hodgson::detail
