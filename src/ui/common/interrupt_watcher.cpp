// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/ui/interrupt_watcher.h"

#include <QSocketNotifier>

#include <array>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace hodgson::ui {
namespace {

// Turns Ctrl+C (SIGINT) into the Qt signal interrupted(). The handler may do very little, so it
// writes one byte to a socket pair; the notifier sees it in the event loop and calls drain(),
// which emits. The pair is global because a handler gets no object, so only one watcher may exist
// at a time.
std::array<int, 2> wake_pipe{-1, -1};

extern "C" void on_interrupt(int /*signal*/) {
    // write() may change errno under the code that was interrupted.
    const int saved_errno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_pipe[0], &byte, 1);
    errno = saved_errno;
}

}  // namespace

InterruptWatcher::InterruptWatcher(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, wake_pipe.data()) != 0) {
        throw std::runtime_error("cannot create the interrupt pipe");
    }
    notifier_ = new QSocketNotifier(wake_pipe[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &InterruptWatcher::drain);

    struct sigaction action {};
    action.sa_handler = on_interrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
}

InterruptWatcher::~InterruptWatcher() {
    // The default action comes back before the sockets close, so no later signal writes to a
    // closed descriptor.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::close(wake_pipe[0]);
    ::close(wake_pipe[1]);
    wake_pipe = {-1, -1};
}

void InterruptWatcher::drain() {
    std::array<char, 64> buffer{};
    // The socket does not block, so the loop ends once it is empty; several quick signals may give
    // one interrupted().
    while (::read(wake_pipe[1], buffer.data(), buffer.size()) > 0) {
    }
    emit interrupted();
}

}  // namespace hodgson::ui
