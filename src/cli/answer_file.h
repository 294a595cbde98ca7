// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A student's answer read from a file, or from standard input for "-", for
// answers too long for the command line (the on-time jobs of a table of
// 100,000 jobs pass the system's limit on arguments).

#include <optional>
#include <string>
#include <string_view>

namespace hodgson::cli {

// The whole file, or standard input for "-"; nothing, after saying why on
// standard error, when it cannot be read. `what` names the content in that
// message ("the answers").
std::optional<std::string> read_answer_file(const std::string& path, std::string_view what);

}  // namespace hodgson::cli
