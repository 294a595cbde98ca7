// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Output for traces that run to millions of lines: text is built right in a
// large block, which is written out whenever it fills.

#include <cerrno>
#include <cstdio>
#include <string>

namespace hodgson::cli {

class OutputBlock {
public:
    explicit OutputBlock(std::FILE* stream) : stream_(stream) { buffer_.reserve(capacity + 4096); }

    // The block to append to; call written() after appending.
    std::string& text() { return buffer_; }
    void written() {
        if (buffer_.size() >= capacity) flush();
    }

    // Writes what is left; false when any write failed.
    bool finish() {
        flush();
        errno = 0;
        if (ok_ && std::fflush(stream_) != 0) fail();
        return ok_;
    }
    // The system's error number of the first failed write; 0 when none
    // failed, or when the stream gave none.
    int error() const { return error_; }

private:
    static constexpr std::size_t capacity = 1 << 16;

    void flush() {
        if (ok_ && !buffer_.empty()) {
            errno = 0;
            if (std::fwrite(buffer_.data(), 1, buffer_.size(), stream_) != buffer_.size()) fail();
        }
        buffer_.clear();
    }
    // Kept at once: later calls may change errno before the caller reports it.
    void fail() {
        ok_ = false;
        error_ = errno;
    }

    std::FILE* stream_;
    std::string buffer_;
    bool ok_ = true;
    int error_ = 0;
};

}  // namespace hodgson::cli
