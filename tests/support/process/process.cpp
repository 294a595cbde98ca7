// SPDX-License-Identifier: GPL-3.0-or-later

#include "process.h"

#include "files.h"
#include "temporary_directory.h"

#include <fcntl.h>
#include <spawn.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#ifndef HODGSON_TRACE_EXECUTABLE
#error "HODGSON_TRACE_EXECUTABLE must name the hodgson-trace executable"
#endif
#ifndef HODGSON_SCHEDULER_EXECUTABLE
#error "HODGSON_SCHEDULER_EXECUTABLE must name the hodgson-scheduler executable"
#endif

// Runs a program to its end as a child process and returns its exit status with what it wrote.
// run_trace and both run_process functions lead to run, which keeps the streams in temporary
// files, has start launch the child, waits for it and then reads the files back. With files
// instead of pipes, a child with much output cannot block on a full pipe while the parent waits.
// The child inherits the parent's environment and working directory.
extern char** environ;

namespace hodgson_test {

namespace {

struct Identity {
    uid_t uid;
    gid_t gid;
};

// Starts the program with its standard streams on the files; as `identity`
// when given, which only a fork of root can take on before the program starts.
pid_t start(std::vector<char*>& argv, const std::string& in_path, const std::string& out_path,
            const std::string& err_path, const std::optional<Identity>& identity) {
    if (!identity) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, in_path.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        // posix_spawn reports failure by returning an error number, which is mapped below to the
        // -1 that fork gives, so that run has one failure value to check.
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        return spawned == 0 ? pid : -1;
    }
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    // The child: only calls that are safe after a fork, and no return.
    const auto redirect = [](int target, const char* path, int flags) {
        const int fd = ::open(path, flags, 0600);
        // If open already returned the target descriptor, dup2 changes nothing, and closing it
        // would close the stream just set up.
        return fd >= 0 && ::dup2(fd, target) == target && (fd == target || ::close(fd) == 0);
    };
    // The order matters. The stream files are opened before the identity changes, because mkdtemp
    // makes their folder accessible to its owner alone. The groups are set before setuid, which
    // takes away root's right to change them.
    if (!redirect(0, in_path.c_str(), O_RDONLY) || !redirect(1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC) ||
        !redirect(2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC) || ::setgroups(0, nullptr) != 0 ||
        ::setgid(identity->gid) != 0 || ::setuid(identity->uid) != 0) {
        ::_exit(127);
    }
    ::execve(argv[0], argv.data(), environ);
    ::_exit(127);
}

ProcessResult run(const std::vector<std::string>& command, const std::optional<std::string>& input,
                  const std::optional<Identity>& identity) {
    if (command.empty()) throw std::invalid_argument("no program to run");
    // The captured streams live in a folder of their own, so that the child's
    // working directory holds only what the test put there and what the
    // program writes.
    const TemporaryDirectory streams;
    const std::string in_path = input ? (streams / "stdin").string() : "/dev/null";
    if (input) write_file(in_path, *input);
    const std::string out_path = (streams / "stdout").string();
    const std::string err_path = (streams / "stderr").string();

    // The program's argument array needs pointers to non-const characters and a null pointer at
    // its end. They point into these copies, so storage must not be resized and must outlive the
    // call to start.
    std::vector<std::string> storage = command;
    std::vector<char*> argv;
    for (std::string& argument : storage) argv.push_back(argument.data());
    argv.push_back(nullptr);

    const pid_t pid = start(argv, in_path, out_path, err_path, identity);
    if (pid < 0) throw std::runtime_error("cannot run " + command.front());

    int wait_status = 0;
    // A signal handled by the parent can interrupt the wait before the child has ended, so the
    // wait is repeated.
    while (waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
    }
    ProcessResult result;
    // A child killed by a signal gives -1. After a fork, 127 can also mean that the redirection,
    // the change of identity or the start of the program failed.
    result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    result.out = read_file(out_path);
    result.err = read_file(err_path);
    return result;
}

}  // namespace

ProcessResult run_process(const std::vector<std::string>& command, const std::optional<std::string>& input) {
    return run(command, input, std::nullopt);
}

ProcessResult run_process_as(uid_t uid, gid_t gid, const std::vector<std::string>& command,
                             const std::optional<std::string>& input) {
    return run(command, input, Identity{uid, gid});
}

std::string trace_executable() { return HODGSON_TRACE_EXECUTABLE; }

std::string scheduler_executable() { return HODGSON_SCHEDULER_EXECUTABLE; }

ProcessResult run_trace(const std::vector<std::string>& arguments, const std::optional<std::string>& input) {
    std::vector<std::string> command{trace_executable()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return run_process(command, input);
}

}  // namespace hodgson_test
