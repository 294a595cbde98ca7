// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Start-up of the desktop application, shared by the program and by tests
// that need the real event loop: the appearance, the main window with its
// JobSchedulerApp, the event loop, and an orderly end on an interrupt.

#include <QStringList>

#include <functional>

namespace hodgson::ui {

class JobSchedulerApp;

// Called once the window is shown, before the event loop runs.
using StartedHook = std::function<void(JobSchedulerApp&)>;

// Returns the program's exit status. An interrupt (SIGINT) while the window
// exists prints "Program terminated by user." on standard output, closes any
// modal box, destroys the window and returns 0.
int run_application(int& argc, char** argv, const StartedHook& started = {});

// `hodgson-scheduler jobs.csv`: the arguments after the program's name, once
// Qt has taken its own, open the job table file they name in the window. No
// argument leaves the window as it starts; a second one is refused on
// standard error and the first still opens.
void open_command_line_table(JobSchedulerApp& app, const QStringList& arguments);

}  // namespace hodgson::ui
