// SPDX-License-Identifier: GPL-3.0-or-later

// The real application with a modal warning box open: started by the window
// tests, which then send it an interrupt. It says on standard error when the
// box is up, so the test knows when to send the signal.

#include "hodgson/ui/application.h"
#include "hodgson/ui/job_scheduler_app.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <iostream>

int main(int argc, char** argv) {
    return hodgson::ui::run_application(argc, argv, [](hodgson::ui::JobSchedulerApp& app) {
        QTimer::singleShot(0, &app, [&app] {
            QTimer::singleShot(100, [] {
                if (QApplication::activeModalWidget() != nullptr) std::cerr << "modal box open" << std::endl;
            });
            // A row only partly filled: a modal warning box.
            app.row_widgets(0).j_entry->setText("1");
            app.calculate_schedule();
        });
    });
}
