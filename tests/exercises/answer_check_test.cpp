// SPDX-License-Identifier: GPL-3.0-or-later

// Answer checks: reading the typed answer, each verdict on small tables
// worked out by hand, every answer to random tables of up to seven jobs
// against brute force over every order, and answers to larger tables against
// the dynamic program's count and the jobs that could join worked out one by
// one.

#include "hodgson/exercises/answer_check.h"
#include "hodgson/exercises/random.h"
#include "hodgson/scheduler.h"
#include "hodgson/steps/fewest_late.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using hodgson::Job;
using hodgson::exercises::AnswerCheck;
using hodgson::exercises::check_answer;
using hodgson::exercises::FirstLate;
using hodgson::exercises::InvalidReason;
using hodgson::exercises::read_answer;
using hodgson::exercises::TraceMatch;
using hodgson::exercises::Verdict;
using Numbers = std::vector<std::int64_t>;

TEST(ReadAnswer, SeparatorsAndScripts) {
    struct Case {
        std::string text;
        Numbers expected;
    };
    const Case cases[] = {
        {"1, 3 4", {1, 3, 4}},
        {"1,3,4", {1, 3, 4}},
        {"  1   3\t4\n", {1, 3, 4}},
        {",1,,3 ,4,", {1, 3, 4}},
        {"", {}},
        {" , ", {}},
        {"\xDB\xB1\xD8\x8C\xDB\xB3 \xDB\xB4", {1, 3, 4}},          // ۱،۳ ۴
        {"\xDB\xB1\xDB\xB2\xD8\x8C \xD9\xA3", {12, 3}},            // ۱۲، ٣ (Arabic-Indic three)
        {"1\xD8\x8C" "2", {1, 2}},                                 // 1،2
        {"-2, +5, 1_000", {-2, 5, 1000}},
        {"7\xC2\xA0" "8", {7, 8}},                                 // a no-break space
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = read_answer(c.text);
        EXPECT_FALSE(read.not_a_number.has_value()) << *read.not_a_number;
        EXPECT_EQ(read.jobs, c.expected);
    }
}

