// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/ui/dialogs.h"

#include "hodgson/ui/exercise_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace hodgson::ui {

// Runs the application's message boxes, questions and file dialogs, and remembers the folder last
// used. The choose_ methods of Dialogs wrap the ask_ ones: they put recent_folder_ into the
// request, let ask_ do the asking, and store the folder of the path that comes back; a cancelled
// dialog leaves the folder as it was. QtDialogs asks with Qt's modal dialogs, while Dialogs
// supplies plain fallbacks. Here a bare name joins the folder: "a.csv" with "/data/out" gives
// "/data/out/a.csv", but an absolute name is kept.
QString Dialogs::proposed_path(const QString& name) const {
    if (name.isEmpty() || QFileInfo(name).isAbsolute() || recent_folder_.isEmpty()) return name;
    return QDir(recent_folder_).filePath(name);
}

void Dialogs::remember_folder_of(const QString& path) { recent_folder_ = QFileInfo(path).absolutePath(); }

// The request is taken by value, so filling in `proposed` does not touch the caller's copy.
std::optional<QString> Dialogs::choose_save_path(QWidget* parent, SaveFileRequest request, const QString& name) {
    request.proposed = proposed_path(name);
    std::optional<QString> path = ask_save_path(parent, request);
    if (path) remember_folder_of(*path);
    return path;
}

std::optional<SaveFileChoice> Dialogs::choose_save_file(QWidget* parent, std::vector<SaveFileRequest> kinds,
                                                        const QString& name) {
    // Every kind gets the same proposed path, so it does not matter which of them ask_save_file
    // reads it from.
    for (SaveFileRequest& kind : kinds) kind.proposed = proposed_path(name);
    std::optional<SaveFileChoice> choice = ask_save_file(parent, kinds);
    if (choice) remember_folder_of(choice->path);
    return choice;
}

std::optional<QString> Dialogs::choose_open_path(QWidget* parent, OpenFileRequest request) {
    // A folder the caller names wins over the remembered one.
    if (request.folder.isEmpty()) request.folder = recent_folder_;
    std::optional<QString> path = ask_open_path(parent, request);
    if (path) remember_folder_of(*path);
    return path;
}

// The fallback counts as a cancelled dialog: nothing is shown and the request goes unused.
bool Dialogs::ask_exercise(QWidget*, const ExerciseRequest&) { return false; }

void Dialogs::show_copyable_information(QWidget* parent, const QString& title, const QString& message) {
    show_information(parent, title, message);
}

// Without a box to ask in, the answer is no.
bool Dialogs::ask_question(QWidget*, const QuestionRequest&) { return false; }

void QtDialogs::show_box(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& message,
                         bool copyable) {
    // The parent makes the box modal to its window; exec() returns only once the box is closed.
    QMessageBox box(icon, title, message, QMessageBox::Ok, parent);
    box.setLayoutDirection(direction());
    if (copyable) box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.exec();
}

void QtDialogs::show_copyable_information(QWidget* parent, const QString& title, const QString& message) {
    show_box(parent, QMessageBox::Information, title, message, true);
}

bool QtDialogs::ask_question(QWidget* parent, const QuestionRequest& request) {
    QMessageBox box(QMessageBox::Question, request.title, request.message, QMessageBox::NoButton, parent);
    box.setLayoutDirection(direction());
    QPushButton* yes = box.addButton(request.yes, QMessageBox::YesRole);
    QPushButton* no = box.addButton(request.no, QMessageBox::NoRole);
    // Enter and Esc keep what is there.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    // Only a click on `yes` counts. Closing the box reports the escape button, `no`, and so gives
    // false.
    return box.clickedButton() == yes;
}

bool QtDialogs::ask_exercise(QWidget* parent, const ExerciseRequest& request) {
    ExerciseDialog dialog(parent, request);
    // By the time this is true, the dialog has already passed the exercise to request.take, if one
    // is set.
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogs::show_warning(QWidget* parent, const QString& title, const QString& message) {
    show_box(parent, QMessageBox::Warning, title, message);
}

void QtDialogs::show_information(QWidget* parent, const QString& title, const QString& message) {
    show_box(parent, QMessageBox::Information, title, message);
}

std::optional<QString> QtDialogs::ask_save_path(QWidget* parent, const SaveFileRequest& request) {
    // One request is a list of one kind, so both ways of saving share one dialog; the index in the
    // choice would be 0 and is dropped.
    const std::optional<SaveFileChoice> choice = ask_save_file(parent, std::span(&request, 1));
    if (!choice) return std::nullopt;
    return choice->path;
}

std::optional<QString> QtDialogs::ask_open_path(QWidget* parent, const OpenFileRequest& request) {
    QFileDialog dialog(parent, request.title);
    dialog.setLayoutDirection(direction());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!request.folder.isEmpty()) dialog.setDirectory(request.folder);
    // The first filter is the one selected at the start; the second lets the user reach files with
    // other suffixes.
    dialog.setNameFilters({request.filter_label + " (" + request.patterns + ")", QFileDialog::tr("All Files (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    if (path.isEmpty()) return std::nullopt;
    return path;
}

// Offers only the first kind, hence index 0. A class whose ask_save_path calls ask_save_file, as
// that of QtDialogs does, needs its own ask_save_file, or the two would call each other without
// end.
std::optional<SaveFileChoice> Dialogs::ask_save_file(QWidget* parent, std::span<const SaveFileRequest> kinds) {
    if (kinds.empty()) return std::nullopt;
    const std::optional<QString> path = ask_save_path(parent, kinds.front());
    if (!path) return std::nullopt;
    return SaveFileChoice{*path, 0};
}

std::optional<SaveFileChoice> QtDialogs::ask_save_file(QWidget* parent, std::span<const SaveFileRequest> kinds) {
    if (kinds.empty()) return std::nullopt;
    QStringList filters;
    // `filters` keeps the order of `kinds`, so a filter's position is also its kind's index; both
    // lookups below rely on that.
    for (const SaveFileRequest& kind : kinds) filters << kind.filter_label + " (" + kind.pattern + ")";
    QFileDialog dialog(parent);
    dialog.setLayoutDirection(direction());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!kinds.front().title.isEmpty()) dialog.setWindowTitle(kinds.front().title);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(kinds.front().default_suffix);
    if (!kinds.front().proposed.isEmpty()) dialog.selectFile(kinds.front().proposed);
    // A name typed without a suffix gets the selected kind's.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &filters, kinds](const QString& filter) {
        // The captured references stay valid because the signal comes while exec() runs in this
        // function. With PNG and SVG offered, picking SVG finds index 1 and makes its suffix the
        // default.
        const qsizetype index = filters.indexOf(filter);
        if (index >= 0) dialog.setDefaultSuffix(kinds[static_cast<std::size_t>(index)].default_suffix);
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    if (path.isEmpty()) return std::nullopt;
    const qsizetype selected = filters.indexOf(dialog.selectedNameFilter());
    // An unknown filter text gives -1, which falls back to the first kind.
    return SaveFileChoice{path, selected >= 0 ? static_cast<std::size_t>(selected) : 0};
}

}  // namespace hodgson::ui
