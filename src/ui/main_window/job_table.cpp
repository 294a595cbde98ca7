// SPDX-License-Identifier: GPL-3.0-or-later

// The job table: header, rows, and the commands that add, remove, clear and
// renumber rows.
//
// The rows' texts live in `job_rows` (hodgson/job_table.h); only the rows on
// screen, one more above and below, and the row holding the cursor have
// widgets: a frame with its label, three fields and Remove, each placed at its
// row's height in an area as tall as all rows together. As the table
// scrolls, the widgets of rows that leave the screen are given to rows that
// come into it, the way item views reuse their cells, so that a table of a
// hundred thousand rows scrolls, fills and clears as fast as a short one. A
// row keeps its widgets while it stays in reach, also when rows above it come
// or go, so that its fields keep their own typing history.
//
// Every change to the rows and their widgets runs inside a TableChange. Qt
// answers a hidden, shown or moved widget at once, before the change goes on:
// the focus leaves a hidden field for the next one, the area scrolls, the
// viewport resizes. Those events would place the rows again while the change
// still walks the list of placed rows; inside a change they only note what
// they ask for, and the outermost change does it as it ends.

#include "hodgson/ui/job_scheduler_app.h"

#include "common/busy_cursor.h"
#include "common/command_button.h"
#include "common/command_guard.h"
#include "hodgson/ui/qt_text.h"
#include "main_window/job_entry.h"
#include "main_window/table_change.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScopeGuard>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <utility>

