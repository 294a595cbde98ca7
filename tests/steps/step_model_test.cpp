// SPDX-License-Identifier: GPL-3.0-or-later

// The step model: one step per trace line, each step's sentence being that
// line byte for byte, and the state of every step of the worked examples as
// worked out by hand.

#include "expected_texts.h"
#include "random_tables.h"
#include "worked_examples.h"

#include "hodgson/scheduler.h"
#include "hodgson/steps/step_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using hodgson::CompletionTime;
using hodgson::Job;
using hodgson::Language;
using hodgson::steps::PlacedJob;
using hodgson::steps::StepKind;
using hodgson::steps::StepModel;
using hodgson::steps::StepState;

// Every step's sentence against the trace line of the same number.
void expect_sentences_are_the_trace(const std::vector<Job>& table, Language language) {
    const StepModel model(table);
    std::vector<Job> jobs = table;
    const std::vector<std::string> trace = hodgson::build_history(jobs, language);
    ASSERT_EQ(model.step_count(), trace.size());
    for (std::size_t step = 0; step < trace.size(); ++step) {
        ASSERT_EQ(model.sentence(step, language), trace[step]) << "step " << step;
    }
}

// --- sentences ----------------------------------------------------------

class WorkedExampleSteps
    : public testing::TestWithParam<std::tuple<hodgson_test::WorkedExample, Language>> {};

TEST_P(WorkedExampleSteps, SentencesAreTheTraceLines) {
    const auto& [example, language] = GetParam();
    expect_sentences_are_the_trace(example.jobs, language);
    // And the trace itself is the one written out for the example.
    const StepModel model(example.jobs);
    const std::vector<std::string> expected = hodgson_test::translate_trace(example.english_trace, language);
    ASSERT_EQ(model.step_count(), expected.size());
    for (std::size_t step = 0; step < expected.size(); ++step) EXPECT_EQ(model.sentence(step, language), expected[step]);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, WorkedExampleSteps,
    testing::Combine(testing::ValuesIn(hodgson_test::worked_examples()),
                     testing::Values(Language::english, Language::persian)),
    [](const auto& case_info) {
        return std::get<0>(case_info.param).name +
               (std::get<1>(case_info.param) == Language::persian ? "_Persian" : "_English");
    });

TEST(StepSentences, RandomTablesInBothLanguages) {
    hodgson_test::SplitMix64 random(0x5EED5);
    for (int table = 0; table < 300; ++table) {
        const auto n = static_cast<std::size_t>(random.between(1, 25));
        const std::vector<Job> jobs =
            table % 10 == 9 ? hodgson_test::random_huge_table(random, n)
                            : hodgson_test::random_table(random, n, random.between(1, 12), table % 3 == 0);
        SCOPED_TRACE("table " + std::to_string(table));
        expect_sentences_are_the_trace(jobs, Language::english);
        expect_sentences_are_the_trace(jobs, Language::persian);
        if (HasFailure()) return;
    }
}

TEST(StepSentences, NoJobsGiveTheThreeSequenceLines) {
    const StepModel model;
    EXPECT_EQ(model.step_count(), 3u);
    EXPECT_EQ(model.pass_count(), 1u);
    EXPECT_EQ(model.sentence(0, Language::english), "Initial Sequence (EDD): []");
    EXPECT_EQ(model.sentence(1, Language::english), "Final Sequence: []");
    EXPECT_EQ(model.sentence(2, Language::english), "Delayed Jobs: []");
    EXPECT_THROW((void)model.state(3), std::out_of_range);
}

// --- states written out by hand -------------------------------------------

constexpr int none = -1;

struct Placed {
    std::size_t job;
    std::uint64_t start;
    std::uint64_t completion;
};

// What a step should show. Jobs are EDD indices: in the tables below the
// table order is the due-date order, so EDD index i is row i.
struct ExpectedStep {
    StepKind kind;
    int pass;
    std::vector<std::size_t> row;
    std::vector<Placed> placed;
    int current;
    int late;
    int chosen;
    std::vector<std::size_t> dropped;
};

std::optional<std::size_t> maybe(int value) {
    return value == none ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(value));
}

