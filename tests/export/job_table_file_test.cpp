// SPDX-License-Identifier: GPL-3.0-or-later

// Saving the job table as CSV: the rows as typed, without the empty ones.

#include "export_test_support.h"

#include "hodgson/export/job_table_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using hodgson::JobFields;

// Saves job rows to a CSV file and compares the whole file with the expected text, once for mixed
// rows and once for a table with nothing but empty rows.
TEST(JobTableFile, WritesNoEmptyRows) {
    hodgson_test::WorkingDirectory dir;
    // A row of only a space, a tab and a no-break space counts as empty, but a single "0" keeps
    // its row, and " 5" keeps its space.
    const std::vector<JobFields> rows{{"", "", ""},     {"1", "2", "3"}, {" ", "\t", "\xC2\xA0"},
                                      {"", "", "0"},    {"4", " 5", ""}, {"", "", ""}};
    const auto result = hodgson::save_job_table(rows, "jobs.csv");
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(hodgson_test::read_file("jobs.csv"),
              "j,tj,dj\n"
              "1,2,3\n"
              ",,0\n"
              "4, 5,\n");
}

TEST(JobTableFile, ATableOfEmptyRowsIsTheHeaderAlone) {
    hodgson_test::WorkingDirectory dir;
    const std::vector<JobFields> rows(3);
    ASSERT_TRUE(hodgson::save_job_table(rows, "jobs.csv").ok());
    EXPECT_EQ(hodgson_test::read_file("jobs.csv"), "j,tj,dj\n");
}

}  // namespace