namespace hodgson::ui {
namespace {

constexpr int column_count = 5;
constexpr QColor label_colour{0xF0, 0xF0, 0xF0};
// The gap between two row frames, as between any two frames of the table.
constexpr int row_spacing = 4;
// Rows beyond the screen that keep widgets, so that Tab and Shift+Tab find
// the next row's fields in place.
constexpr std::size_t rows_in_reach = 1;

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

// A change that keeps asking for placement (a focus that moves on at every
// placement) stops after this many rounds; the next change goes on with it.
constexpr int placement_rounds = 4;

JobEntry* entry_of(const JobRow& row, JobColumn column) { return static_cast<JobEntry*>(row.entry(column)); }

constexpr JobColumn all_columns[] = {JobColumn::j, JobColumn::tj, JobColumn::dj};

}  // namespace

void JobSchedulerApp::request_placement() {
    if (table_changes_ > 0) {
        placement_requested_ = true;
        return;
    }
    const TableChange change(*this);
    place_rows();
}

// Tab into a row just off screen brings it into view.
void JobSchedulerApp::request_row_shown(QWidget* focused) {
    if (table_changes_ > 0) {
        focus_to_show_ = focused;
        return;
    }
    const TableChange change(*this);
    const int row = row_of(focused);
    if (row >= 0) show_row(static_cast<std::size_t>(row));
}

// Runs when no change is under way; what this placement's own events ask for
// is done in the next round.
void JobSchedulerApp::run_requested_placement() {
    detail::guarded("Table placement", [this] {
        for (int round = 0; round < placement_rounds && (placement_requested_ || focus_to_show_); ++round) {
            ++table_changes_;
            const auto leave = qScopeGuard([this] { --table_changes_; });
            const int row = row_of(focus_to_show_);
            focus_to_show_.clear();
            placement_requested_ = false;
            if (row >= 0) {
                show_row(static_cast<std::size_t>(row));
            } else {
                place_rows();
            }
        }
    });
}

QFrame* JobSchedulerApp::create_table_frame(QWidget* parent) {
    auto* table_frame = new QFrame(parent);
    auto* grid = new QGridLayout(table_frame);
    grid->setContentsMargins(5, 5, 5, 5);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    set_column_widths(table_frame, column_width_);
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
    header_frame = create_table_frame(scrollable_frame->scrollable_frame);
    header_frame->setObjectName("header_frame");
    table_layout_->addWidget(header_frame);
    fill_header();
    // Below the header, the area the rows are placed in.
    rows_area_ = new QWidget(scrollable_frame->scrollable_frame);
    rows_area_->setObjectName("rows_area");
    rows_area_->installEventFilter(this);
    table_layout_->addWidget(rows_area_);
    // One set of row widgets from the start, which gives the rows their height.
    BoundRow first = create_row_widgets();
    first.widgets.row_frame->hide();
    spare_rows_.push_back(first);
    connect(scrollable_frame->canvas->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &JobSchedulerApp::request_placement);
    scrollable_frame->canvas->viewport()->installEventFilter(this);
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
    for (const auto* rows : {&bound_rows_, &spare_rows_}) {
        for (const BoundRow& row : *rows) set_column_widths(row.widgets.row_frame, width);
    }
}

void JobSchedulerApp::add_row() {
    detail::guarded("Add Row", [this] { add_row_now(); });
}

void JobSchedulerApp::add_row_now() {
    const TableChange change(*this);
    const std::size_t row = job_rows.add_row();
    update_row_numbers();
    show_in_table(row_widgets(row).row_frame);
}

// A frame with its label, three fields and Remove, bound to no row yet.
JobSchedulerApp::BoundRow JobSchedulerApp::create_row_widgets() {
    QFrame* row_frame = create_table_frame(rows_area_);
    row_frame->setObjectName("row_frame");
    QGridLayout* grid = grid_of(row_frame);
    BoundRow bound;
    bound.label = create_table_label(row_frame, QString());
    grid->addWidget(bound.label, 0, 0);

    bound.widgets.row_frame = row_frame;
    QLineEdit** entries[] = {&bound.widgets.j_entry, &bound.widgets.tj_entry, &bound.widgets.dj_entry};
    for (int column = 1; column <= 3; ++column) {
        auto* entry = new JobEntry(row_frame, all_columns[column - 1]);
        entry->setMinimumWidth(cell_width);
        entry->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        entry->installEventFilter(this);
        connect(entry, &JobEntry::paste_requested, this, &JobSchedulerApp::paste_into);
        connect(entry, &JobEntry::table_undo_requested, this, &JobSchedulerApp::undo_table);
        connect(entry, &JobEntry::page_requested, this, &JobSchedulerApp::move_by_page);
        connect(entry, &QLineEdit::returnPressed, this, [this, entry] { move_to_next_field(entry); });
        connect(entry, &QLineEdit::textChanged, this, [this, entry] { take_typed_text(entry); });
        entry->set_menu_commands([this](QMenu& menu) { add_command_menu(menu); });
        grid->addWidget(entry, 0, column);
        *entries[column - 1] = entry;
    }

    auto* remove_button = new detail::CommandButton(row_frame);
    remove_button->setMinimumWidth(cell_width);
    remove_button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    remove_button->installEventFilter(this);
    style_remove_button(remove_button);
    grid->addWidget(remove_button, 0, 4);
    bound.remove_button = remove_button;
    const JobRow widgets = bound.widgets;
    connect(remove_button, &QPushButton::clicked, this,
            [this, widgets] { remove_row(widgets.row_frame, widgets.j_entry, widgets.tj_entry, widgets.dj_entry); });
    if (row_pitch_ == 0) measure_row_pitch(row_frame);
    return bound;
}

// Every row is as tall as a frame asks to be with the current fonts.
void JobSchedulerApp::measure_row_pitch(QFrame* row_frame) {
    if (QLayout* layout = row_frame->layout()) layout->activate();
    row_pitch_ = row_frame->sizeHint().height() + row_spacing;
}

// The row's texts, number, names and marks on the widgets given to it. A
// field whose text is already the row's keeps its own typing history.
void JobSchedulerApp::bind_row(BoundRow& bound, std::size_t row) {
    bound.row = row;
    binding_ = true;
    for (const JobColumn column : all_columns) {
        JobEntry* entry = entry_of(bound.widgets, column);
        const QString text = to_qstring(job_rows.field({row, column}));
        if (entry->text() != text) entry->setText(text);
        entry->set_error(job_rows.fault() == TableField{row, column});
    }
    binding_ = false;
    label_row(bound);
    QFrame* row_frame = bound.widgets.row_frame;
    row_frame->setGeometry(0, static_cast<int>(row) * row_pitch_, rows_area_->width(), row_pitch_ - row_spacing);
    if (!row_frame->isVisible()) row_frame->show();
}

void JobSchedulerApp::label_row(BoundRow& bound) {
    const QFont label_font = make_font(ui_font(), label_font_size, true);
    const QString label = to_qstring(fixed_text::row_label(language, static_cast<std::int64_t>(bound.row + 1)));
    set_if_changed(bound.label, label, label_font);
    if (bound.label->layoutDirection() != text_direction()) bound.label->setLayoutDirection(text_direction());
    style_remove_button(bound.remove_button);

    // What a screen reader says for each field and button of the row.
    const std::string position = std::to_string(bound.row + 1);
    const std::pair<QWidget*, ExtraKey> named[] = {{bound.widgets.j_entry, ExtraKey::row_job_number},
                                                   {bound.widgets.tj_entry, ExtraKey::row_processing_time},
                                                   {bound.widgets.dj_entry, ExtraKey::row_due_date},
                                                   {bound.remove_button, ExtraKey::remove_row_name}};
    for (const auto& [widget, key] : named) {
        const QString text = to_qstring(substitute(ExtraTexts{}(language, key), {{"row", position}}));
        if (widget->accessibleName() != text) widget->setAccessibleName(text);
    }
    for (const JobColumn column : all_columns) {
        entry_of(bound.widgets, column)->set_fault_description(extra(ExtraKey::field_at_fault));
    }
    const QString remove_hint = shortcut_hint(remove_row_action);
    if (bound.remove_button->toolTip() != remove_hint) bound.remove_button->setToolTip(remove_hint);
}

// Typing in a field goes into its row's texts at once.
void JobSchedulerApp::take_typed_text(JobEntry* entry) {
    if (binding_) return;
    const int row = row_of(entry);
    if (row < 0) return;
    job_rows.set_field({static_cast<std::size_t>(row), entry->column()}, to_utf8(entry->text()));
    note_table_edited();
}

// Which rows have widgets: those on screen and in reach of Tab, and the row
// holding the cursor wherever it is. Widgets of rows that leave go to rows
// that come, or wait hidden for the next ones.
void JobSchedulerApp::place_rows() {
    const TableChange change(*this);
    const std::size_t rows = job_rows.size();
    const int area_height = rows == 0 ? 0 : static_cast<int>(rows) * row_pitch_ - row_spacing;
    if (rows_area_->minimumHeight() != area_height) rows_area_->setFixedHeight(area_height);

    std::size_t first = 0;
    std::size_t last = 0;  // one past
    if (rows > 0 && row_pitch_ > 0) {
        const int top = scrollable_frame->canvas->verticalScrollBar()->value() - rows_area_->y();
        const int bottom = top + scrollable_frame->canvas->viewport()->height();
        const auto row_at = [this, rows](int y) {
            return static_cast<std::size_t>(std::clamp(y / row_pitch_, 0, static_cast<int>(rows) - 1));
        };
        first = row_at(top);
        last = row_at(bottom) + 1;
        first = first > rows_in_reach ? first - rows_in_reach : 0;
        last = std::min(rows, last + rows_in_reach);
    }
    std::vector<std::size_t> wanted;
    wanted.reserve(last - first + 1);
    for (std::size_t row = first; row < last; ++row) wanted.push_back(row);
    // The row with the cursor, and the row last asked for by its widgets,
    // keep them wherever they are.
    const auto keep = [&wanted, rows, first, last](std::optional<std::size_t> row) {
        if (!row || *row >= rows || (*row >= first && *row < last)) return;
        const auto at = std::lower_bound(wanted.begin(), wanted.end(), *row);
        if (at == wanted.end() || *at != *row) wanted.insert(at, *row);
    };
    const int focused = row_of(QApplication::focusWidget());
    keep(focused >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(focused)) : std::nullopt);
    keep(shown_row_);

