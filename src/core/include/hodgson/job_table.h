// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The job table as the window holds it, without any widget: the three texts
// of every row in table order, the field a warning marked, and the changes
// that Undo takes back.
//
// The window shows only the rows on screen with widgets of their own and
// keeps the rest here, so a table of a hundred thousand rows costs its texts
// and little else. Typing goes straight into a row's fields and is no step of
// the table's undo (a field undoes its own typing). Removing a row, clearing
// the table and replacing it (open, paste, a generated exercise) are steps:
// each keeps what it took away, a removed row alone or the whole table
// before, which the change moves into the step rather than copies. Steps are
// kept newest first while they fit a memory budget, not up to a count.

#include "hodgson/jobs.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace hodgson {

// One field of the table.
struct TableField {
    std::size_t row = 0;
    JobColumn column = JobColumn::j;
    friend bool operator==(const TableField&, const TableField&) = default;
};

// What the undo steps may hold together; the newest step is kept even when
// it alone is larger.
inline constexpr std::size_t table_undo_budget_bytes = 64 * 1024 * 1024;

class JobTable {
public:
    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    const JobFields& operator[](std::size_t row) const { return rows_[row]; }
    std::span<const JobFields> rows() const { return rows_; }

    // Typing: the field's new text; a fault mark on it goes.
    void set_field(TableField field, std::string text);
    const std::string& field(TableField field) const;

    // An empty row at the end; not a step of its own for undo.
    std::size_t add_row();

    // Steps that Undo takes back, one at a time.
    void remove_row(std::size_t row);
    void clear();
    void replace(std::vector<JobFields> rows);
    // Takes back the newest step; false when there is none.
    bool undo();
    bool can_undo() const { return !steps_.empty(); }
    // The replacement of the whole table that no Undo takes back (the
    // program's own filling of it).
    void assign(std::vector<JobFields> rows);

    // The field a warning points at, until that field is edited or the table
    // is replaced.
    const std::optional<TableField>& fault() const { return fault_; }
    void mark_fault(TableField field) { fault_ = field; }
    void clear_fault() { fault_.reset(); }

    // How many bytes the undo steps hold now (for the budget, and tests).
    std::size_t undo_bytes() const { return undo_bytes_; }
    std::size_t undo_steps() const { return steps_.size(); }

private:
    struct RemovedRow {
        std::size_t row;
        JobFields fields;
    };
    struct WholeTable {
        std::vector<JobFields> rows;
    };
    using Step = std::variant<RemovedRow, WholeTable>;

    void push(Step step);
    static std::size_t bytes_of(const Step& step);

    std::vector<JobFields> rows_;
    std::optional<TableField> fault_;
    std::vector<Step> steps_;  // oldest first
    std::size_t undo_bytes_ = 0;
};

}  // namespace hodgson
