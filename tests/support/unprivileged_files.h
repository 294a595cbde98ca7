// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Running file access as an ordinary user while the tests run as root (as
// they do in CI), for the checks root is exempt from, such as a file of mode
// 0444. Only the calling thread's file-system user and group change
// (setfsuid(2)): the kernel then drops that thread's power to override file
// permissions, and gives it back with the ids when the object goes. Nothing
// else of the process changes, and no thread but the caller's is affected,
// so a test must do its file access on its own thread while the object lives.

#include <pwd.h>
#include <sys/fsuid.h>
#include <unistd.h>

#include <sys/types.h>

namespace hodgson_test {

class UnprivilegedFiles {
public:
    // The "nobody" user, or the usual 65534 where there is none.
    UnprivilegedFiles() {
        const passwd* nobody = ::getpwnam("nobody");
        uid_ = nobody ? nobody->pw_uid : 65534;
        gid_ = nobody ? nobody->pw_gid : 65534;
        if (::geteuid() != 0) return;
        previous_gid_ = ::setfsgid(gid_);
        previous_uid_ = ::setfsuid(uid_);
        // setfsuid answers with the previous id whether or not it succeeded:
        // asking again tells.
        active_ = static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1))) == uid_;
    }
    ~UnprivilegedFiles() {
        if (::geteuid() != 0) return;
        ::setfsuid(static_cast<uid_t>(previous_uid_));
        ::setfsgid(static_cast<gid_t>(previous_gid_));
    }
    UnprivilegedFiles(const UnprivilegedFiles&) = delete;
    UnprivilegedFiles& operator=(const UnprivilegedFiles&) = delete;

    // Whether file access now runs as the ordinary user; false when the
    // tests do not run as root, and already run as an ordinary user.
    bool active() const { return active_; }
    uid_t uid() const { return uid_; }
    gid_t gid() const { return gid_; }

private:
    uid_t uid_ = 65534;
    gid_t gid_ = 65534;
    int previous_uid_ = 0;
    int previous_gid_ = 0;
    bool active_ = false;
};

}  // namespace hodgson_test