    // Both lists run in row order: a row that keeps its widgets is bound
    // again in place, widgets of rows no longer wanted wait as spares, and
    // wanted rows without widgets take spares or new ones.
    std::vector<BoundRow> placed;
    placed.reserve(wanted.size());
    std::vector<BoundRow> leaving;
    auto bound = bound_rows_.begin();
    for (const std::size_t row : wanted) {
        while (bound != bound_rows_.end() && bound->row < row) leaving.push_back(*bound++);
        if (bound != bound_rows_.end() && bound->row == row) {
            placed.push_back(*bound++);
        } else {
            placed.push_back(BoundRow{});
            placed.back().row = row;
        }
    }
    leaving.insert(leaving.end(), bound, bound_rows_.end());
    for (BoundRow& spare : leaving) {
        spare.widgets.row_frame->hide();
        spare_rows_.push_back(spare);
    }
    for (BoundRow& row : placed) {
        if (row.widgets.row_frame == nullptr) {
            const std::size_t index = row.row;
            if (spare_rows_.empty()) {
                row = create_row_widgets();
            } else {
                row = spare_rows_.back();
                spare_rows_.pop_back();
            }
            row.row = index;
        }
        bind_row(row, row.row);
    }
    bound_rows_ = std::move(placed);
    order_tab_chain();
}

