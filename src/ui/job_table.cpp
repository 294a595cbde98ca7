// The job table: header, rows, and the commands that add, remove, clear and
// renumber rows.

#include "hodgson/ui/job_scheduler_app.h"

#include "busy_cursor.h"
#include "command_guard.h"
#include "hodgson/ui/qt_text.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace hodgson::ui {
namespace {

// Lays the job table out as a stack of separate frames, the header's and one for each job, each
// with its own five-column grid. job_rows keeps the widget pointers of the rows in display order,
// and the numbers shown are made from a row's position there, so adding and removing both end by
// relabelling. The header's words decide column_width_, which new frames take over and existing
// ones are given when it changes. Adding, removing and clearing run inside detail::guarded.
constexpr int column_count = 5;
constexpr QColor label_colour{0xF0, 0xF0, 0xF0};

// The cast is unchecked: it holds for frames from create_table_frame, whose layout is a
// QGridLayout.
QGridLayout* grid_of(QFrame* frame) { return static_cast<QGridLayout*>(frame->layout()); }

// Null when the position is empty. Callers cast the widget by its column: a label in column 0 of a
// row and everywhere in the header, a button in column 4 of a row.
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

// Relabelling visits every row, so unchanged widgets are spared a new layout and repaint. Removing
// row 2 of 5 changes the labels of the old rows 3 to 5 and leaves row 1 alone.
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
    label->setMinimumWidth(cell_width);
    // With the width hint ignored, a long text wraps instead of making its own frame's column
    // wider than the same column in the others.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, label_colour);
    label->setPalette(palette);
    return label;
}

void JobSchedulerApp::style_remove_button(QPushButton* button) {
    set_if_changed(button, message(MessageKey::remove), make_font(ui_font(), label_font_size, false));
}

void JobSchedulerApp::create_header() {
    header_frame = create_table_frame();
    header_frame->setObjectName("header_frame");
    fill_header();
}

// Labels left from an earlier language must be deleted first, as change_language does; otherwise
// two would share a grid position and cell() could return the old one.
void JobSchedulerApp::fill_header() {
    const QString header_texts[column_count] = {
        message(MessageKey::job_number), to_qstring(fixed_text::job_column), message(MessageKey::processing_time),
        message(MessageKey::due_date), message(MessageKey::action)};
    for (int column = 0; column < column_count; ++column) {
        grid_of(header_frame)->addWidget(create_table_label(header_frame, header_texts[column]), 0, column);
    }
    // Measures the labels just placed in the grid, so it has to follow the loop.
    update_column_width();
}

// Wide enough for the longest word of any header label, and never below the
// cells' own width; header labels wrap between words.
void JobSchedulerApp::update_column_width() {
    int width = cell_width;
    const QFontMetrics metrics(make_font(ui_font(), label_font_size, true));
    for (int column = 0; column < column_count; ++column) {
        const auto* label = static_cast<QLabel*>(cell(header_frame, column));
        for (const QString& word : label->text().split(u' ', Qt::SkipEmptyParts)) {
            // A word 90 pixels wide in a label with margin 0 asks for 94; the column grows only if
            // that exceeds the width found so far.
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
    // Raised first because the new label is made from it: with three rows present the label gets
    // number 4. update_row_numbers then sets the count from job_rows.
    row_count += 1;
    QFrame* row_frame = create_table_frame();
    row_frame->setObjectName("row_frame");

    QGridLayout* grid = grid_of(row_frame);
    grid->addWidget(create_table_label(row_frame, to_qstring(fixed_text::row_label(language, row_count))), 0, 0);

    JobRow row{row_frame, nullptr, nullptr, nullptr};
    // Points into the local row, so that column 1 fills j_entry, column 2 tj_entry and column 3
    // dj_entry.
    QLineEdit** entries[] = {&row.j_entry, &row.tj_entry, &row.dj_entry};
    for (int column = 1; column <= 3; ++column) {
        auto* entry = new QLineEdit(row_frame);
        entry->setMinimumWidth(cell_width);
        entry->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // Qt would cut a pasted text at 32,767 characters, which could turn a
        // long number into another one; validation sees the whole text instead.
        entry->setMaxLength(std::numeric_limits<int>::max());
        grid->addWidget(entry, 0, column);
        *entries[column - 1] = entry;
    }

    auto* remove_button = new QPushButton(row_frame);
    remove_button->setMinimumWidth(cell_width);
    remove_button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    style_remove_button(remove_button);
    grid->addWidget(remove_button, 0, 4);
    // The lambda copies row, so it must come after the loop has filled the three entries. The copy
    // stays valid when job_rows moves its elements, and the widgets identify the row whatever its
    // number has become.
    connect(remove_button, &QPushButton::clicked, this,
            [this, row] { remove_row(row.row_frame, row.j_entry, row.tj_entry, row.dj_entry); });

    job_rows.push_back(row);
    update_row_numbers();
}

void JobSchedulerApp::remove_row(QFrame* row_frame, QLineEdit* j_entry, QLineEdit* tj_entry, QLineEdit* dj_entry) {
    detail::guarded("Remove", [&] {
        const JobRow row{row_frame, j_entry, tj_entry, dj_entry};
        // A row already removed is not found, so a repeated call neither takes its frame out twice
        // nor renumbers anything.
        const auto it = std::find(job_rows.begin(), job_rows.end(), row);
        if (it == job_rows.end()) return;
        job_rows.erase(it);
        take_out(row_frame);
        update_row_numbers();
    });
}

void JobSchedulerApp::clear_all() {
    detail::guarded("Clear All", [this] {
        const detail::BusyCursor busy;
        // The frames go first, since clearing job_rows drops the pointers needed to reach them.
        for (const JobRow& row : job_rows) take_out(row.row_frame);
        job_rows.clear();
        row_count = 0;
        results->delete_all();
    });
}

// The pressed Remove button is inside the frame and still delivering its
// click, so the frame and its widgets go once control is back in the loop.
void JobSchedulerApp::take_out(QFrame* row_frame) {
    // Removing a widget from a layout neither hides nor deletes it; without this the frame could
    // stay visible until its deletion.
    row_frame->hide();
    table_layout_->removeWidget(row_frame);
    row_frame->deleteLater();
}

// Numbers follow the position in job_rows, index 0 giving 1. Texts and fonts are both renewed, so
// this serves a language change as well as a changed set of rows.
void JobSchedulerApp::relabel_rows() {
    const QFont label_font = make_font(ui_font(), label_font_size, true);
    for (std::size_t i = 0; i < job_rows.size(); ++i) {
        QFrame* row_frame = job_rows[i].row_frame;
        const QString label = to_qstring(fixed_text::row_label(language, static_cast<std::int64_t>(i + 1)));
        set_if_changed(static_cast<QLabel*>(cell(row_frame, 0)), label, label_font);
        style_remove_button(static_cast<QPushButton*>(cell(row_frame, 4)));
    }
}

void JobSchedulerApp::update_row_numbers() {
    relabel_rows();
    row_count = static_cast<int>(job_rows.size());
}

}  // namespace hodgson::ui
