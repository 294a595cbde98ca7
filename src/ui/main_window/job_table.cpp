// SPDX-License-Identifier: GPL-3.0-or-later

// The job table: header, rows, and the commands that add, remove, clear and
// renumber rows.

#include "hodgson/ui/job_scheduler_app.h"

#include "common/busy_cursor.h"
#include "common/command_button.h"
#include "common/command_guard.h"
#include "hodgson/ui/qt_text.h"
#include "main_window/job_entry.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace hodgson::ui {
namespace {

constexpr int column_count = 5;
constexpr QColor label_colour{0xF0, 0xF0, 0xF0};

QGridLayout* grid_of(QFrame* frame) { return static_cast<QGridLayout*>(frame->layout()); }

QWidget* cell(QFrame* frame, int column) {
    QLayoutItem* item = grid_of(frame)->itemAtPosition(0, column);
    return item ? item->widget() : nullptr;
}

// Every column of every table frame gets the same width, so that the header's
// columns line up with the rows' although each frame has a grid of its own.
void set_column_widths(QFrame* frame, int width) {
    QGridLayout* grid = grid_of(frame);
    for (int column = 0; column < column_count; ++column) {
        grid->setColumnStretch(column, 1);
        grid->setColumnMinimumWidth(column, width);
    }
}

template <typename Widget>
void set_if_changed(Widget* widget, const QString& text, const QFont& font) {
    if (widget->text() != text) widget->setText(text);
    if (widget->font() != font) widget->setFont(font);
}

}  // namespace

QFrame* JobSchedulerApp::create_table_frame() {
    auto* table_frame = new QFrame(scrollable_frame->scrollable_frame);
    auto* grid = new QGridLayout(table_frame);
    grid->setContentsMargins(5, 5, 5, 5);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    set_column_widths(table_frame, column_width_);
    table_layout_->addWidget(table_frame);
    return table_frame;
}

QLabel* JobSchedulerApp::create_table_label(QFrame* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(make_font(ui_font(), label_font_size, true));
    label->setLayoutDirection(text_direction());
    label->setMinimumWidth(cell_width);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, label_colour);
    label->setPalette(palette);
    return label;
}

void JobSchedulerApp::style_remove_button(QPushButton* button) {
    set_if_changed(button, message(MessageKey::remove), make_font(ui_font(), label_font_size, false));
    if (button->layoutDirection() != text_direction()) button->setLayoutDirection(text_direction());
}

void JobSchedulerApp::create_header() {
    header_frame = create_table_frame();
    header_frame->setObjectName("header_frame");
    fill_header();
}

void JobSchedulerApp::fill_header() {
    const QString header_texts[column_count] = {
        message(MessageKey::job_number), to_qstring(fixed_text::job_column), message(MessageKey::processing_time),
        message(MessageKey::due_date), message(MessageKey::action)};
    for (int column = 0; column < column_count; ++column) {
        grid_of(header_frame)->addWidget(create_table_label(header_frame, header_texts[column]), 0, column);
    }
    update_column_width();
    // The table is as wide as its columns ask, so a header that wraps gets
    // the lines it needs at that width; its frame would otherwise give it the
    // height of its unwrapped text and cut the second line off.
    for (int column = 0; column < column_count; ++column) {
        auto* label = static_cast<QLabel*>(cell(header_frame, column));
        label->setMinimumHeight(label->heightForWidth(column_width_));
    }
}

// Wide enough for the longest word of any header label, and never below the
// cells' own width; header labels wrap between words.
void JobSchedulerApp::update_column_width() {
    int width = cell_width;
    const QFontMetrics metrics(make_font(ui_font(), label_font_size, true));
    for (int column = 0; column < column_count; ++column) {
        const auto* label = static_cast<QLabel*>(cell(header_frame, column));
        for (const QString& word : label->text().split(u' ', Qt::SkipEmptyParts)) {
            width = std::max(width, metrics.horizontalAdvance(word) + 2 * label->margin() + 4);
        }
    }
    if (width == column_width_) return;
    column_width_ = width;
    set_column_widths(header_frame, width);
    for (const JobRow& row : job_rows) set_column_widths(row.row_frame, width);
}

