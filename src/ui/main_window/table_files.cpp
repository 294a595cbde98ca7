// SPDX-License-Identifier: GPL-3.0-or-later

// Job tables as a whole: opening a file (dialog, drop, command line), saving
// the table as CSV, copying it for a spreadsheet, pasting rows into it, and
// undoing such changes.

#include "hodgson/ui/job_scheduler_app.h"

#include "common/command_guard.h"
#include "hodgson/export/job_table_file.h"
#include "hodgson/table_file.h"
#include "hodgson/table_text.h"
#include "hodgson/ui/appearance.h"
#include "hodgson/ui/qt_text.h"
#include "main_window/job_entry.h"
#include "common/save_report.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QMainWindow>
#include <QMimeData>
#include <QScrollArea>
#include <QStyle>
#include <QUrl>

#include <iostream>

namespace hodgson::ui {
namespace {

// Moves whole job tables between the scheduler's rows and files, the clipboard or a drop on the
// window. Opening a file and both kinds of pasting build a complete list of rows first and then
// hand it to replace_table_undoably, so input that is refused leaves the table as it was;
// undo_table is the way back from an accepted one. table_file_ holds the path last opened or
// saved, changes only after success, and is the name proposed when saving. eventFilter sends a
// dropped file through the same open_table_file as the dialog.
std::optional<QString> dropped_file(const QMimeData* mime) {
    if (!mime || !mime->hasUrls()) return std::nullopt;
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile()) return url.toLocalFile();
    }
    return std::nullopt;
}

std::string number_text(std::uintmax_t value) { return std::to_string(value); }

}  // namespace

void JobSchedulerApp::warn(const QString& text) {
    dialogs_->show_warning(root, to_qstring(fixed_text::warning_title(language)), text);
}

void JobSchedulerApp::undo_table() {
    detail::guarded("Undo", [this] {
        // With nothing to undo, neither the rows on screen nor the focus are touched.
        if (!job_rows.undo()) return;
        show_replaced_table();
        QWidget* focused = QApplication::focusWidget();
        // A focus that is already in some row stays there. Only when no widget has it, or one
        // outside the table does, does the first row's field take it; an undo that leaves no rows
        // has no row 0 to ask for.
        if ((!focused || row_of(focused) < 0) && !job_rows.empty()) row_widgets(0).j_entry->setFocus();
    });
}

void JobSchedulerApp::open_table() {
    detail::guarded("Open", [this] {
        const std::optional<QString> path = dialogs_->choose_open_path(
            root, {extra(ExtraKey::job_table_files), "*.csv *.tsv *.txt", extra(ExtraKey::open_table_title)});
        if (path) open_table_file(*path);
    });
}

// The file is read in full before the table is touched, so a file that can't be read as a table
// changes neither the rows nor table_file_.
void JobSchedulerApp::open_table_file(const QString& path) {
    detail::guarded("Open", [this, &path] {
        JobTableResult table = read_job_table_file(QFile::encodeName(path).toStdString());
        if (!table) {
            warn(to_qstring(table_problem_message(table, language, to_utf8(QFileInfo(path).fileName()))));
            return;
        }
        replace_table_undoably(std::move(table.rows));
        // Kept as an absolute path, so that the name proposed by save_table does not depend on the
        // current directory.
        table_file_ = QFileInfo(path).absoluteFilePath();
        // A table without rows is still a valid replacement; only the focus and the scrolling need
        // a first row.
        if (job_rows.empty()) return;
        const JobRow first = row_widgets(0);
        first.j_entry->setFocus(Qt::OtherFocusReason);
        show_in_table(first.row_frame);
    });
}