void expect_states(const StepModel& model, std::size_t pass_count, const std::vector<ExpectedStep>& expected) {
    ASSERT_EQ(model.step_count(), expected.size());
    EXPECT_EQ(model.pass_count(), pass_count);
    for (std::size_t step = 0; step < expected.size(); ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const ExpectedStep& want = expected[step];
        const StepState got = model.state(step);
        EXPECT_EQ(got.step, step);
        EXPECT_EQ(got.kind, want.kind);
        EXPECT_EQ(model.kind(step), want.kind);
        EXPECT_EQ(got.pass, maybe(want.pass));
        EXPECT_EQ(model.pass_of(step), maybe(want.pass));
        EXPECT_EQ(got.pass_count, pass_count);
        EXPECT_EQ(got.row, want.row);
        std::vector<PlacedJob> placed;
        for (const Placed& p : want.placed) placed.push_back({p.job, CompletionTime(p.start), CompletionTime(p.completion)});
        EXPECT_EQ(got.placed, placed);
        EXPECT_EQ(got.placed_count(), want.placed.size());
        EXPECT_EQ(got.current, maybe(want.current));
        EXPECT_EQ(got.late, maybe(want.late));
        EXPECT_EQ(got.chosen, maybe(want.chosen));
        EXPECT_EQ(got.dropped, want.dropped);
        EXPECT_EQ(got.dropped_count(), want.dropped.size());
    }
}

TEST(StepStates, OneRemovalThenThreeOnTime) {
    // Jobs 1..4 (tj 2, 4, 3, 1; dj 3, 5, 7, 8). Job 2 finishes late at 6 > 5
    // and is itself the longest placed: it goes, and 1, 3, 4 are on time.
    const StepModel model(std::vector<Job>{{1, 2, 3}, {2, 4, 5}, {3, 3, 7}, {4, 1, 8}});
    using enum StepKind;
    expect_states(model, 2,
                  {
                      {initial_sequence, none, {0, 1, 2, 3}, {}, none, none, none, {}},
                      {processing, 0, {0, 1, 2, 3}, {{0, 0, 2}}, 0, none, none, {}},
                      {processing, 0, {0, 1, 2, 3}, {{0, 0, 2}, {1, 2, 6}}, 1, 1, 1, {}},
                      {delay, 0, {0, 2, 3}, {{0, 0, 2}, {1, 2, 6}}, none, 1, 1, {1}},
                      {processing, 1, {0, 2, 3}, {{0, 0, 2}}, 0, none, none, {1}},
                      {processing, 1, {0, 2, 3}, {{0, 0, 2}, {2, 2, 5}}, 2, none, none, {1}},
                      {processing, 1, {0, 2, 3}, {{0, 0, 2}, {2, 2, 5}, {3, 5, 6}}, 3, none, none, {1}},
                      {final_sequence, 1, {0, 2, 3}, {{0, 0, 2}, {2, 2, 5}, {3, 5, 6}}, none, none, none, {1}},
                      {delayed_jobs, 1, {0, 2, 3}, {{0, 0, 2}, {2, 2, 5}, {3, 5, 6}}, none, none, none, {1}},
                  });
    EXPECT_EQ(model.drop_steps(), (std::vector<std::size_t>{3}));
}

TEST(StepStates, RemovedJobIsNotTheLateOne) {
    // Jobs 1..5 (tj 4, 3, 2, 5, 1; dj 6, 7, 8, 9, 10). Pass 1: job 3 ends
    // at 9 > 8, job 1 (tj 4) is the longest and goes. Pass 2: job 4 ends at
    // 10 > 9 and is the longest itself. Pass 3: 2, 3, 5 on time.
    const StepModel model(std::vector<Job>{{1, 4, 6}, {2, 3, 7}, {3, 2, 8}, {4, 5, 9}, {5, 1, 10}});
    using enum StepKind;
    const std::vector<std::size_t> all{0, 1, 2, 3, 4};
    const std::vector<std::size_t> after_one{1, 2, 3, 4};
    const std::vector<std::size_t> after_two{1, 2, 4};
    expect_states(model, 3,
                  {
                      {initial_sequence, none, all, {}, none, none, none, {}},
                      {processing, 0, all, {{0, 0, 4}}, 0, none, none, {}},
                      {processing, 0, all, {{0, 0, 4}, {1, 4, 7}}, 1, none, none, {}},
                      {processing, 0, all, {{0, 0, 4}, {1, 4, 7}, {2, 7, 9}}, 2, 2, 0, {}},
                      {delay, 0, after_one, {{0, 0, 4}, {1, 4, 7}, {2, 7, 9}}, none, 2, 0, {0}},
                      {processing, 1, after_one, {{1, 0, 3}}, 1, none, none, {0}},
                      {processing, 1, after_one, {{1, 0, 3}, {2, 3, 5}}, 2, none, none, {0}},
                      {processing, 1, after_one, {{1, 0, 3}, {2, 3, 5}, {3, 5, 10}}, 3, 3, 3, {0}},
                      {delay, 1, after_two, {{1, 0, 3}, {2, 3, 5}, {3, 5, 10}}, none, 3, 3, {0, 3}},
                      {processing, 2, after_two, {{1, 0, 3}}, 1, none, none, {0, 3}},
                      {processing, 2, after_two, {{1, 0, 3}, {2, 3, 5}}, 2, none, none, {0, 3}},
                      {processing, 2, after_two, {{1, 0, 3}, {2, 3, 5}, {4, 5, 6}}, 4, none, none, {0, 3}},
                      {final_sequence, 2, after_two, {{1, 0, 3}, {2, 3, 5}, {4, 5, 6}}, none, none, none, {0, 3}},
                      {delayed_jobs, 2, after_two, {{1, 0, 3}, {2, 3, 5}, {4, 5, 6}}, none, none, none, {0, 3}},
                  });
    EXPECT_EQ(model.drop_steps(), (std::vector<std::size_t>{4, 8}));
}