void JobSchedulerApp::add_row() {
    detail::guarded("Add Row", [this] { add_row_now(); });
}

void JobSchedulerApp::add_row_now() {
    const JobRow row = create_row();
    update_row_numbers();
    show_in_table(row.row_frame);
}

// A row at the bottom, not yet numbered: callers renumber once, however many
// rows they add.
JobRow JobSchedulerApp::create_row() {
    row_count += 1;
    QFrame* row_frame = create_table_frame();
    row_frame->setObjectName("row_frame");

    QGridLayout* grid = grid_of(row_frame);
    grid->addWidget(create_table_label(row_frame, to_qstring(fixed_text::row_label(language, row_count))), 0, 0);

    // Tab goes through the rows in order, after the command buttons and
    // before the results area.
    QWidget* previous = job_rows.empty() ? static_cast<QWidget*>(save_pdf_button) : cell(job_rows.back().row_frame, 4);

    JobRow row{row_frame, nullptr, nullptr, nullptr};
    QLineEdit** entries[] = {&row.j_entry, &row.tj_entry, &row.dj_entry};
    constexpr JobColumn columns[] = {JobColumn::j, JobColumn::tj, JobColumn::dj};
    for (int column = 1; column <= 3; ++column) {
        auto* entry = new JobEntry(row_frame, columns[column - 1]);
        entry->setMinimumWidth(cell_width);
        entry->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        entry->installEventFilter(this);
        connect(entry, &JobEntry::paste_requested, this, &JobSchedulerApp::paste_into);
        connect(entry, &JobEntry::table_undo_requested, this, &JobSchedulerApp::undo_table);
        connect(entry, &QLineEdit::returnPressed, this, [this, entry] { move_to_next_field(entry); });
        entry->set_menu_commands([this](QMenu& menu) { add_command_menu(menu); });
        grid->addWidget(entry, 0, column);
        *entries[column - 1] = entry;
        QWidget::setTabOrder(previous, entry);
        previous = entry;
    }

    auto* remove_button = new detail::CommandButton(row_frame);
    remove_button->setMinimumWidth(cell_width);
    remove_button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    style_remove_button(remove_button);
    grid->addWidget(remove_button, 0, 4);
    connect(remove_button, &QPushButton::clicked, this,
            [this, row] { remove_row(row.row_frame, row.j_entry, row.tj_entry, row.dj_entry); });
    QWidget::setTabOrder(previous, remove_button);
    QWidget::setTabOrder(remove_button, results);

    job_rows.push_back(row);
    // Shown at once, not when control is back in the loop, so that the row
    // has its place in the table for scrolling it into view.
    row_frame->show();
    return row;
}

void JobSchedulerApp::remove_row(QFrame* row_frame, QLineEdit* j_entry, QLineEdit* tj_entry, QLineEdit* dj_entry) {
    detail::guarded("Remove", [&] {
        const JobRow row{row_frame, j_entry, tj_entry, dj_entry};
        const auto it = std::find(job_rows.begin(), job_rows.end(), row);
        if (it == job_rows.end()) return;
        remember_table();
        job_rows.erase(it);
        take_out(row_frame);
        update_row_numbers();
    });
}

void JobSchedulerApp::clear_all() {
    detail::guarded("Clear All", [this] {
        const detail::BusyCursor busy;
        // Undo brings the rows back; the results area stays empty.
        if (!job_rows.empty()) remember_table();
        // A keyboard user goes on from Add Row rather than from wherever
        // Qt would move the cursor when the rows go.
        const bool focus_in_table = row_of(QApplication::focusWidget()) >= 0;
        for (const JobRow& row : job_rows) take_out(row.row_frame);
        job_rows.clear();
        row_count = 0;
        results->delete_all();
        // The other windows show the last calculation, which is gone too.
        jobs.clear();
        update_chart({});
        if (focus_in_table) add_row_button->setFocus(Qt::OtherFocusReason);
    });
}

// The pressed Remove button is inside the frame and still delivering its
// click, so the frame and its widgets go once control is back in the loop.
void JobSchedulerApp::take_out(QFrame* row_frame) {
    row_frame->hide();
    table_layout_->removeWidget(row_frame);
    row_frame->deleteLater();
}