void JobSchedulerApp::save_table() {
    detail::guarded("Save Job Table", [this] {
        // The table opened or saved last, else a plain name.
        const std::optional<QString> path = dialogs_->choose_save_path(
            root, {"csv", extra(ExtraKey::job_table_files), "*.csv", extra(ExtraKey::save_table_title)},
            table_file_.isEmpty() ? QStringLiteral("jobs.csv") : table_file_);
        if (!path) return;
        const ExportResult result = detail::result_of_save([&] {
            return save_job_table(job_rows.rows(), QFile::encodeName(*path).toStdString());
        });
        // After a failed save the earlier path stays, and the next save proposes that one again.
        if (result) table_file_ = QFileInfo(*path).absoluteFilePath();
        detail::report_save({*dialogs_, root, language, "Save Job Table", ExtraKey::table_not_saved,
                             extra(ExtraKey::table_saved)},
                            *path, result);
    });
}

void JobSchedulerApp::copy_table() {
    detail::guarded("Copy Table", [this] {
        QGuiApplication::clipboard()->setText(to_qstring(format_table(job_rows.rows(), '\t')));
    });
}

// Adds the clipboard's rows to a copy of the table and swaps the copy in as one change. With two
// filled rows followed by two blank ones, start is 2: of three pasted rows two land in the blank
// ones and the third is appended, which makes five.
void JobSchedulerApp::paste_rows() {
    detail::guarded("Paste Rows", [this] {
        // The bytes need a variable of their own, because read_job_table gets only a view into
        // them.
        const QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
        const JobTableResult pasted = read_job_table(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
        if (!pasted) {
            const ExtraKey key = *pasted.problem == TableProblem::field_count ? ExtraKey::paste_field_count
                                                                               : ExtraKey::paste_too_large;
            warn(to_qstring(substitute(ExtraTexts{}(language, key),
                                       {{"line", std::to_string(pasted.line)}, {"rows", number_text(table_max_rows)}})));
            return;
        }
        // Besides having nothing to do, an empty paste into an empty table would make the row
        // index at the end, start + 0 - 1, wrap around.
        if (pasted.rows.empty()) return;
        // Into the empty rows at the end first, then into new ones.
        std::vector<JobFields> rows = table_fields();
        std::size_t start = rows.size();
        // A row is blank only if all three fields are empty, and the search stops at the last
        // filled row, so blank rows between filled ones stay. Testing start > 0 first ends it at 0
        // when every row is blank.
        while (start > 0 && rows[start - 1].j.empty() && rows[start - 1].tj.empty() && rows[start - 1].dj.empty()) {
            --start;
        }
        // Counts the kept rows and the pasted ones together; the blank rows about to be
        // overwritten don't count. Reaching table_max_rows exactly is allowed.
        if (start + pasted.rows.size() > table_max_rows) {
            warn(to_qstring(substitute(ExtraTexts{}(language, ExtraKey::paste_too_large),
                                       {{"rows", number_text(table_max_rows)}})));
            return;
        }
        for (std::size_t i = 0; i < pasted.rows.size(); ++i) {
            if (start + i < rows.size()) {
                rows[start + i] = pasted.rows[i];
            } else {
                rows.push_back(pasted.rows[i]);
            }
        }
        replace_table_undoably(std::move(rows));
        show_in_table(row_widgets(start + pasted.rows.size() - 1).row_frame);
    });
}

void JobSchedulerApp::paste_into(JobEntry* entry) {
    detail::guarded("Paste", [this, entry] {
        QString clipboard = QGuiApplication::clipboard()->text();
        // One line without a tab is one value, commas and all ("12,5",
        // "1,000"), and goes into this field as in any text field; a
        // spreadsheet cell's line end is dropped.
        for (const QString& end : {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")}) {
            // The longest line end is tried first: were "\n" first, "5\r\n" would keep its "\r"
            // and be taken for a block of cells. Only one line end goes, so "5\n\n" is still a
            // block.
            if (clipboard.endsWith(end)) {
                clipboard.chop(end.size());
                break;
            }
        }
        if (!clipboard.contains(u'\n') && !clipboard.contains(u'\r') && !clipboard.contains(u'\t')) {
            entry->insert(clipboard);
            return;
        }
        const QByteArray text = clipboard.toUtf8();
        const int index = row_of(entry);
        if (index < 0) return;
        const auto first_row = static_cast<std::size_t>(index);
        // From here on the text is a block whose top left cell is this field. Only the rows from
        // this one down to the limit may be read; std::min keeps the subtraction from wrapping if
        // first_row lies beyond the limit.
        TableReadResult read = read_table(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                                          table_max_rows - std::min(first_row, table_max_rows));
        // A single line without a digit is data, not a header.
        if (read.rows.empty() && read.header) read.rows.push_back(std::move(*read.header));
        // A read that hit the row limit goes on even without rows, to get its warning below.
        if (read.rows.empty() && !read.over_row_limit) return;

        const auto first_column = static_cast<std::size_t>(entry->column());
        for (const TableRow& row : read.rows) {
            // With three columns and the cursor in column 1, two fields fit and a line of three is
            // refused. All lines are checked before one is written, which also keeps the index
            // into columns below within its array.
            if (row.field_count > job_table_columns - first_column) {
                warn(to_qstring(substitute(ExtraTexts{}(language, ExtraKey::paste_too_many_fields),
                                           {{"line", std::to_string(row.line)}})));
                return;
            }
        }
        if (read.over_row_limit) {
            warn(to_qstring(substitute(ExtraTexts{}(language, ExtraKey::paste_too_large),
                                       {{"rows", number_text(table_max_rows)}})));
            return;
        }

        std::vector<JobFields> rows = table_fields();
        // The table only grows here: four lines pasted at row index 2 of a three-row table make
        // six rows, while a shorter block leaves the rows below it alone.
        if (rows.size() < first_row + read.rows.size()) rows.resize(first_row + read.rows.size());
        for (std::size_t i = 0; i < read.rows.size(); ++i) {
            JobFields& target = rows[first_row + i];
            std::string* columns[] = {&target.j, &target.tj, &target.dj};
            const std::string* values[] = {&read.rows[i].fields.j, &read.rows[i].fields.tj, &read.rows[i].fields.dj};
            // Writes only the fields the line has. "5" and "9" pasted at column 1 become tj and
            // dj, and j keeps its value.
            for (std::size_t k = 0; k < read.rows[i].field_count; ++k) *columns[first_column + k] = *values[k];
        }
        replace_table_undoably(std::move(rows));
        show_in_table(row_widgets(first_row + read.rows.size() - 1).row_frame);
    });
}

// A file dropped anywhere on the window opens as a table: the fields and the
// results area, which would take it as text, let it pass to the window.
// The results area also shows its focus frame on the frame around it.
bool JobSchedulerApp::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            // Qt's drag enter and drag move events derive from QDropEvent, so one cast serves all
            // three.
            auto* drop = static_cast<QDropEvent*>(event);
            const std::optional<QString> file = dropped_file(drop->mimeData());
            if (!file) return false;
            // Both steps are needed: returning true keeps the field from handling the drop itself,
            // and ignore() leaves it unaccepted, so that Qt offers it to the parent widgets.
            if (watched != root) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            // Enter and move must be accepted as well, or Qt would not deliver the drop; the file
            // is opened only at the drop.
            if (event->type() == QEvent::Drop) open_table_file(*file);
            return true;
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            if (watched == results) {
                calculation_frame->setProperty("focused", event->type() == QEvent::FocusIn);
                // A style sheet does not follow a changed property by itself.
                restyle(calculation_frame);
            } else if (event->type() == QEvent::FocusIn) {
                // The cast requires that this filter is installed on widgets only.
                request_row_shown(static_cast<QWidget*>(watched));
            }
            return false;
        case QEvent::Resize:
            if (watched == rows_area_) fit_rows_to_area();
            if (watched == scrollable_frame->canvas->viewport()) request_placement();
            return false;
        default:
            return false;
    }
}

}  // namespace hodgson::ui
