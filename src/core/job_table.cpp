// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/job_table.h"

#include <algorithm>
#include <iterator>

namespace hodgson {
namespace {

// One switch serves both the setter and the const getter: with a const row the deduced type makes
// the result a const reference, otherwise a writable one. The reference points into the row
// itself, so it lasts only as long as the row stays in place.
template <typename Row>
auto& field_of(Row& row, JobColumn column) {
    switch (column) {
        case JobColumn::j: return row.j;
        case JobColumn::tj: return row.tj;
        case JobColumn::dj: return row.dj;
    }
    return row.j;
}

// Strings with a capacity up to 15 count as held inside the row object; a capacity of 31 adds 32
// bytes, the extra one being the terminator.
std::size_t bytes_of(const JobFields& row) {
    // The strings' own buffers beyond what the row object holds inline.
    const auto heap = [](const std::string& text) { return text.capacity() > 15 ? text.capacity() + 1 : 0; };
    return sizeof(JobFields) + heap(row.j) + heap(row.tj) + heap(row.dj);
}

}  // namespace

// Records no undo step, and clears the fault only when the edited field is the one it marks. The
// row must exist, as the index is not checked.
void JobTable::set_field(TableField field, std::string text) {
    field_of(rows_[field.row], field.column) = std::move(text);
    if (fault_ == field) fault_.reset();
}

const std::string& JobTable::field(TableField field) const {
    return field_of(rows_[field.row], field.column);
}

std::size_t JobTable::add_row() {
    rows_.emplace_back();
    return rows_.size() - 1;
}

// The fields move into the undo step first, so the erase only removes the emptied row left behind.
void JobTable::remove_row(std::size_t row) {
    push(RemovedRow{row, std::move(rows_[row])});
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
    fault_.reset();
}

void JobTable::clear() {
    push(WholeTable{std::move(rows_)});
    rows_.clear();
    fault_.reset();
}

void JobTable::replace(std::vector<JobFields> rows) {
    push(WholeTable{std::move(rows_)});
    rows_ = std::move(rows);
    fault_.reset();
}

// Unlike replace, this records no undo step, and steps already recorded stay.
void JobTable::assign(std::vector<JobFields> rows) {
    rows_ = std::move(rows);
    fault_.reset();
}

bool JobTable::undo() {
    if (steps_.empty()) return false;
    Step step = std::move(steps_.back());
    steps_.pop_back();
    // Measured before the fields are moved out below, so that the total falls by what push added.
    undo_bytes_ -= bytes_of(step);
    if (auto* removed = std::get_if<RemovedRow>(&step)) {
        // assign may have left fewer rows than there were at the removal; a row removed at 7 then
        // goes back at the end of a table of 4.
        const std::size_t at = std::min(removed->row, rows_.size());
        rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), std::move(removed->fields));
    } else {
        rows_ = std::move(std::get<WholeTable>(step).rows);
    }
    fault_.reset();
    return true;
}

void JobTable::push(Step step) {
    undo_bytes_ += bytes_of(step);
    steps_.push_back(std::move(step));
    // The oldest steps go first; the newest stays whatever its size.
    std::size_t dropped = 0;
    // Only counts the steps to drop, so that the rest are shifted once, by the single erase below.
    while (steps_.size() - dropped > 1 && undo_bytes_ > table_undo_budget_bytes) {
        undo_bytes_ -= bytes_of(steps_[dropped]);
        ++dropped;
    }
    steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(dropped));
}

std::size_t JobTable::bytes_of(const Step& step) {
    if (const auto* removed = std::get_if<RemovedRow>(&step)) return sizeof(Step) + hodgson::bytes_of(removed->fields);
    const auto& rows = std::get<WholeTable>(step).rows;
    // Spare capacity counts too: 5 rows in room for 8 add three empty row objects.
    std::size_t bytes = sizeof(Step) + (rows.capacity() - rows.size()) * sizeof(JobFields);
    for (const JobFields& row : rows) bytes += hodgson::bytes_of(row);
    return bytes;
}

}  // namespace hodgson