void JobSchedulerApp::relabel_rows() {
    const QFont label_font = make_font(ui_font(), label_font_size, true);
    const QString remove_hint = shortcut_hint(remove_row_action);
    const auto name = [this](ExtraKey key, const std::string& position) {
        return to_qstring(substitute(ExtraTexts{}(language, key), {{"row", position}}));
    };
    for (std::size_t i = 0; i < job_rows.size(); ++i) {
        const JobRow& row = job_rows[i];
        const QString label = to_qstring(fixed_text::row_label(language, static_cast<std::int64_t>(i + 1)));
        auto* row_label = static_cast<QLabel*>(cell(row.row_frame, 0));
        set_if_changed(row_label, label, label_font);
        if (row_label->layoutDirection() != text_direction()) row_label->setLayoutDirection(text_direction());
        auto* remove_button = static_cast<QPushButton*>(cell(row.row_frame, 4));
        style_remove_button(remove_button);

        // What a screen reader says for each field and button of the row.
        const std::string position = std::to_string(i + 1);
        const std::pair<QWidget*, ExtraKey> named[] = {{row.j_entry, ExtraKey::row_job_number},
                                                       {row.tj_entry, ExtraKey::row_processing_time},
                                                       {row.dj_entry, ExtraKey::row_due_date},
                                                       {remove_button, ExtraKey::remove_row_name}};
        for (const auto& [widget, key] : named) {
            const QString text = name(key, position);
            if (widget->accessibleName() != text) widget->setAccessibleName(text);
        }
        if (remove_button->toolTip() != remove_hint) remove_button->setToolTip(remove_hint);
    }
}

void JobSchedulerApp::update_row_numbers() {
    relabel_rows();
    row_count = static_cast<int>(job_rows.size());
}

std::vector<JobFields> JobSchedulerApp::table_fields() const {
    std::vector<JobFields> rows;
    rows.reserve(job_rows.size());
    for (const JobRow& row : job_rows) {
        rows.push_back({to_utf8(row.j_entry->text()), to_utf8(row.tj_entry->text()), to_utf8(row.dj_entry->text())});
    }
    return rows;
}

void JobSchedulerApp::replace_table(const std::vector<JobFields>& rows) {
    // Opening, pasting or undoing a table of thousands of rows takes a while.
    const detail::BusyCursor busy;
    while (job_rows.size() > rows.size()) {
        take_out(job_rows.back().row_frame);
        job_rows.pop_back();
    }
    row_count = static_cast<int>(job_rows.size());
    while (job_rows.size() < rows.size()) create_row();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::pair<QLineEdit*, const std::string*> fields[] = {
            {job_rows[i].j_entry, &rows[i].j}, {job_rows[i].tj_entry, &rows[i].tj}, {job_rows[i].dj_entry, &rows[i].dj}};
        for (const auto& [entry, text] : fields) {
            // An unchanged field keeps its own undo history.
            const QString value = to_qstring(*text);
            if (entry->text() != value) entry->setText(value);
        }
    }
    clear_fault_marks();
    update_row_numbers();
}

int JobSchedulerApp::row_of(const QWidget* widget) const {
    for (std::size_t i = 0; widget && i < job_rows.size(); ++i) {
        if (job_rows[i].row_frame->isAncestorOf(widget)) return static_cast<int>(i);
    }
    return -1;
}

void JobSchedulerApp::mark_fault(std::size_t row, JobColumn column) {
    QLineEdit* entries[] = {job_rows[row].j_entry, job_rows[row].tj_entry, job_rows[row].dj_entry};
    auto* entry = static_cast<JobEntry*>(entries[static_cast<int>(column)]);
    entry->set_error(true);
    entry->setFocus(Qt::OtherFocusReason);
    show_in_table(entry);
}

void JobSchedulerApp::clear_fault_marks() {
    for (const JobRow& row : job_rows) {
        for (QLineEdit* entry : {row.j_entry, row.tj_entry, row.dj_entry}) static_cast<JobEntry*>(entry)->set_error(false);
    }
}

void JobSchedulerApp::show_in_table(QWidget* widget) { scrollable_frame->show_widget(widget); }

}  // namespace hodgson::ui
