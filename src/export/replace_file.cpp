// SPDX-License-Identifier: GPL-3.0-or-later

#include "replace_file.h"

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

// Closes the descriptor and removes the temporary file unless it was handed
// over to its final name.
class FileReplacement::TemporaryFile {
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        close();
        if (!path_.empty()) ::unlink(path_.c_str());
    }

    // Creates a file that did not exist, "<dir>/.<name>.<random>.tmp".
    int create(const std::filesystem::path& target) {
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
                path_ = std::move(candidate);
                return 0;
            }
            if (errno != EEXIST) return errno;
        }
        return EEXIST;
    }

    int fd() const { return fd_; }
    const std::filesystem::path& path() const { return path_; }

    int close() {
        if (fd_ < 0) return 0;
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

    void release() { path_.clear(); }

private:
    int fd_ = -1;
    std::filesystem::path path_;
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

std::optional<std::string> FileReplacement::start(const std::filesystem::path& requested) {
    error_ = 0;
    if (requested.empty()) {
        error_ = ENOENT;
        return std::string("no file name given");
    }
    std::filesystem::path target = requested;
    std::error_code ignored;
    if (std::filesystem::is_symlink(target, ignored)) {
        std::error_code error;
        const auto resolved = std::filesystem::weakly_canonical(target, error);
        if (!error) target = resolved;
    }
    if (!target.has_filename()) {
        error_ = EISDIR;
        return describe("cannot write", requested, EISDIR);
    }
    if (target.parent_path().empty()) target = std::filesystem::path(".") / target;

    auto temporary = std::make_unique<TemporaryFile>();
    if (const int error = temporary->create(target)) {
        error_ = error;
        return describe("cannot create a file in", target.parent_path(), error);
    }

    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        // Keep the permissions of the file that is replaced; if that is not
        // allowed, the new file keeps the usual ones.
        static_cast<void>(::fchmod(temporary->fd(), existing.st_mode & 07777));
    }
    temporary_ = std::move(temporary);
    target_ = std::move(target);
    return std::nullopt;
}

void FileReplacement::write(std::string_view bytes) {
    if (!temporary_ || error_ != 0) return;
    error_ = write_all(temporary_->fd(), bytes);
}

std::optional<std::string> FileReplacement::commit() {
    if (!temporary_) return std::string("no file was started");
    // Whatever happens now, this file is done with.
    const std::unique_ptr<TemporaryFile> temporary = std::move(temporary_);
    if (error_ != 0) return describe("cannot write", target_, error_);
    if (::fsync(temporary->fd()) != 0) {
        error_ = errno;
        return describe("cannot write", target_, error_);
    }
    if (const int error = temporary->close()) {
        error_ = error;
        return describe("cannot write", target_, error);
    }
    if (::rename(temporary->path().c_str(), target_.c_str()) != 0) {
        error_ = errno;
        return describe("cannot replace", target_, error_);
    }
    temporary->release();
    sync_directory(target_.parent_path());
    return std::nullopt;
}

std::optional<std::string> replace_file(const std::filesystem::path& path, std::string_view bytes,
                                        int* system_error) {
    FileReplacement file;
    std::optional<std::string> error = file.start(path);
    if (!error) {
        file.write(bytes);
        error = file.commit();
    }
    if (error && system_error) *system_error = file.system_error();
    return error;
}

}  // namespace hodgson::detail
