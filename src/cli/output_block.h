// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Output for traces that run to millions of lines: text is built right in a
// large block, which is written out whenever it fills.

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
        return ok_ && std::fflush(stream_) == 0;
    }

private:
    static constexpr std::size_t capacity = 1 << 16;

    void flush() {
        if (ok_ && !buffer_.empty()) ok_ = std::fwrite(buffer_.data(), 1, buffer_.size(), stream_) == buffer_.size();
        buffer_.clear();
    }

    std::FILE* stream_;
    std::string buffer_;
    bool ok_ = true;
};

}  // namespace hodgson::cli
