// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Running a program of the project as a child process, as a user or a script
// would: in the current working directory, standard input from a given text,
// output and errors captured.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace hodgson_test {

struct ProcessResult {
    int status = -1;  // exit status; -1 when the process did not exit normally
    std::string out;
    std::string err;
};

// `command` is the program's path followed by its arguments. Without
// `input`, standard input is empty (/dev/null).
ProcessResult run_process(const std::vector<std::string>& command,
                          const std::optional<std::string>& input = std::nullopt);

// As run_process, the program running as the user and group given, with no
// supplementary groups: for tests that run as root (as in CI) and need an
// ordinary user's permission checks. Only root may run it.
ProcessResult run_process_as(uid_t uid, gid_t gid, const std::vector<std::string>& command,
                             const std::optional<std::string>& input = std::nullopt);

// The project's programs, as built for these tests.
std::string trace_executable();
std::string scheduler_executable();

// hodgson-trace with the arguments, in the current working directory;
// without `input`, standard input is empty.
ProcessResult run_trace(const std::vector<std::string>& arguments,
                        const std::optional<std::string>& input = std::nullopt);

}  // namespace hodgson_test
