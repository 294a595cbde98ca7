// SPDX-License-Identifier: GPL-3.0-or-later

// What a calculation leaves in the results area, compared with text written
// out in full and with the Persian golden file.

#include "expected_texts.h"
#include "files.h"
#include "worked_examples.h"

#include "hodgson/results_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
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

// The longest trace n jobs can give: every processing time 1, every due date n/2.
std::vector<Job> longest_trace_jobs(std::int64_t n) {
    std::vector<Job> jobs;
    for (std::int64_t j = 1; j <= n; ++j) jobs.push_back({j, 1, n / 2});
    return jobs;
}

std::string joined_pieces(std::vector<Job> jobs, Language language) {
    hodgson::ResultsContentPieces pieces(jobs, language);
    std::string joined;
    for (std::string_view piece = pieces.next(); !piece.empty(); piece = pieces.next()) joined += piece;
    return joined;
}

TEST(ResultsContentPieces, JoinedTheyAreTheContent) {
    std::vector<Job> first = hodgson_test::worked_examples().front().jobs;
    EXPECT_EQ(joined_pieces(first, Language::english), hodgson_test::first_example_english_area);
    EXPECT_EQ(joined_pieces(first, Language::persian), hodgson_test::golden_file("persian-first-example-area.txt"));
    EXPECT_EQ(joined_pieces({}, Language::persian),
              hodgson_test::expected_utf8(Language::persian, hodgson::MessageKey::no_data) + "\n");
    for (const auto& example : hodgson_test::worked_examples()) {
        for (const Language language : {Language::english, Language::persian}) {
            std::vector<Job> jobs = example.jobs;
            EXPECT_EQ(joined_pieces(example.jobs, language), hodgson::results_content(jobs, language)) << example.name;
        }
    }
    // 160 jobs: 6,643 trace lines, hundreds of kilobytes, many pieces.
    for (const Language language : {Language::english, Language::persian}) {
        std::vector<Job> jobs = longest_trace_jobs(160);
        const std::string content = hodgson::results_content(jobs, language);
        EXPECT_EQ(std::count(content.begin(), content.end(), '\n'), 2 * 6643);
        EXPECT_EQ(joined_pieces(longest_trace_jobs(160), language), content);
    }
}

TEST(ResultsContentPieces, PiecesAreWholeLinesInTheFormOfTheLanguage) {
    std::vector<Job> jobs = longest_trace_jobs(160);
    hodgson::ResultsContentPieces persian(jobs, Language::persian);
    EXPECT_TRUE(persian.in_display_form());
    int count = 0;
    for (std::string_view piece = persian.next(); !piece.empty(); piece = persian.next(), ++count) {
        EXPECT_EQ(piece.back(), '\n');
    }
    EXPECT_GT(count, 4);
    EXPECT_TRUE(persian.next().empty());
    std::vector<Job> none;
    EXPECT_FALSE(hodgson::ResultsContentPieces(none, Language::persian).in_display_form());
    EXPECT_FALSE(hodgson::ResultsContentPieces(jobs, Language::english).in_display_form());
}

TEST(ResultsContentPieces, JobsAreLeftInDueDateOrder) {
    std::vector<Job> jobs{{5, 2, 9}, {6, 1, 3}};
    hodgson::ResultsContentPieces pieces(jobs, Language::english);
    EXPECT_EQ(jobs, (std::vector<Job>{{6, 1, 3}, {5, 2, 9}}));
}

TEST(ResultsContentPieces, PiecesThatAreReadyComeWithoutWaiting) {
    std::vector<Job> jobs = longest_trace_jobs(160);
    hodgson::ResultsContentPieces pieces(jobs, Language::persian);
    std::string joined;
    for (int tries = 0; tries < 100000; ++tries) {
        const std::optional<std::string_view> piece = pieces.next_if_ready();
        if (!piece) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        if (piece->empty()) break;
        joined += *piece;
    }
    std::vector<Job> same = longest_trace_jobs(160);
    EXPECT_EQ(joined, hodgson::results_content(same, Language::persian));
}

TEST(ResultsContentPieces, CanBeLeftBeforeTheEnd) {
    // 2,000 jobs make a million lines; the work, held up a few pieces ahead,
    // stops with the pieces instead of running on (or the test would hang).
    std::vector<Job> jobs = longest_trace_jobs(2000);
    {
        hodgson::ResultsContentPieces pieces(jobs, Language::persian);
        EXPECT_FALSE(pieces.next().empty());
    }
    hodgson::ResultsContentPieces never_read(jobs, Language::english);
    SUCCEED();
}

}  // namespace