TEST(ReadAnswer, TheFirstPieceThatIsNoNumberStopsTheReading) {
    struct Case {
        std::string text;
        Numbers before;
        std::string piece;
    };
    const Case cases[] = {
        {"1, x, 2", {1}, "x"},
        {"1;2", {}, "1;2"},
        {"3 4a", {3}, "4a"},
        {"2.5", {}, "2.5"},
        {"1 - 2", {1}, "-"},
        {"99999999999999999999", {}, "99999999999999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = read_answer(c.text);
        EXPECT_EQ(read.jobs, c.before);
        EXPECT_EQ(read.not_a_number, c.piece);
    }
}

// The first worked example: Hodgson keeps 1, 3, 4 and drops 2.
const std::vector<Job> four_jobs{{1, 2, 3}, {2, 4, 5}, {3, 3, 7}, {4, 1, 8}};

TEST(CheckAnswer, TheTracesOwnAnswerIsOptimal) {
    const AnswerCheck check = check_answer(four_jobs, "1, 3, 4");
    EXPECT_EQ(check.verdict, Verdict::optimal);
    EXPECT_EQ(check.trace_match, TraceMatch::same);
    EXPECT_EQ(check.answer, (Numbers{1, 3, 4}));
    EXPECT_EQ(check.late_in_answer, 1u);
    EXPECT_EQ(check.fewest_late, 1u);
    EXPECT_EQ(check.trace_answer, (Numbers{1, 3, 4}));
    EXPECT_FALSE(check.first_late.has_value());
    EXPECT_TRUE(check.could_add.empty());
}

TEST(CheckAnswer, TheSameJobsInAnotherOrderAreOptimal) {
    // 1 ends at 2, 4 at 3, 3 at 6: all by their due dates.
    const AnswerCheck check = check_answer(four_jobs, "1 4 3");
    EXPECT_EQ(check.verdict, Verdict::optimal);
    EXPECT_EQ(check.trace_match, TraceMatch::same_jobs);
}

TEST(CheckAnswer, AnotherSetOfJobsCanBeOptimal) {
    // 2 ends at 4 (due 5), 3 at 7 (due 7), 4 at 8 (due 8): only 1 is late.
    const AnswerCheck check = check_answer(four_jobs, "2,3,4");
    EXPECT_EQ(check.verdict, Verdict::optimal);
    EXPECT_EQ(check.trace_match, TraceMatch::other_jobs);
    EXPECT_EQ(check.late_in_answer, 1u);
    EXPECT_EQ(check.trace_answer, (Numbers{1, 3, 4}));
}

TEST(CheckAnswer, ALateJobIsNamedWithItsCompletionAndDueDate) {
    // 3 ends at 3, then 1 at 5 after its due date 3; in due-date order
    // (1, 3, 4) the same jobs would all be on time.
    AnswerCheck check = check_answer(four_jobs, "3 1 4");
    EXPECT_EQ(check.verdict, Verdict::late);
    ASSERT_TRUE(check.first_late.has_value());
    EXPECT_EQ(*check.first_late, (FirstLate{1, hodgson::CompletionTime(5), 3}));
    EXPECT_TRUE(check.on_time_in_due_date_order);
    EXPECT_EQ(check.late_in_answer, 1u);

    // 1, 2, 3: 2 ends at 6 after 5, and no order of these three is on time.
    check = check_answer(four_jobs, "1 2 3");
    EXPECT_EQ(check.verdict, Verdict::late);
    EXPECT_EQ(*check.first_late, (FirstLate{2, hodgson::CompletionTime(6), 5}));
    EXPECT_FALSE(check.on_time_in_due_date_order);

    // Only the first late job is named, even when later ones are late too.
    check = check_answer(four_jobs, "2 1 3");
    EXPECT_EQ(*check.first_late, (FirstLate{1, hodgson::CompletionTime(6), 3}));
}

TEST(CheckAnswer, NotTheFewestNamesTheJobsThatCouldJoin) {
    // 1 and 3 are on time, 2 and 4 late; 4 can join (ends at 6, due 8), 2
    // cannot (1 then 2 ends at 6 after 5).
    AnswerCheck check = check_answer(four_jobs, "1 3");
    EXPECT_EQ(check.verdict, Verdict::not_fewest);
    EXPECT_EQ(check.late_in_answer, 2u);
    EXPECT_EQ(check.fewest_late, 1u);
    EXPECT_EQ(check.could_add, (Numbers{4}));

    // The empty answer: every job is on time when it runs alone.
    check = check_answer(four_jobs, "");
    EXPECT_EQ(check.verdict, Verdict::not_fewest);
    EXPECT_EQ(check.late_in_answer, 4u);
    EXPECT_EQ(check.could_add, (Numbers{1, 2, 3, 4}));

    // Job 3 alone: in due-date order 1 then 3 end at 2 and 5, 2 then 3 at 4
    // and 7, 3 then 4 at 3 and 4: each of 1, 2 and 4 can join.
    check = check_answer(four_jobs, "3");
    EXPECT_EQ(check.verdict, Verdict::not_fewest);
    EXPECT_EQ(check.could_add, (Numbers{1, 2, 4}));
}

TEST(CheckAnswer, NotTheFewestWhenNoSingleJobCanJoin) {
    // Job 1 alone fills the machine up to 5; 2 and 3 (3 each, due 6) can
    // both be on time without it, and neither can join it.
    const std::vector<Job> table{{1, 5, 5}, {2, 3, 6}, {3, 3, 6}};
    const AnswerCheck check = check_answer(table, "1");
    EXPECT_EQ(check.verdict, Verdict::not_fewest);
    EXPECT_EQ(check.late_in_answer, 2u);
    EXPECT_EQ(check.fewest_late, 1u);
    EXPECT_TRUE(check.could_add.empty());
}

TEST(CheckAnswer, NoJobOnTimeCanBeOptimal) {
    // Each job alone ends after its due date.
    const std::vector<Job> table{{1, 5, 3}, {2, 4, 2}};
    const AnswerCheck check = check_answer(table, "  ");
    EXPECT_EQ(check.verdict, Verdict::optimal);
    EXPECT_EQ(check.trace_match, TraceMatch::same);
    EXPECT_EQ(check.late_in_answer, 2u);
    EXPECT_EQ(check.fewest_late, 2u);
    EXPECT_TRUE(check.trace_answer.empty());
}

TEST(CheckAnswer, InvalidAnswers) {
    struct Case {
        std::string answer;
        InvalidReason reason;
        std::int64_t job;
        std::string piece;
    };
    const Case cases[] = {
        {"1, 5", InvalidReason::unknown_job, 5, ""},
        {"0", InvalidReason::unknown_job, 0, ""},
        {"1, 3, 1", InvalidReason::repeated_job, 1, ""},
        {"1 \xDB\xB1", InvalidReason::repeated_job, 1, ""},     // 1 and Persian ۱
        {"1, three", InvalidReason::not_a_number, 0, "three"},
        {"9, x", InvalidReason::unknown_job, 9, ""},            // the first problem as typed
        {"1 1 x", InvalidReason::repeated_job, 1, ""},
        {"1 x 1", InvalidReason::not_a_number, 0, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const AnswerCheck check = check_answer(four_jobs, c.answer);
        EXPECT_EQ(check.verdict, Verdict::invalid);
        EXPECT_EQ(check.invalid, c.reason);
        EXPECT_EQ(check.job, c.job);
        EXPECT_EQ(check.piece, c.piece);
        EXPECT_EQ(check.fewest_late, 1u);
    }
}

TEST(CheckAnswer, ATableWithRepeatedJobNumbersCannotBeChecked) {
    const std::vector<Job> table{{1, 2, 3}, {7, 4, 5}, {3, 3, 7}, {7, 1, 8}};
    const AnswerCheck check = check_answer(table, "1 3");
    EXPECT_EQ(check.verdict, Verdict::invalid);
    EXPECT_EQ(check.invalid, InvalidReason::table_repeats);
    EXPECT_EQ(check.job, 7);
}

TEST(CheckAnswer, AnEmptyTable) {
    EXPECT_EQ(check_answer({}, "").verdict, Verdict::optimal);
    const AnswerCheck check = check_answer({}, "1");
    EXPECT_EQ(check.invalid, InvalidReason::unknown_job);
}

TEST(CheckAnswer, CompletionTimesBeyondSixtyFourBits) {
    constexpr std::int64_t big = 0x7FFFFFFFFFFFFFFF;
    const std::vector<Job> table{{1, big, big}, {2, big, big}, {3, 2, big}};
    const AnswerCheck check = check_answer(table, "1 2");
    EXPECT_EQ(check.verdict, Verdict::late);
    // 2 * (2^63 - 1) = 2^64 - 2
    EXPECT_EQ(*check.first_late, (FirstLate{2, hodgson::CompletionTime(0, 0xFFFFFFFFFFFFFFFE), big}));
}

// Brute force: every order of every subset of a table's jobs.
struct Oracle {
    std::vector<Job> jobs;
    std::vector<bool> feasible;  // by subset mask: some order has every job on time
    std::size_t fewest_late = 0;

    explicit Oracle(std::vector<Job> table) : jobs(std::move(table)), feasible(1U << jobs.size(), false) {
        const std::size_t n = jobs.size();
        std::size_t most_on_time = 0;
        for (std::uint32_t mask = 0; mask < (1U << n); ++mask) {
            std::vector<std::size_t> order;
            for (std::size_t i = 0; i < n; ++i) {
                if (mask & (1U << i)) order.push_back(i);
            }
            do {
                if (all_on_time(order)) {
                    feasible[mask] = true;
                    break;
                }
            } while (std::next_permutation(order.begin(), order.end()));
            if (feasible[mask]) most_on_time = std::max(most_on_time, order.size());
        }
        fewest_late = n - most_on_time;
    }

    bool all_on_time(const std::vector<std::size_t>& order) const {
        std::int64_t time = 0;
        for (const std::size_t i : order) {
            time += jobs[i].tj;
            if (time > jobs[i].dj) return false;
        }
        return true;
    }

    std::optional<FirstLate> first_late(const std::vector<std::size_t>& order) const {
        std::int64_t time = 0;
        for (const std::size_t i : order) {
            time += jobs[i].tj;
            if (time > jobs[i].dj) {
                return FirstLate{jobs[i].j, hodgson::CompletionTime(static_cast<std::uint64_t>(time)), jobs[i].dj};
            }
        }
        return std::nullopt;
    }
};

std::string typed(const std::vector<Job>& jobs, const std::vector<std::size_t>& order, std::uint64_t style) {
    static const char* const separators[] = {", ", " ", ",", " \xD8\x8C "};
    std::string text;
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (k != 0) text += separators[(style + k) % 4];
        text += std::to_string(jobs[order[k]].j);
    }
    return text;
}

TEST(CheckAnswer, EveryAnswerAgreesWithBruteForce) {
    hodgson::exercises::SplitMix64 random(31337);
    using hodgson::exercises::draw_between;
    std::size_t answers = 0;
    std::size_t by_verdict[4] = {};
    for (std::size_t n = 1; n <= 7; ++n) {
        const int tables = n <= 5 ? 25 : (n == 6 ? 8 : 3);
        for (int t = 0; t < tables; ++t) {
            // Short times and close due dates, so that ties and several
            // optimal sets are common; job numbers are shuffled.
            std::vector<Job> jobs;
            for (std::size_t i = 0; i < n; ++i) {
                jobs.push_back(Job{static_cast<std::int64_t>(i) * 3 + 2, draw_between(random, 1, 5),
                                   draw_between(random, 1, static_cast<std::int64_t>(n) * 3)});
            }
            for (std::size_t i = n; i > 1; --i) {
                std::swap(jobs[i - 1].j, jobs[hodgson::exercises::draw_below(random, i)].j);
            }
            const Oracle oracle(jobs);
            SCOPED_TRACE(testing::Message() << "table " << n << "/" << t);
            for (std::uint32_t mask = 0; mask < (1U << n); ++mask) {
                std::vector<std::size_t> order;
                for (std::size_t i = 0; i < n; ++i) {
                    if (mask & (1U << i)) order.push_back(i);
                }
                do {
                    const std::string answer = typed(jobs, order, random.next());
                    SCOPED_TRACE(answer);
                    const AnswerCheck check = check_answer(jobs, answer);
                    ++answers;
                    ASSERT_EQ(check.fewest_late, oracle.fewest_late);
                    const auto late = oracle.first_late(order);
                    ASSERT_EQ(check.first_late, late);
                    if (late) {
                        ASSERT_EQ(check.verdict, Verdict::late);
                        ASSERT_EQ(check.on_time_in_due_date_order, oracle.feasible[mask]);
                        ++by_verdict[2];
                        continue;
                    }
                    ASSERT_EQ(check.late_in_answer, n - order.size());
                    if (n - order.size() > oracle.fewest_late) {
                        ASSERT_EQ(check.verdict, Verdict::not_fewest);
                        Numbers could_add;
                        for (std::size_t i = 0; i < n; ++i) {
                            const std::uint32_t with = mask | (1U << i);
                            if (with != mask && oracle.feasible[with]) could_add.push_back(jobs[i].j);
                        }
                        ASSERT_EQ(check.could_add, could_add);
                        ++by_verdict[1];
                    } else {
                        ASSERT_EQ(check.verdict, Verdict::optimal);
                        ++by_verdict[0];
                    }
                } while (std::next_permutation(order.begin(), order.end()));
            }
        }
    }
    // Every verdict came up many times.
    EXPECT_GT(by_verdict[0], 1000u);
    EXPECT_GT(by_verdict[1], 1000u);
    EXPECT_GT(by_verdict[2], 1000u);
    EXPECT_GT(answers, 50'000u);
}

// Whether the jobs are all on time in due-date order, summed plainly: the
// definition that the jobs which could join an answer are checked against.
bool on_time_in_due_date_order(std::vector<Job> jobs) {
    hodgson::sort_by_due_date(jobs);
    hodgson::CompletionTime completion;
    for (const Job& job : jobs) {
        completion += job.tj;
        if (completion.is_after(job.dj)) return false;
    }
    return true;
}

TEST(CheckAnswer, LargerTablesAgreeWithTheDynamicProgram) {
    // Tables beyond brute force, from ties everywhere to spread-out due
    // dates, some with processing times near 2^62 so that completions pass
    // 64 bits; each with answers that are all on time (jobs kept in
    // due-date order while they stay on time, some skipped at random) and
    // one that leaves a job late.
    struct Shape {
        std::size_t jobs;
        std::int64_t longest;
        std::int64_t latest_due;
    };
    constexpr std::int64_t huge = std::int64_t{1} << 62;
    const Shape shapes[] = {{20, 5, 10}, {60, 9, 200}, {150, 20, 1500}, {300, 3, 300},
                            {40, huge, std::numeric_limits<std::int64_t>::max()}};
    hodgson::exercises::SplitMix64 random(2718);
    using hodgson::exercises::draw_between;
    std::size_t not_fewest = 0;
    std::size_t optimal = 0;
    for (const Shape& shape : shapes) {
        for (int t = 0; t < 6; ++t) {
            std::vector<Job> table;
            for (std::size_t i = 0; i < shape.jobs; ++i) {
                table.push_back(Job{static_cast<std::int64_t>(shape.jobs - i), draw_between(random, 1, shape.longest),
                                    draw_between(random, 1, shape.latest_due)});
            }
            const std::size_t fewest = hodgson::steps::fewest_late_jobs(table);
            std::vector<Job> by_due_date = table;
            hodgson::sort_by_due_date(by_due_date);
            for (const std::uint64_t skip_in_ten : {std::uint64_t{0}, std::uint64_t{3}, std::uint64_t{7}}) {
                std::vector<Job> kept;
                std::string answer;
                hodgson::CompletionTime completion;
                for (const Job& job : by_due_date) {
                    if (random.next() % 10 < skip_in_ten || (completion + job.tj).is_after(job.dj)) continue;
                    completion += job.tj;
                    kept.push_back(job);
                    answer += std::to_string(job.j) + " ";
                }
                SCOPED_TRACE(testing::Message() << shape.jobs << " jobs, table " << t << ": " << answer);
                const AnswerCheck check = check_answer(table, answer);
                ASSERT_EQ(check.fewest_late, fewest);
                ASSERT_EQ(check.late_in_answer, table.size() - kept.size());
                if (check.late_in_answer == fewest) {
                    ASSERT_EQ(check.verdict, Verdict::optimal);
                    ++optimal;
                    continue;
                }
                ASSERT_EQ(check.verdict, Verdict::not_fewest);
                ++not_fewest;
                Numbers could_add;
                for (const Job& job : table) {
                    if (std::ranges::any_of(kept, [&job](const Job& k) { return k.j == job.j; })) continue;
                    std::vector<Job> with_job = kept;
                    with_job.push_back(job);
                    if (on_time_in_due_date_order(std::move(with_job))) could_add.push_back(job.j);
                }
                ASSERT_EQ(check.could_add, could_add);

                // The same jobs with the last one first: late unless it
                // fits there too.
                if (kept.size() >= 2) {
                    std::rotate(kept.begin(), kept.end() - 1, kept.end());
                    std::string reordered;
                    for (const Job& job : kept) reordered += std::to_string(job.j) + ",";
                    const AnswerCheck late = check_answer(table, reordered);
                    ASSERT_EQ(late.fewest_late, fewest);
                    if (late.verdict == Verdict::late) {
                        ASSERT_TRUE(late.on_time_in_due_date_order);
                    }
                }
            }
        }
    }
    // Both verdicts came up often enough to mean something.
    EXPECT_GT(optimal, 5u);
    EXPECT_GT(not_fewest, 20u);
}

TEST(CheckAnswer, TheTraceMatchOfOptimalAnswers) {
    // Every optimal answer of the four jobs, as worked out by hand: the
    // on-time sets of three are {1, 3, 4}, on time in three orders (1 3 4,
    // 1 4 3 and 4 1 3), and {2, 3, 4}, on time only in that order.
    struct Case {
        std::string answer;
        TraceMatch match;
    };
    const Case cases[] = {
        {"1 3 4", TraceMatch::same},    {"1 4 3", TraceMatch::same_jobs}, {"4 1 3", TraceMatch::same_jobs},
        {"2 3 4", TraceMatch::other_jobs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const AnswerCheck check = check_answer(four_jobs, c.answer);
        EXPECT_EQ(check.verdict, Verdict::optimal);
        EXPECT_EQ(check.trace_match, c.match);
    }
}

}  // namespace
