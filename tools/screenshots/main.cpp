// SPDX-License-Identifier: GPL-3.0-or-later

// Renders the main window after a calculation of a sample table, in English
// and in Persian, to PNG files for the README. Runs headless.
//   hodgson-screenshots OUTPUT_DIR

#include "hodgson/ui/appearance.h"
#include "hodgson/ui/job_scheduler_app.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMainWindow>

#include <iostream>
#include <memory>

namespace {

void fill_sample_table(hodgson::ui::JobSchedulerApp& app) {
    app.replace_table({{"1", "2", "3"}, {"2", "4", "5"}, {"3", "3", "7"}, {"4", "1", "8"}});
}

bool render(const QString& language, const QString& path) {
    auto root = std::make_unique<QMainWindow>();
    auto* app = new hodgson::ui::JobSchedulerApp(root.get());
    app->language_menu->setCurrentText(language);
    app->change_language(language);
    fill_sample_table(*app);
    app->calculate_schedule();
    root->show();
    QApplication::processEvents();
    const bool saved = root->grab().save(path);
    std::cout << (saved ? "wrote " : "could not write ") << path.toStdString() << '\n';
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    hodgson::ui::apply_appearance(application);
    const QDir output(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    if (!output.exists() && !QDir().mkpath(output.path())) return 1;
    const bool ok = render("English", output.filePath("english.png")) && render("Persian", output.filePath("persian.png"));
    return ok ? 0 : 1;
}
