// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/ui/application.h"

#include "hodgson/ui/appearance.h"
#include "hodgson/ui/interrupt_watcher.h"
#include "hodgson/ui/job_scheduler_app.h"
#include "hodgson/ui/qt_text.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <csignal>
#include <iostream>
#include <memory>

namespace hodgson::ui {

int run_application(int& argc, char** argv, const StartedHook& started) {
    QApplication application(argc, argv);
    apply_appearance(application);
    // A save into a pipe whose reader has gone fails with its reason, as any
    // other failed save, instead of ending the window with the table in it.
    std::signal(SIGPIPE, SIG_IGN);

    // From here on an interrupt closes the program in order instead of killing it.
    InterruptWatcher interrupt_watcher;
    bool interrupted = false;
    QObject::connect(&interrupt_watcher, &InterruptWatcher::interrupted, &application, [&interrupted] {
        if (interrupted) return;
        interrupted = true;
        std::cout << fixed_text::interrupted << std::endl;
        // Leaves every event loop, a modal box's included; the window itself
        // is destroyed below, once no command is running any more.
        QApplication::exit(0);
    });

    auto root = std::make_unique<QMainWindow>();
    auto* app = new JobSchedulerApp(root.get());
    root->show();
    // Once the loop runs, so that a warning about the file is shown over the window.
    const QStringList arguments = QApplication::arguments().mid(1);
    QTimer::singleShot(0, app, [app, arguments] { open_command_line_table(*app, arguments); });
    if (started) started(*app);
    const int status = application.exec();
    root.reset();
    return interrupted ? 0 : status;
}

void open_command_line_table(JobSchedulerApp& app, const QStringList& arguments) {
    if (arguments.isEmpty()) return;
    for (const QString& ignored : arguments.mid(1)) {
        std::cerr << "hodgson-scheduler: only one job table can be opened; '" << ignored.toStdString()
                  << "' is left out" << std::endl;
    }
    app.open_table_file(arguments.front());
}

}  // namespace hodgson::ui