TEST(StepStates, EqualProcessingTimesTheEarlierGoes) {
    // Jobs 1, 2, 1 (tj 5, 3, 5; all due at 10): the third ends at 13 > 10;
    // of the two jobs of 5 the first placed goes.
    const StepModel model(std::vector<Job>{{1, 5, 10}, {2, 3, 10}, {1, 5, 10}});
    using enum StepKind;
    expect_states(model, 2,
                  {
                      {initial_sequence, none, {0, 1, 2}, {}, none, none, none, {}},
                      {processing, 0, {0, 1, 2}, {{0, 0, 5}}, 0, none, none, {}},
                      {processing, 0, {0, 1, 2}, {{0, 0, 5}, {1, 5, 8}}, 1, none, none, {}},
                      {processing, 0, {0, 1, 2}, {{0, 0, 5}, {1, 5, 8}, {2, 8, 13}}, 2, 2, 0, {}},
                      {delay, 0, {1, 2}, {{0, 0, 5}, {1, 5, 8}, {2, 8, 13}}, none, 2, 0, {0}},
                      {processing, 1, {1, 2}, {{1, 0, 3}}, 1, none, none, {0}},
                      {processing, 1, {1, 2}, {{1, 0, 3}, {2, 3, 8}}, 2, none, none, {0}},
                      {final_sequence, 1, {1, 2}, {{1, 0, 3}, {2, 3, 8}}, none, none, none, {0}},
                      {delayed_jobs, 1, {1, 2}, {{1, 0, 3}, {2, 3, 8}}, none, none, none, {0}},
                  });
}

TEST(StepStates, EveryJobDroppedLeavesAnEmptyLastPass) {
    // Job 7 (tj 5, dj 4) cannot be on time. The second pass has nothing to
    // place and no step of its own; the final steps belong to it.
    const StepModel model(std::vector<Job>{{7, 5, 4}});
    using enum StepKind;
    expect_states(model, 2,
                  {
                      {initial_sequence, none, {0}, {}, none, none, none, {}},
                      {processing, 0, {0}, {{0, 0, 5}}, 0, 0, 0, {}},
                      {delay, 0, {}, {{0, 0, 5}}, none, 0, 0, {0}},
                      {final_sequence, 1, {}, {}, none, none, none, {0}},
                      {delayed_jobs, 1, {}, {}, none, none, none, {0}},
                  });
}

TEST(StepStates, JobsAreNamedInDueDateOrderWithTheirRows) {
    // Job 6 (row 2) is due first.
    const StepModel model(std::vector<Job>{{5, 2, 9}, {6, 1, 3}});
    EXPECT_EQ(model.edd_jobs(), (std::vector<Job>{{6, 1, 3}, {5, 2, 9}}));
    EXPECT_EQ(model.rows(), (std::vector<std::size_t>{1, 0}));
    const StepState second = model.state(2);
    EXPECT_EQ(second.current, 1u);
    EXPECT_EQ(second.placed, (std::vector<PlacedJob>{{0, CompletionTime(0), CompletionTime(1)},
                                                     {1, CompletionTime(1), CompletionTime(3)}}));
    EXPECT_EQ(model.on_time(), (std::vector<std::size_t>{0, 1}));
    EXPECT_TRUE(model.dropped().empty());
    EXPECT_TRUE(model.drop_steps().empty());
}

