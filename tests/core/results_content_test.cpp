// SPDX-License-Identifier: GPL-3.0-or-later

// What a calculation leaves in the results area, compared with text written
// out in full and with the Persian golden file.

#include "expected_texts.h"
#include "files.h"
#include "longest_trace.h"
#include "results_area.h"
#include "worked_examples.h"

#include "hodgson/results_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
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

// Lines handed over one at a time take the area's form: the first example's
// trace lines give the area written out in full, or the Persian golden file,
// however the taking is split.
TEST(ResultsLines, TraceLinesGiveTheAreasContent) {
    const std::vector<std::string> english = hodgson_test::worked_examples().front().english_trace;
    struct Case {
        Language language;
        std::string expected;
    };
    for (const Case& c : {Case{Language::english, std::string(hodgson_test::first_example_english_area)},
                          Case{Language::persian, hodgson_test::golden_file("persian-first-example-area.txt")}}) {
        SCOPED_TRACE(hodgson::language_name(c.language));
        const std::vector<std::string> lines = hodgson_test::translate_trace(english, c.language);
        for (std::size_t split = 0; split <= lines.size(); ++split) {
            hodgson::ResultsLines area(c.language);
            std::string content;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (i == split) content += area.take();
                area.add(lines[i]);
            }
            content += area.take();
            EXPECT_EQ(content, c.expected) << "taken before line " << split;
            EXPECT_EQ(area.waiting(), 0u);
        }
    }
    hodgson::ResultsLines empty_lines(Language::english);
    empty_lines.add("");
    empty_lines.add("x");
    EXPECT_EQ(empty_lines.take(), "\n\nx\n\n");
}

// Both ways to the content sort the caller's jobs as the calculation does.
TEST(ResultsContent, JobsAreLeftInDueDateOrder) {
    struct Way {
        std::string name;
        std::function<void(std::vector<Job>&)> run;
    };
    const Way ways[] = {
        {"results_content", [](std::vector<Job>& jobs) { hodgson::results_content(jobs, Language::english); }},
        {"ResultsContentPieces", [](std::vector<Job>& jobs) { hodgson::ResultsContentPieces(jobs, Language::english); }},
    };
    struct Table {
        std::string name;
        std::vector<Job> jobs;
        std::vector<Job> sorted;
    };
    const Table tables[] = {
        {"due dates out of table order", {{5, 2, 9}, {6, 1, 3}}, {{6, 1, 3}, {5, 2, 9}}},
        {"equal due dates keep table order", {{9, 1, 5}, {2, 1, 4}, {4, 1, 5}}, {{2, 1, 4}, {9, 1, 5}, {4, 1, 5}}},
        {"no rows", {}, {}},
    };
    for (const Way& way : ways) {
        for (const Table& table : tables) {
            SCOPED_TRACE(way.name + ", " + table.name);
            std::vector<Job> jobs = table.jobs;
            way.run(jobs);
            EXPECT_EQ(jobs, table.sorted);
        }
    }
}

using hodgson_test::longest_trace_jobs;

// The area after a Persian or English calculation of the longest-trace
// table, from the tests' own generator and GNU FriBidi.
std::string longest_trace_area(std::int64_t n, Language language) {
    return hodgson_test::shown_results_area(hodgson_test::longest_trace(n, language), language);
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
    // Every worked example, whole and in pieces, against its lines written
    // out (Persian: translated, in GNU FriBidi's display form).
    for (const auto& example : hodgson_test::worked_examples()) {
        for (const Language language : {Language::english, Language::persian}) {
            SCOPED_TRACE(example.name);
            const std::string expected =
                hodgson_test::shown_results_area(hodgson_test::translate_trace(example.english_trace, language), language);
            std::vector<Job> jobs = example.jobs;
            EXPECT_EQ(hodgson::results_content(jobs, language), expected);
            EXPECT_EQ(joined_pieces(example.jobs, language), expected);
        }
    }
    // The generator of the longest trace, held against four jobs written out.
    EXPECT_EQ(hodgson_test::longest_trace(4, Language::english),
              (std::vector<std::string>{"Initial Sequence (EDD): [1, 2, 3, 4]",
                                        "Processing: Job 1 with tj=1 and due date 2, cumulative time = 1",
                                        "Processing: Job 2 with tj=1 and due date 2, cumulative time = 2",
                                        "Processing: Job 3 with tj=1 and due date 2, cumulative time = 3",
                                        "Delay: Job 1 with tj=1 removed because Cj=3 > dj=2.",
                                        "Processing: Job 2 with tj=1 and due date 2, cumulative time = 1",
                                        "Processing: Job 3 with tj=1 and due date 2, cumulative time = 2",
                                        "Processing: Job 4 with tj=1 and due date 2, cumulative time = 3",
                                        "Delay: Job 2 with tj=1 removed because Cj=3 > dj=2.",
                                        "Processing: Job 3 with tj=1 and due date 2, cumulative time = 1",
                                        "Processing: Job 4 with tj=1 and due date 2, cumulative time = 2",
                                        "Final Sequence: [3, 4]",
                                        "Delayed Jobs: [1, 2]"}));
    // 160 jobs: 6,643 trace lines, hundreds of kilobytes, many pieces.
    for (const Language language : {Language::english, Language::persian}) {
        const std::string expected = longest_trace_area(160, language);
        EXPECT_EQ(std::count(expected.begin(), expected.end(), '\n'), 2 * 6643);
        std::vector<Job> jobs = longest_trace_jobs(160);
        EXPECT_EQ(hodgson::results_content(jobs, language), expected);
        EXPECT_EQ(joined_pieces(longest_trace_jobs(160), language), expected);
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

// next_if_ready alone, as the window takes the pieces in: what is ready
// comes (the no-data line is ready from the start, with no work behind it),
// "not yet" loses nothing, and the end is told and stays told. How long a
// call takes is left to the benchmarks; tests do not time.
TEST(ResultsContentPieces, PollingHandsOutEveryPieceThenTheEnd) {
    std::vector<Job> none;
    hodgson::ResultsContentPieces no_data(none, Language::english);
    std::optional<std::string_view> piece = no_data.next_if_ready();
    ASSERT_TRUE(piece.has_value());
    EXPECT_EQ(*piece, "No data entered.\n");
    piece = no_data.next_if_ready();
    ASSERT_TRUE(piece.has_value());
    EXPECT_EQ(*piece, "");

    std::vector<Job> jobs = longest_trace_jobs(160);
    hodgson::ResultsContentPieces pieces(jobs, Language::persian);
    std::string joined;
    bool ended = false;
    int pieces_taken = 0;
    for (int not_ready = 0; !ended && not_ready < 100000;) {
        piece = pieces.next_if_ready();
        if (!piece) {
            ++not_ready;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } else if (piece->empty()) {
            ended = true;
        } else {
            joined += *piece;
            ++pieces_taken;
        }
    }
    ASSERT_TRUE(ended);
    EXPECT_GT(pieces_taken, 4);
    EXPECT_EQ(joined, longest_trace_area(160, Language::persian));
    for (int again = 0; again < 3; ++again) {
        piece = pieces.next_if_ready();
        ASSERT_TRUE(piece.has_value());
        EXPECT_TRUE(piece->empty());
    }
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
