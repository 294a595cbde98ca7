// SPDX-License-Identifier: GPL-3.0-or-later

#include "answer_file.h"

#include "standard_output.h"

#include <cerrno>
#include <fstream>
#include <iostream>

namespace hodgson::cli {
namespace {

// Reads a whole file, or standard input for "-", into one string, and turns a failure into nothing
// plus a message with the reason from errno. The reading loop stops in the same way at the end of
// the input and on an error, so the caller asks the stream's bad() afterwards.
std::string read_all(std::istream& in) {
    std::string text;
    char buffer[1 << 14];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) text.append(buffer, static_cast<std::size_t>(in.gcount()));
    return text;
}

}  // namespace

std::optional<std::string> read_answer_file(const std::string& path, std::string_view what) {
    // Cleared so that a reason told below is not left over from an earlier call.
    errno = 0;
    if (path == "-") {
        std::string text = read_all(std::cin);
        if (std::cin.bad()) {
            std::cerr << "hodgson-trace: cannot read " << what << " from standard input: " << failure_reason(errno)
                      << '\n';
            return std::nullopt;
        }
        return text;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::cerr << "hodgson-trace: cannot open '" << path << "': " << failure_reason(errno) << '\n';
        return std::nullopt;
    }
    std::string text = read_all(file);
    if (file.bad()) {
        std::cerr << "hodgson-trace: cannot read '" << path << "': " << failure_reason(errno) << '\n';
        return std::nullopt;
    }
    return text;
}

}  // namespace hodgson::cli
