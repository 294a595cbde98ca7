// SPDX-License-Identifier: GPL-3.0-or-later

#include "process.h"

#include "files.h"
#include "temporary_directory.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <stdexcept>

#ifndef HODGSON_TRACE_EXECUTABLE
#error "HODGSON_TRACE_EXECUTABLE must name the hodgson-trace executable"
#endif
#ifndef HODGSON_SCHEDULER_EXECUTABLE
#error "HODGSON_SCHEDULER_EXECUTABLE must name the hodgson-scheduler executable"
#endif

extern char** environ;

namespace hodgson_test {

ProcessResult run_process(const std::vector<std::string>& command, const std::optional<std::string>& input) {
    if (command.empty()) throw std::invalid_argument("no program to run");
    // The captured streams live in a folder of their own, so that the child's
    // working directory holds only what the test put there and what the
    // program writes.
    const TemporaryDirectory streams;
    const std::string in_path = input ? (streams / "stdin").string() : "/dev/null";
    if (input) write_file(in_path, *input);
    const std::string out_path = (streams / "stdout").string();
    const std::string err_path = (streams / "stderr").string();

    std::vector<std::string> storage = command;
    std::vector<char*> argv;
    for (std::string& argument : storage) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in_path.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot run " + command.front());

    int wait_status = 0;
    while (waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
    }
    ProcessResult result;
    result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    result.out = read_file(out_path);
    result.err = read_file(err_path);
    return result;
}

std::string trace_executable() { return HODGSON_TRACE_EXECUTABLE; }

std::string scheduler_executable() { return HODGSON_SCHEDULER_EXECUTABLE; }

ProcessResult run_trace(const std::vector<std::string>& arguments, const std::optional<std::string>& input) {
    std::vector<std::string> command{trace_executable()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return run_process(command, input);
}

}  // namespace hodgson_test
