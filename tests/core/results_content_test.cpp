// SPDX-License-Identifier: GPL-3.0-or-later

// What a calculation leaves in the results area, compared with text written
// out in full and with the Persian golden file.

#include "expected_texts.h"
#include "files.h"
#include "worked_examples.h"

#include "hodgson/results_content.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using hodgson::Job;
using hodgson::Language;

TEST(ResultsContent, EnglishTraceLinesEachFollowedByAnEmptyLine) {
    std::vector<Job> jobs = hodgson_test::worked_examples().front().jobs;
    EXPECT_EQ(hodgson::results_content(jobs, Language::english), hodgson_test::first_example_english_area);
}

TEST(ResultsContent, PersianTraceLinesAreInDisplayForm) {
    std::vector<Job> jobs = hodgson_test::worked_examples().front().jobs;
    EXPECT_EQ(hodgson::results_content(jobs, Language::persian),
              hodgson_test::golden_file("persian-first-example-area.txt"));
}

TEST(ResultsContent, NoRowsGiveTheNoDataLineAsStored) {
    std::vector<Job> none;
    EXPECT_EQ(hodgson::results_content(none, Language::english), "No data entered.\n");
    EXPECT_EQ(hodgson::results_content(none, Language::persian),
              hodgson_test::expected_utf8(Language::persian, hodgson::MessageKey::no_data) + "\n");
}

TEST(ResultsContent, JobsAreLeftInDueDateOrder) {
    std::vector<Job> jobs{{5, 2, 9}, {6, 1, 3}};
    hodgson::results_content(jobs, Language::english);
    EXPECT_EQ(jobs, (std::vector<Job>{{6, 1, 3}, {5, 2, 9}}));
}

}  // namespace
