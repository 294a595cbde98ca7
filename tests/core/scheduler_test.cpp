// SPDX-License-Identifier: GPL-3.0-or-later

// The complete trace of Hodgson's algorithm for tables with known answers, in
// both languages.

#include "expected_texts.h"
#include "files.h"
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

// Compares the scheduler's output with known answers, first as lines of text and then as the steps
// beneath them. The parameterized suite runs each worked example in both languages and checks the
// returned history, the order the jobs are left in and the lines given to a sink. Single tables
// then cover an empty pass and sums past the signed 64-bit range. The last tests mostly call
// run_passes on jobs already in due-date order, recording placements and drops through an
// observer.
class WorkedExampleTrace : public testing::TestWithParam<std::tuple<WorkedExample, Language>> {};

TEST_P(WorkedExampleTrace, MatchesLineForLine) {
    const auto& [example, language] = GetParam();
    const std::vector<std::string> expected = hodgson_test::translate_trace(example.english_trace, language);
    // build_history sorts the vector it is given, so the shared example is copied first.
    std::vector<Job> jobs = example.jobs;
    const std::vector<std::string> history = hodgson::build_history(jobs, language);
    ASSERT_EQ(history.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // A line that fails to decode becomes a marker text while a failed expectation becomes an
        // empty one, so two malformed lines cannot pass as equal.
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
    // The sort must be stable: jobs with equal due dates stay in table order. Comparing whole jobs
    // also catches one that was lost, repeated or altered.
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
    // Equal processing times drop the earlier job: 1 and 2 drop 1, 2 and 3 drop 2, 3 and 4 drop 3.
    // Job 4 then ends at max, and a time equal to the due date counts as on time.
    EXPECT_EQ(history.back(), "Delayed Jobs: [1, 2, 3]");
    EXPECT_EQ(history[history.size() - 2], "Final Sequence: [4]");
}

}  // namespace

namespace {

struct Step {
    char kind;  // 'p' placed, 'd' dropped
    // A position from 0 in the due-date order, not a job number.
    std::size_t edd_index;
    std::uint64_t completion;
    friend bool operator==(const Step&, const Step&) = default;
};

std::ostream& operator<<(std::ostream& out, const Step& step) {
    return out << step.kind << '(' << step.edd_index << ", " << step.completion << ')';
}

class RecordingObserver final : public hodgson::PassObserver {
public:
    // Steps of all passes in call order; nothing clears them, so each run needs a new observer.
    std::vector<Step> steps;
    void placed(std::size_t edd_index, hodgson::CompletionTime completion) override {
        steps.push_back({'p', edd_index, completion.low()});
    }
    void dropped(std::size_t edd_index, hodgson::CompletionTime completion) override {
        // The time is the one at which the pass went late, not the dropped job's own finish: in
        // the example below job 1 ends at 4 but is dropped with 9.
        steps.push_back({'d', edd_index, completion.low()});
    }
};

TEST(RunPasses, StepsOfTheExampleWhereTheDroppedJobIsNotTheLateOne) {
    // Jobs (1, 4, 6), (2, 3, 7), (3, 2, 8), (4, 5, 9), (5, 1, 10), already in
    // due-date order: the first pass drops job 1 at time 9, the second job 4
    // at time 10, the third places jobs 2, 3 and 5 at 3, 5 and 6.
    const std::vector<Job> edd{{1, 4, 6}, {2, 3, 7}, {3, 2, 8}, {4, 5, 9}, {5, 1, 10}};
    RecordingObserver observer;
    const hodgson::PassesResult result = hodgson::run_passes(edd, observer);
    // After a drop the next pass starts again from time 0 without that job, so job 2 moves from 7
    // to 3 and job 3 from 9 to 5. The longest placed job goes: 4 out of 4, 3 and 2, then 5 out of
    // 3, 2 and 5.
    EXPECT_EQ(observer.steps, (std::vector<Step>{{'p', 0, 4}, {'p', 1, 7}, {'p', 2, 9}, {'d', 0, 9},
                                                 {'p', 1, 3}, {'p', 2, 5}, {'p', 3, 10}, {'d', 3, 10},
                                                 {'p', 1, 3}, {'p', 2, 5}, {'p', 4, 6}}));
    EXPECT_EQ(result.on_time, (std::vector<std::size_t>{1, 2, 4}));
    EXPECT_EQ(result.dropped, (std::vector<std::size_t>{0, 3}));
}

TEST(RunPasses, WithoutAnObserverTheSameJobsEndUpTheSameWay) {
    const std::vector<Job> edd{{1, 4, 6}, {2, 3, 7}, {3, 2, 8}, {4, 5, 9}, {5, 1, 10}};
    const hodgson::PassesResult result = hodgson::run_passes(edd);
    EXPECT_EQ(result.on_time, (std::vector<std::size_t>{1, 2, 4}));
    EXPECT_EQ(result.dropped, (std::vector<std::size_t>{0, 3}));
}

TEST(RunPasses, NoJobsMeansOneEmptyPass) {
    RecordingObserver observer;
    const hodgson::PassesResult result = hodgson::run_passes({}, observer);
    EXPECT_TRUE(observer.steps.empty());
    EXPECT_TRUE(result.on_time.empty());
    EXPECT_TRUE(result.dropped.empty());
}

TEST(DueDateOrder, TableRowsByDueDateTiesInTableOrder) {
    EXPECT_EQ(hodgson::due_date_order(std::vector<Job>{{5, 2, 9}, {6, 1, 3}}), (std::vector<std::size_t>{1, 0}));
    // Rows 0 and 2 tie at due date 5 and keep table order, although job number 9 is above 4.
    EXPECT_EQ(hodgson::due_date_order(std::vector<Job>{{9, 1, 5}, {2, 1, 4}, {4, 1, 5}}),
              (std::vector<std::size_t>{1, 0, 2}));
    EXPECT_TRUE(hodgson::due_date_order({}).empty());
}

}  // namespace
