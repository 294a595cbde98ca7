// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// One main window for a test: its application object, the recorder behind
// its boxes, and helpers to fill the table and read what it shows.

#include "files.h"
#include "recording_dialogs.h"
#include "temporary_directory.h"

#include "hodgson/jobs.h"
#include "hodgson/ui/job_scheduler_app.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace hodgson_test {

// The shared file helpers in the window tests' QString and QByteArray terms.
inline QString path_in(const TemporaryDirectory& directory, const QString& name) {
    return QString::fromStdString((directory / name.toStdString()).string());
}
inline QByteArray file_bytes(const QString& path) {
    return QFile::exists(path) ? QByteArray::fromStdString(read_file(path.toStdString())) : QByteArray();
}
inline void write_bytes(const QString& path, const QByteArray& bytes) {
    write_file(path.toStdString(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// One window with its application object and the recorder behind its boxes.
struct Window {
    std::unique_ptr<QMainWindow> root = std::make_unique<QMainWindow>();
    RecordingDialogs* dialogs = nullptr;
    hodgson::ui::JobSchedulerApp* app = nullptr;

    Window() {
        auto recorder = std::make_unique<RecordingDialogs>();
        dialogs = recorder.get();
        app = new hodgson::ui::JobSchedulerApp(root.get(), std::move(recorder));
    }

    // The first rows get the jobs; rows beyond them stay as they are.
    void fill(const std::vector<hodgson::Job>& jobs) {
        std::vector<hodgson::JobFields> rows = app->table_fields();
        if (rows.size() < jobs.size()) rows.resize(jobs.size());
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            rows[i] = {std::to_string(jobs[i].j), std::to_string(jobs[i].tj), std::to_string(jobs[i].dj)};
        }
        app->replace_table(rows);
    }
    // Adds rows up to row i when needed.
    void set_row(std::size_t i, const QString& j, const QString& tj, const QString& dj) {
        while (app->job_rows.size() <= i) app->add_row();
        app->row_widgets(i).j_entry->setText(j);
        app->row_widgets(i).tj_entry->setText(tj);
        app->row_widgets(i).dj_entry->setText(dj);
    }
    void pick_language(const QString& name) {
        // As the user does it: the menu's entry is activated.
        app->language_menu->setCurrentText(name);
        emit app->language_menu->textActivated(name);
    }
    QWidget* cell(QFrame* frame, int column) const {
        return static_cast<QGridLayout*>(frame->layout())->itemAtPosition(0, column)->widget();
    }
    QString row_label(std::size_t row) const {
        return static_cast<QLabel*>(cell(app->row_widgets(row).row_frame, 0))->text();
    }
    QPushButton* remove_button(std::size_t row) const {
        return static_cast<QPushButton*>(cell(app->row_widgets(row).row_frame, 4));
    }
    QStringList header_texts() const {
        QStringList texts;
        for (int column = 0; column < 5; ++column) texts << static_cast<QLabel*>(cell(app->header_frame, column))->text();
        return texts;
    }
    QStringList row_labels() const {
        QStringList labels;
        for (std::size_t i = 0; i < app->job_rows.size(); ++i) labels << row_label(i);
        return labels;
    }
};

// A shown, active window: shortcuts and focus work as for the user.
struct ActiveWindow : Window {
    ActiveWindow() {
        root->show();
        root->activateWindow();
        if (!QTest::qWaitForWindowActive(root.get())) qWarning("window not active");
        QCoreApplication::processEvents();
    }
};

// A key pressed where the cursor is, and its effects taken in.
inline void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    QCoreApplication::processEvents();
}

// The table as the user sees it, row by row.
using Rows = QList<QStringList>;
inline Rows table_of(const Window& w) {
    Rows rows;
    for (const hodgson::JobFields& row : w.app->table_fields()) {
        rows << QStringList{QString::fromStdString(row.j), QString::fromStdString(row.tj),
                            QString::fromStdString(row.dj)};
    }
    return rows;
}

}  // namespace hodgson_test
