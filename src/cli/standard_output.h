// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Writing a whole answer to standard output, and telling why it could not
// be written: a script that redirects into a full disk or a closed pipe must
// learn the reason, not only the exit status.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string_view>

namespace hodgson::cli {

// The system's reason for error number `error`. A stream can fail without
// one (errno 0), and "Success" would then be a lie.
inline const char* failure_reason(int error) { return std::strerror(error != 0 ? error : EIO); }

// Writes the text to standard output and flushes it; the system's error
// number when that fails, 0 when all of it was written.
inline int write_standard_output(std::string_view text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        return errno != 0 ? errno : EIO;
    }
    return 0;
}

// "hodgson-trace: cannot write WHAT: REASON" on standard error; false, for
// the caller to return.
inline bool report_write_failure(std::string_view what, int error) {
    std::cerr << "hodgson-trace: cannot write " << what << ": " << failure_reason(error) << '\n';
    return false;
}

// write_standard_output, reporting a failure; whether all was written.
inline bool print(std::string_view text, std::string_view what) {
    const int error = write_standard_output(text);
    return error == 0 || report_write_failure(what, error);
}

}  // namespace hodgson::cli
