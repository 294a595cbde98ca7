// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/ui/dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace hodgson::ui {

// Shows messages and asks for file paths with Qt's modal dialogs. Both ask_ methods set up a
// QFileDialog from the request, wait in exec(), and return a non-empty path or nullopt, so callers
// need to test only the optional.
void QtDialogs::show_warning(QWidget* parent, const QString& title, const QString& message) {
    QMessageBox::warning(parent, title, message);
}

void QtDialogs::show_information(QWidget* parent, const QString& title, const QString& message) {
    QMessageBox::information(parent, title, message);
}

std::optional<QString> QtDialogs::ask_save_path(QWidget* parent, const SaveFileRequest& request) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without a suffix gets this one: "plan" with "csv" becomes "plan.csv".
    dialog.setDefaultSuffix(request.default_suffix);
    dialog.setNameFilter(request.filter_label + " (" + request.pattern + ")");
    // An empty title leaves the dialog its own.
    if (!request.title.isEmpty()) dialog.setWindowTitle(request.title);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<QString> QtDialogs::ask_open_path(QWidget* parent, const OpenFileRequest& request) {
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The first filter is selected at the start; the second shows files of other suffixes.
    dialog.setNameFilters({request.filter_label + " (" + request.patterns + ")", QFileDialog::tr("All Files (*)")});
    // constFirst() needs a non-empty list, which the test above ensures.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    if (path.isEmpty()) return std::nullopt;
    return path;
}

}  // namespace hodgson::ui
