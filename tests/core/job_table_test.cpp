// SPDX-License-Identifier: GPL-3.0-or-later

// The table's texts, its fault mark and its undo steps, kept within a memory
// budget rather than a count.

#include "hodgson/job_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using hodgson::JobColumn;
using hodgson::JobFields;
using hodgson::JobTable;
using hodgson::TableField;

std::vector<std::string> job_numbers(const JobTable& table) {
    std::vector<std::string> numbers;
    for (const JobFields& row : table.rows()) numbers.push_back(row.j);
    return numbers;
}

JobTable table_of(std::initializer_list<const char*> numbers) {
    JobTable table;
    std::vector<JobFields> rows;
    for (const char* number : numbers) rows.push_back({number, "1", "2"});
    table.assign(rows);
    return table;
}

TEST(JobTable, UndoTakesBackRemoveClearAndReplaceOneAtATime) {
    JobTable table = table_of({"1", "2", "3"});
    EXPECT_FALSE(table.can_undo());
    table.remove_row(1);
    EXPECT_EQ(job_numbers(table), (std::vector<std::string>{"1", "3"}));
    table.replace({{"7", "8", "9"}});
    table.set_field({0, JobColumn::tj}, "80");  // typing is no step
    table.clear();
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.undo_steps(), 3u);

    ASSERT_TRUE(table.undo());
    EXPECT_EQ(job_numbers(table), (std::vector<std::string>{"7"}));
    EXPECT_EQ(table[0].tj, "80");
    ASSERT_TRUE(table.undo());
    EXPECT_EQ(job_numbers(table), (std::vector<std::string>{"1", "3"}));
    ASSERT_TRUE(table.undo());
    EXPECT_EQ(job_numbers(table), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_FALSE(table.undo());
    EXPECT_EQ(table.undo_bytes(), 0u);
}

TEST(JobTable, AddRowAndAssignAreNoSteps) {
    JobTable table;
    EXPECT_EQ(table.add_row(), 0u);
    EXPECT_EQ(table.add_row(), 1u);
    table.assign({{"1", "2", "3"}});
    EXPECT_FALSE(table.can_undo());
    EXPECT_EQ(table.size(), 1u);
}

TEST(JobTable, AFaultMarkLastsUntilItsFieldIsEditedOrTheTableChanges) {
    JobTable table = table_of({"1", "2"});
    table.mark_fault({1, JobColumn::dj});
    table.set_field({1, JobColumn::tj}, "5");  // another field of the row
    EXPECT_EQ(table.fault(), (TableField{1, JobColumn::dj}));
    table.set_field({1, JobColumn::dj}, "6");
    EXPECT_FALSE(table.fault().has_value());

    table.mark_fault({0, JobColumn::j});
    table.remove_row(1);
    EXPECT_FALSE(table.fault().has_value());
    table.mark_fault({0, JobColumn::j});
    table.undo();
    EXPECT_FALSE(table.fault().has_value());
}

TEST(JobTable, StepsAreKeptWithinTheBudgetNewestFirst) {
    // Tables of 100,000 rows with texts too long to stay inside the row
    // objects: each step holds several megabytes, so only a handful fit.
    const JobFields long_row{std::string(40, '1'), std::string(40, '2'), std::string(40, '3')};
    std::vector<JobFields> rows(100'000, long_row);
    JobTable table;
    table.assign(rows);
    for (int i = 0; i < 40; ++i) {
        rows.front().j = std::to_string(i);
        table.replace(rows);
        ASSERT_LE(table.undo_bytes(), hodgson::table_undo_budget_bytes);
    }
    const std::size_t kept = table.undo_steps();
    EXPECT_GT(kept, 1u);
    EXPECT_LT(kept, 40u);
    // The newest steps are the ones kept: undoing all of them ends at the
    // table the oldest kept step had replaced.
    for (std::size_t i = 0; i < kept; ++i) ASSERT_TRUE(table.undo());
    EXPECT_EQ(table[0].j, std::to_string(40 - static_cast<int>(kept) - 1));
    EXPECT_FALSE(table.undo());

    // A single step larger than the whole budget is still kept.
    JobTable huge;
    huge.assign(std::vector<JobFields>(400'000, long_row));
    huge.clear();
    EXPECT_GT(huge.undo_bytes(), hodgson::table_undo_budget_bytes);
    EXPECT_TRUE(huge.undo());
    EXPECT_EQ(huge.size(), 400'000u);
}

}  // namespace
