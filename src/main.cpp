// Start-up of the desktop application: appearance, main window, event loop,
// and an orderly end on Ctrl+C.

#include "hodgson/ui/appearance.h"
#include "hodgson/ui/interrupt_watcher.h"
#include "hodgson/ui/job_scheduler_app.h"
#include "hodgson/ui/qt_text.h"

#include <QApplication>
#include <QMainWindow>

#include <iostream>
#include <memory>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    hodgson::ui::apply_appearance(application);

    // From here on an interrupt closes the program in order instead of killing it.
    hodgson::ui::InterruptWatcher interrupt_watcher;
    bool interrupted = false;
    QObject::connect(&interrupt_watcher, &hodgson::ui::InterruptWatcher::interrupted, &application, [&] {
        if (interrupted) return;
        interrupted = true;
        std::cout << hodgson::fixed_text::interrupted << std::endl;
        // Leaves every event loop, a modal box's included; the window itself
        // is destroyed below, once no command is running any more.
        QApplication::exit(0);
    });

    auto root = std::make_unique<QMainWindow>();
    new hodgson::ui::JobSchedulerApp(root.get());
    root->show();
    const int status = application.exec();
    root.reset();
    return interrupted ? 0 : status;
}