// Tab goes through the rows in order, after the command buttons and before
// the results area.
void JobSchedulerApp::order_tab_chain() {
    QWidget* previous = save_pdf_button;
    for (const BoundRow& bound : bound_rows_) {
        for (QWidget* next : {static_cast<QWidget*>(bound.widgets.j_entry), static_cast<QWidget*>(bound.widgets.tj_entry),
                              static_cast<QWidget*>(bound.widgets.dj_entry), static_cast<QWidget*>(bound.remove_button)}) {
            QWidget::setTabOrder(previous, next);
            previous = next;
        }
    }
    QWidget::setTabOrder(previous, results);
}

// The frames follow the area's width.
void JobSchedulerApp::fit_rows_to_area() {
    for (const BoundRow& bound : bound_rows_) {
        QFrame* row_frame = bound.widgets.row_frame;
        if (row_frame->width() != rows_area_->width()) row_frame->resize(rows_area_->width(), row_frame->height());
    }
}

JobRow JobSchedulerApp::row_widgets(std::size_t row) {
    show_row(row);
    for (const BoundRow& bound : bound_rows_) {
        if (bound.row == row) return bound.widgets;
    }
    return {};
}

bool JobSchedulerApp::row_in_view(std::size_t row) const {
    if (row >= job_rows.size()) return false;
    const int top = rows_area_->y() + static_cast<int>(row) * row_pitch_;
    const int shown_from = scrollable_frame->canvas->verticalScrollBar()->value();
    return top >= shown_from &&
           top + row_pitch_ - row_spacing <= shown_from + scrollable_frame->canvas->viewport()->height();
}

// Scrolls the table so that the whole row is in view, its widgets placed.
void JobSchedulerApp::show_row(std::size_t row) {
    if (row >= job_rows.size()) return;
    const TableChange change(*this);
    shown_row_ = row;
    if (QLayout* layout = scrollable_frame->scrollable_frame->layout()) layout->activate();
    place_rows();
    scrollable_frame->show_area(QRect(0, rows_area_->y() + static_cast<int>(row) * row_pitch_, 1,
                                      row_pitch_ - row_spacing));
    place_rows();
}

void JobSchedulerApp::remove_row(QFrame* row_frame, QLineEdit* j_entry, QLineEdit* tj_entry, QLineEdit* dj_entry) {
    detail::guarded("Remove", [&] {
        const TableChange change(*this);
        const JobRow row{row_frame, j_entry, tj_entry, dj_entry};
        const auto it = std::find_if(bound_rows_.begin(), bound_rows_.end(),
                                     [&row](const BoundRow& bound) { return bound.widgets == row; });
        if (it == bound_rows_.end()) return;
        const std::size_t removed = it->row;
        const std::optional<int> cursor_column = column_of(*it, QApplication::focusWidget());
        job_rows.remove_row(removed);
        note_table_edited();
        // The row's own widgets go with it; the rows below move up with theirs.
        bound_rows_.erase(it);
        take_out(row_frame);
        for (BoundRow& bound : bound_rows_) {
            if (bound.row > removed) --bound.row;
        }
        if (shown_row_ && *shown_row_ == removed) shown_row_.reset();
        if (shown_row_ && *shown_row_ > removed) --*shown_row_;
        update_row_numbers();
        // A cursor in the removed row stays in its column, in the row that
        // took the removed one's place (or the one above it at the end), so
        // that Remove pressed again takes the next row.
        if (!cursor_column) return;
        if (job_rows.empty()) {
            add_row_button->setFocus(Qt::ShortcutFocusReason);
            return;
        }
        QWidget* next = cell_of(std::min(removed, job_rows.size() - 1), *cursor_column);
        if (next == nullptr) return;
        next->setFocus(Qt::ShortcutFocusReason);
        show_in_table(next);
    });
}

// Columns 0 to 2 are the fields, 3 is Remove.
std::optional<int> JobSchedulerApp::column_of(const BoundRow& bound, const QWidget* widget) {
    const QWidget* const cells[] = {bound.widgets.j_entry, bound.widgets.tj_entry, bound.widgets.dj_entry,
                                    bound.remove_button};
    for (int column = 0; column < 4; ++column) {
        if (widget && cells[column] == widget) return column;
    }
    return std::nullopt;
}

