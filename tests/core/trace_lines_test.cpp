// SPDX-License-Identifier: GPL-3.0-or-later

// The trace read a line at a time against the trace written whole
// (build_history), line for line, for seeded tables of every shape the
// passes take: ties in due dates and processing times, every job on time,
// every job but one late, a single job, numbers past 64 bits in the sums;
// read as single lines, as windows that start and end anywhere, and as the
// whole.

#include "longest_trace.h"
#include "seeded_random.h"
#include "worked_examples.h"

#include "hodgson/scheduler.h"
#include "hodgson/trace_format.h"
#include "hodgson/trace_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <limits>
#include <string>
#include <vector>

namespace {

using hodgson::Job;
using hodgson::Language;
using hodgson::TraceLines;

using Random = hodgson::testing::SeededRandom;

enum class Shape { mixed, few_values, all_on_time, tight, wide_numbers };

// A table in table order, job numbers shuffled and now and then repeated.
std::vector<Job> seeded_table(std::uint64_t seed, Shape shape) {
    Random random(seed);
    const auto n = static_cast<std::size_t>(random.between(1, 40));
    std::vector<Job> jobs;
    std::int64_t total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Job job{random.between(-5, 60), random.between(1, 20), 1};
        if (shape == Shape::few_values) job.tj = random.between(1, 3);
        if (shape == Shape::wide_numbers) job.tj = std::numeric_limits<std::int64_t>::max() / 4 - random.between(0, 3);
        total += shape == Shape::wide_numbers ? 1 : job.tj;
        switch (shape) {
            case Shape::mixed: job.dj = random.between(1, total + total / 10 + 1); break;
            case Shape::few_values: job.dj = 3 * random.between(1, 4); break;
            case Shape::all_on_time: job.dj = std::numeric_limits<std::int64_t>::max(); break;
            case Shape::tight: job.dj = random.between(1, 4); break;
            case Shape::wide_numbers:
                job.dj = std::numeric_limits<std::int64_t>::max() - random.between(0, 2);
                break;
        }
        jobs.push_back(job);
    }
    return jobs;
}

// Every line one by one, then windows of every size from a few starts, and
// the whole as one window, all against the written trace.
void expect_lines_of_history(const std::vector<Job>& jobs, Language language, const std::string& what) {
    std::vector<Job> sorted = jobs;
    const std::vector<std::string> history = hodgson::build_history(sorted, language);
    const TraceLines trace(jobs, language);
    ASSERT_EQ(trace.line_count(), history.size()) << what;
    for (std::uint64_t k = 0; k < history.size(); ++k) {
        ASSERT_EQ(trace.line(k), history[k]) << what << ", line " << k;
    }
    EXPECT_EQ(trace.lines(0, history.size()), history) << what;
    const std::uint64_t count = history.size();
    for (const std::uint64_t first : {std::uint64_t{0}, std::uint64_t{1}, count / 3, count / 2, count - 3}) {
        for (const std::uint64_t size : {std::uint64_t{1}, std::uint64_t{2}, std::uint64_t{7}, count}) {
            const std::vector<std::string> window = trace.lines(first, size);
            const std::uint64_t expected_size = std::min(size, count - first);
            ASSERT_EQ(window.size(), expected_size) << what << ", from " << first;
            for (std::uint64_t i = 0; i < expected_size; ++i) {
                ASSERT_EQ(window[i], history[first + i]) << what << ", window from " << first << ", line " << i;
            }
        }
    }
    EXPECT_TRUE(trace.lines(count, 5).empty()) << what;
    EXPECT_THROW((void)trace.line(count), std::out_of_range) << what;
    // The outcome it hands out is what the trace's last two lines name.
    const hodgson::TraceFormat format(language);
    std::string final_line;
    std::string delayed_line;
    format.sequence(final_line, hodgson::MessageKey::final_sequence, trace.final_sequence());
    format.sequence(delayed_line, hodgson::MessageKey::delayed_jobs, trace.delayed_jobs());
    EXPECT_EQ(final_line, history[count - 2]) << what;
    EXPECT_EQ(delayed_line, history[count - 1]) << what;
}

TEST(TraceLines, SeededTablesLineForLine) {
    const struct {
        Shape shape;
        const char* name;
    } shapes[] = {{Shape::mixed, "mixed"},
                  {Shape::few_values, "ties in processing times and due dates"},
                  {Shape::all_on_time, "every job on time"},
                  {Shape::tight, "nearly every job late"},
                  {Shape::wide_numbers, "sums past 64 bits"}};
    for (const auto& shape : shapes) {
        for (std::uint64_t seed = 1; seed <= 60; ++seed) {
            const std::vector<Job> jobs = seeded_table(seed * 7919 + static_cast<std::uint64_t>(shape.shape), shape.shape);
            for (const Language language : {Language::english, Language::persian}) {
                expect_lines_of_history(jobs, language,
                                        std::string(shape.name) + ", seed " + std::to_string(seed) +
                                            (language == Language::persian ? ", Persian" : ", English"));
            }
        }
    }
}

TEST(TraceLines, WorkedExamplesSingleJobAndLongestTrace) {
    std::vector<std::pair<std::string, std::vector<Job>>> tables;
    for (const auto& example : hodgson_test::worked_examples()) tables.emplace_back("worked example", example.jobs);
    tables.emplace_back("one job on time", std::vector<Job>{{4, 3, 5}});
    tables.emplace_back("one job late", std::vector<Job>{{4, 3, 2}});
    tables.emplace_back("longest trace of 2 jobs", hodgson_test::longest_trace_jobs(2));
    tables.emplace_back("longest trace of 41 jobs", hodgson_test::longest_trace_jobs(41));
    for (const auto& [name, jobs] : tables) {
        for (const Language language : {Language::english, Language::persian}) {
            expect_lines_of_history(jobs, language, name);
        }
    }
}

TEST(TraceLines, LongestTraceAgainstItsClosedForm) {
    // The longest trace of 300 jobs is written out by a generator of its own;
    // windows in the middle of it need no trace made before them.
    const std::vector<Job> jobs = hodgson_test::longest_trace_jobs(300);
    for (const Language language : {Language::english, Language::persian}) {
        const std::vector<std::string> expected = hodgson_test::longest_trace(300, language);
        const TraceLines trace(jobs, language);
        ASSERT_EQ(trace.line_count(), expected.size());
        for (const std::uint64_t first : {std::uint64_t{0}, std::uint64_t{12345}, expected.size() - 100}) {
            const std::vector<std::string> window = trace.lines(first, 100);
            ASSERT_EQ(window.size(), 100U);
            for (std::size_t i = 0; i < window.size(); ++i) EXPECT_EQ(window[i], expected[first + i]);
        }
    }
}

}  // namespace