TEST(StepStates, CompletionTimesBeyondSixtyFourBits) {
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    const StepModel model(std::vector<Job>{{1, max, max}, {2, max, max}});
    const StepState late = model.state(2);
    ASSERT_EQ(late.placed.size(), 2u);
    // 2 * (2^63 - 1) = 2^64 - 2.
    EXPECT_EQ(late.placed[1].completion, CompletionTime(0, 18446744073709551614ULL));
    EXPECT_EQ(late.late, 1u);
    EXPECT_EQ(late.chosen, 0u);
}

// 100,000 jobs of one time unit due at 50,000: pass i places 50,001 jobs, the
// last one late, and drops the first left; 50,000 such passes, then a pass
// placing the 50,000 left. Steps: 1 + 50,000 x (50,001 + 1) + 50,000 + 2, more
// than a 32-bit count holds.
TEST(StepStates, BillionsOfStepsWithoutWalkingThem) {
    std::vector<Job> jobs;
    for (std::int64_t j = 1; j <= 100'000; ++j) jobs.push_back({j, 1, 50'000});
    const StepModel model(jobs);
    EXPECT_EQ(model.step_count(), 2'500'150'003u);
    EXPECT_EQ(model.pass_count(), 50'001u);
    ASSERT_EQ(model.drop_steps().size(), 50'000u);
    EXPECT_EQ(model.drop_steps().back(), 1 + 49'999u * 50'002 + 50'001);
    EXPECT_EQ(model.sentence(model.step_count() - 3, Language::english),
              "Processing: Job 100000 with tj=1 and due date 50000, cumulative time = 50000");
    const StepState last_drop = model.state(model.drop_steps().back());
    EXPECT_EQ(last_drop.late, 99'999u);
    EXPECT_EQ(last_drop.chosen, 49'999u);
    EXPECT_EQ(last_drop.placed.back().completion, CompletionTime(50'001));
    EXPECT_EQ(last_drop.dropped.size(), 50'000u);
}

// --- after a drop -----------------------------------------------------------

TEST(StepStates, AfterTheDropTheKeptJobsFinishEarlier) {
    // At a delay step `placed` keeps the times of the pass as it ran; the
    // jobs the drop keeps, re-timed from 0, are worked out by hand here.
    struct Case {
        const char* name;
        std::vector<Job> table;
        std::size_t step;
        std::vector<Placed> after_drop;
    };
    const std::vector<Case> cases{
        // 10 (tj 3, dj 6), 11 (2, 6), 15 (3, 7): 15 ends at 8 > 7, 10 goes
        // (the first of the two of tj 3); 11 then ends at 2 and 15 at 5.
        {"first of equals goes", {{10, 3, 6}, {11, 2, 6}, {15, 3, 7}}, 4, {{1, 0, 2}, {2, 2, 5}}},
        // The five-job example: job 1 goes at step 4, leaving 2 (0-3) and
        // 3 (3-5); job 4 goes itself at step 8, leaving 2 and 3 as they were.
        {"first drop of five", {{1, 4, 6}, {2, 3, 7}, {3, 2, 8}, {4, 5, 9}, {5, 1, 10}}, 4, {{1, 0, 3}, {2, 3, 5}}},
        {"second drop of five", {{1, 4, 6}, {2, 3, 7}, {3, 2, 8}, {4, 5, 9}, {5, 1, 10}}, 8, {{1, 0, 3}, {2, 3, 5}}},
        // The six-job table: job 2 ends at 6 > 5 and goes itself; job 1 stays at 0-2.
        {"six jobs", {{1, 2, 3}, {2, 4, 5}, {3, 3, 7}, {4, 1, 8}, {5, 2, 9}, {6, 3, 12}}, 3, {{0, 0, 2}}},
        // A lone job that cannot be on time leaves nothing.
        {"lone job", {{7, 5, 4}}, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StepModel model(c.table);
        const StepState state = model.state(c.step);
        ASSERT_EQ(state.kind, StepKind::delay);
        std::vector<PlacedJob> expected;
        for (const Placed& p : c.after_drop) expected.push_back({p.job, CompletionTime(p.start), CompletionTime(p.completion)});
        EXPECT_EQ(state.after_drop, expected);
        EXPECT_EQ(state.schedule(), expected);
        // The step before shows the pass as it ran.
        const StepState before = model.state(c.step - 1);
        EXPECT_TRUE(before.after_drop.empty());
        EXPECT_EQ(before.schedule(), before.placed);
    }
}

TEST(StepStates, RandomTablesNoKeptJobIsLateAfterADrop) {
    // Dropping the longest job of the pass puts the late job on time: it
    // finishes at least its own processing time earlier, so no later than
    // the job before it did, and that one was on time by an earlier due date.
    hodgson_test::SplitMix64 random(903);
    std::size_t drops = 0;
    for (int table = 0; table < 150; ++table) {
        const StepModel model(hodgson_test::random_table(random, static_cast<std::size_t>(random.between(1, 18)), 7));
        SCOPED_TRACE("table " + std::to_string(table));
        const auto& jobs = model.edd_jobs();
        for (const std::size_t step : model.drop_steps()) {
            ++drops;
            const StepState state = model.state(step);
            ASSERT_EQ(state.after_drop.size() + 1, state.placed.size());
            CompletionTime time;
            for (const PlacedJob& kept : state.after_drop) {
                ASSERT_NE(kept.job, *state.chosen);
                ASSERT_EQ(kept.start, time);
                time += jobs[kept.job].tj;
                ASSERT_EQ(kept.completion, time);
                ASSERT_FALSE(kept.completion.is_after(jobs[kept.job].dj)) << "step " << step;
            }
        }
    }
    EXPECT_GT(drops, 100U);  // the tables are tight enough to drop jobs
}

// --- drops ----------------------------------------------------------------

TEST(StepDrops, PreviousAndNextDropFromEveryStep) {
    // The drops of the five-job example are at steps 4 and 8 of 14.
    const StepModel model(std::vector<Job>{{1, 4, 6}, {2, 3, 7}, {3, 2, 8}, {4, 5, 9}, {5, 1, 10}});
    ASSERT_EQ(model.step_count(), 14u);
    for (std::size_t step = 0; step < model.step_count(); ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const std::optional<std::size_t> previous = step <= 4 ? std::nullopt : step <= 8 ? std::optional<std::size_t>(4) : 8;
        const std::optional<std::size_t> next = step < 4 ? std::optional<std::size_t>(4) : step < 8 ? std::optional<std::size_t>(8) : std::nullopt;
        EXPECT_EQ(model.previous_drop(step), previous);
        EXPECT_EQ(model.next_drop(step), next);
    }
}

TEST(StepDrops, EveryDropStepIsADelayLine) {
    hodgson_test::SplitMix64 random(77);
    for (int table = 0; table < 50; ++table) {
        const StepModel model(hodgson_test::random_table(random, static_cast<std::size_t>(random.between(1, 30)), 9));
        std::vector<Job> jobs(model.edd_jobs());
        const std::vector<std::string> trace = hodgson::build_history(jobs, Language::english);
        std::vector<std::size_t> delay_lines;
        for (std::size_t i = 0; i < trace.size(); ++i) {
            if (trace[i].starts_with("Delay: ")) delay_lines.push_back(i);
        }
        EXPECT_EQ(model.drop_steps(), delay_lines);
        EXPECT_EQ(model.pass_count(), delay_lines.size() + 1);
    }
}

// --- every step of random tables, against the rules of the passes ----------

TEST(StepStates, RandomTablesKeepThePassesRules) {
    hodgson_test::SplitMix64 random(4242);
    for (int table = 0; table < 150; ++table) {
        const StepModel model(hodgson_test::random_table(random, static_cast<std::size_t>(random.between(1, 18)), 7));
        SCOPED_TRACE("table " + std::to_string(table));
        const auto& jobs = model.edd_jobs();
        for (std::size_t step = 0; step < model.step_count(); ++step) {
            const StepState state = model.state(step);
            // Every job is in the row or dropped, once.
            std::vector<std::size_t> all = state.row;
            all.insert(all.end(), state.dropped.begin(), state.dropped.end());
            std::sort(all.begin(), all.end());
            std::vector<std::size_t> expected(jobs.size());
            for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = i;
            ASSERT_EQ(all, expected) << "step " << step;
            ASSERT_TRUE(std::is_sorted(state.row.begin(), state.row.end()));
            // The placed jobs run back to back from 0, all on time but the late one.
            CompletionTime time;
            for (const PlacedJob& placed : state.placed) {
                ASSERT_EQ(placed.start, time);
                time += jobs[placed.job].tj;
                ASSERT_EQ(placed.completion, time);
                ASSERT_EQ(placed.completion.is_after(jobs[placed.job].dj), state.late == placed.job);
            }
            if (state.chosen) {
                // The longest placed, the first of equals.
                const auto longest = std::max_element(state.placed.begin(), state.placed.end(),
                                                      [&](const PlacedJob& a, const PlacedJob& b) {
                                                          return jobs[a.job].tj < jobs[b.job].tj;
                                                      });
                ASSERT_EQ(*state.chosen, longest->job) << "step " << step;
            }
        }
    }
}

}  // namespace