QWidget* JobSchedulerApp::cell_of(std::size_t row, int column) {
    const JobRow widgets = row_widgets(row);
    if (column < 3) return widgets.entry(all_columns[column]);
    for (const BoundRow& bound : bound_rows_) {
        if (bound.row == row) return bound.remove_button;
    }
    return nullptr;
}

void JobSchedulerApp::clear_all() {
    detail::guarded("Clear All", [this] {
        const detail::BusyCursor busy;
        const TableChange change(*this);
        // Undo brings the rows back; the results area stays empty.
        if (!job_rows.empty()) job_rows.clear();
        note_table_edited();
        // A keyboard user goes on from Add Row rather than from wherever
        // Qt would move the cursor when the rows go.
        const bool focus_in_table = row_of(QApplication::focusWidget()) >= 0;
        take_out_all_rows();
        update_row_numbers();
        results->delete_all();
        // The other windows show the last calculation, which is gone too.
        jobs.clear();
        update_chart({});
        if (focus_in_table) add_row_button->setFocus(Qt::OtherFocusReason);
    });
}

void JobSchedulerApp::take_out_all_rows() {
    const TableChange change(*this);
    const std::vector<BoundRow> going[] = {std::exchange(bound_rows_, {}), std::exchange(spare_rows_, {})};
    for (const std::vector<BoundRow>& rows : going) {
        for (const BoundRow& bound : rows) take_out(bound.widgets.row_frame);
    }
}

// The pressed Remove button is inside the frame and still delivering its
// click, so the frame and its widgets go once control is back in the loop.
void JobSchedulerApp::take_out(QFrame* row_frame) {
    row_frame->hide();
    row_frame->deleteLater();
}

void JobSchedulerApp::relabel_rows() {
    const TableChange change(*this);
    for (const auto* rows : {&bound_rows_, &spare_rows_}) {
        for (BoundRow bound : *rows) label_row(bound);
    }
    // The labels' font may make the rows taller or lower.
    const std::vector<BoundRow>& any = bound_rows_.empty() ? spare_rows_ : bound_rows_;
    if (!any.empty()) measure_row_pitch(any.front().widgets.row_frame);
    update_row_numbers();
}

void JobSchedulerApp::update_row_numbers() {
    row_count = static_cast<int>(job_rows.size());
    // Every row with widgets is bound, and so numbered, as it is placed.
    place_rows();
}

std::vector<JobFields> JobSchedulerApp::table_fields() const {
    return {job_rows.rows().begin(), job_rows.rows().end()};
}

void JobSchedulerApp::replace_table(const std::vector<JobFields>& rows) {
    job_rows.assign(rows);
    show_replaced_table();
}

void JobSchedulerApp::replace_table_undoably(std::vector<JobFields> rows) {
    job_rows.replace(std::move(rows));
    show_replaced_table();
}

void JobSchedulerApp::show_replaced_table() {
    const detail::BusyCursor busy;
    const TableChange change(*this);
    // Widgets of rows that are no more wait for the next rows.
    std::vector<BoundRow> kept;
    std::vector<BoundRow> going;
    for (const BoundRow& bound : bound_rows_) (bound.row < job_rows.size() ? kept : going).push_back(bound);
    bound_rows_ = std::move(kept);
    for (const BoundRow& bound : going) {
        bound.widgets.row_frame->hide();
        spare_rows_.push_back(bound);
    }
    update_row_numbers();
    note_table_edited();
}

int JobSchedulerApp::row_of(const QWidget* widget) const {
    for (std::size_t i = 0; widget && i < bound_rows_.size(); ++i) {
        if (bound_rows_[i].widgets.row_frame->isAncestorOf(widget)) return static_cast<int>(bound_rows_[i].row);
    }
    return -1;
}

void JobSchedulerApp::mark_fault(std::size_t row, JobColumn column) {
    const TableChange change(*this);
    job_rows.mark_fault({row, column});
    JobEntry* entry = entry_of(row_widgets(row), column);
    entry->set_error(true);
    entry->setFocus(Qt::OtherFocusReason);
    show_in_table(entry);
}

void JobSchedulerApp::clear_fault_marks() {
    job_rows.clear_fault();
    for (const BoundRow& bound : bound_rows_) {
        for (const JobColumn column : all_columns) entry_of(bound.widgets, column)->set_error(false);
    }
}

void JobSchedulerApp::show_in_table(QWidget* widget) { scrollable_frame->show_widget(widget); }

}  // namespace hodgson::ui
