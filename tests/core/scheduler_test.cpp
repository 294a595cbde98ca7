// SPDX-License-Identifier: GPL-3.0-or-later

// The complete trace of Hodgson's algorithm for tables with known answers, in
// both languages.

#include "test_support.h"
#include "worked_examples.h"

#include "hodgson/scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace {

using hodgson::Job;
using hodgson::Language;
using hodgson_test::WorkedExample;

class WorkedExampleTrace : public testing::TestWithParam<std::tuple<WorkedExample, Language>> {};

TEST_P(WorkedExampleTrace, MatchesLineForLine) {
    const auto& [example, language] = GetParam();
    const std::vector<std::string> expected = hodgson_test::translate_trace(example.english_trace, language);
    std::vector<Job> jobs = example.jobs;
    const std::vector<std::string> history = hodgson::build_history(jobs, language);
    ASSERT_EQ(history.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(hodgson_test::code_points(hodgson_test::decode_utf8(history[i]).value_or(U"<invalid UTF-8>")),
                  hodgson_test::code_points(hodgson_test::decode_utf8(expected[i]).value_or(U"")))
            << "line " << i + 1 << "\n got: " << history[i] << "\nwant: " << expected[i];
    }
}

TEST_P(WorkedExampleTrace, JobsAreLeftInDueDateOrderAndComplete) {
    const auto& [example, language] = GetParam();
    std::vector<Job> jobs = example.jobs;
    (void)hodgson::build_history(jobs, language);
    std::vector<Job> expected = example.jobs;
    std::stable_sort(expected.begin(), expected.end(), [](const Job& a, const Job& b) { return a.dj < b.dj; });
    EXPECT_EQ(jobs, expected);
}

TEST_P(WorkedExampleTrace, SinkReceivesTheSameLinesAsTheHistory) {
    const auto& [example, language] = GetParam();
    std::vector<Job> jobs = example.jobs;
    std::vector<std::string> streamed;
    hodgson::trace_schedule(jobs, language, [&](std::string_view line) { streamed.emplace_back(line); });
    EXPECT_EQ(streamed, hodgson_test::translate_trace(example.english_trace, language));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, WorkedExampleTrace,
    testing::Combine(testing::ValuesIn(hodgson_test::worked_examples()),
                     testing::Values(Language::english, Language::persian)),
    [](const auto& case_info) {
        return std::get<0>(case_info.param).name +
               (std::get<1>(case_info.param) == Language::persian ? "_Persian" : "_English");
    });

TEST(PersianTrace, FirstLineOfTheFourJobTable) {
    std::vector<Job> jobs{{1, 2, 3}, {2, 4, 5}, {3, 3, 7}, {4, 1, 8}};
    const auto history = hodgson::build_history(jobs, Language::persian);
    ASSERT_FALSE(history.empty());
    // "ترتیب اولیه (EDD): [1, 2, 3, 4]"
    EXPECT_EQ(history.front(),
              hodgson_test::encode_utf8(U"\u062A\u0631\u062A\u06CC\u0628 \u0627\u0648\u0644\u06CC\u0647 (EDD): [1, 2, 3, 4]"));
}

TEST(ScheduleJobs, PassOverNoJobsGivesEmptyFinalLines) {
    std::vector<std::string> lines;
    hodgson::schedule_jobs({}, Language::english, [&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(lines, (std::vector<std::string>{"Final Sequence: []", "Delayed Jobs: []"}));
}

TEST(ScheduleJobs, FourMaximalJobsKeepExactSums) {
    // Only the last of four jobs with maximal times and due dates can be on time.
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    std::vector<Job> jobs;
    for (std::int64_t j = 1; j <= 4; ++j) jobs.push_back({j, max, max});
    const auto history = hodgson::build_history(jobs, Language::english);
    // First pass: job 1 on time, job 2 late at 2 * max; job 1 removed.
    ASSERT_GE(history.size(), 4u);
    EXPECT_EQ(history[2],
              "Processing: Job 2 with tj=9223372036854775807 and due date 9223372036854775807, "
              "cumulative time = 18446744073709551614");
    EXPECT_EQ(history.back(), "Delayed Jobs: [1, 2, 3]");
    EXPECT_EQ(history[history.size() - 2], "Final Sequence: [4]");
}

}  // namespace
