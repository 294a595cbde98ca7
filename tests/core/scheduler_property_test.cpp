// SPDX-License-Identifier: GPL-3.0-or-later

// Hodgson's algorithm checked against brute force on many random small tables
// (fixed seed, so every run sees the same tables).

#include "hodgson/scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using hodgson::Job;
using hodgson::Language;

std::vector<std::int64_t> parse_sequence(const std::string& text) {
    // "[3, 1, 2]" -> {3, 1, 2}
    std::vector<std::int64_t> out;
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') {
        ADD_FAILURE() << "not a sequence: " << text;
        return out;
    }
    std::istringstream in(text.substr(1, text.size() - 2));
    std::string item;
    while (std::getline(in, item, ',')) out.push_back(std::stoll(item));
    return out;
}

// Jobs in stable due-date order, each finishing no later than its due date.
bool all_on_time_in_edd_order(std::vector<Job> jobs) {
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.dj < b.dj; });
    std::int64_t time = 0;
    for (const Job& job : jobs) {
        time += job.tj;
        if (time > job.dj) return false;
    }
    return true;
}

// The most jobs that can all be on time, by trying every subset.
std::size_t best_on_time_count(const std::vector<Job>& jobs) {
    std::size_t best = 0;
    for (std::uint32_t mask = 0; mask < (1u << jobs.size()); ++mask) {
        std::vector<Job> subset;
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            if (mask & (1u << i)) subset.push_back(jobs[i]);
        }
        if (subset.size() > best && all_on_time_in_edd_order(subset)) best = subset.size();
    }
    return best;
}

TEST(HodgsonProperties, RandomSmallTables) {
    std::mt19937_64 random(20240611);
    const std::regex processing(R"(Processing: Job (-?\d+) with tj=(\d+) and due date (\d+), cumulative time = (\d+))");
    const std::regex delay(R"(Delay: Job (-?\d+) with tj=(\d+) removed because Cj=(\d+) > dj=(\d+)\.)");
    constexpr int instances = 3000;
    int instances_with_removals = 0;
    for (int instance = 0; instance < instances; ++instance) {
        const auto n = static_cast<std::size_t>(std::uniform_int_distribution<int>(1, 9)(random));
        const int max_time = std::uniform_int_distribution<int>(1, 8)(random);
        std::vector<Job> table;
        std::int64_t total = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::int64_t tj = std::uniform_int_distribution<std::int64_t>(1, max_time)(random);
            total += tj;
            table.push_back({static_cast<std::int64_t>(i + 1), tj, 0});
        }
        for (Job& job : table) job.dj = std::uniform_int_distribution<std::int64_t>(1, total)(random);

        std::ostringstream description;
        for (const Job& job : table) description << "(" << job.j << ", " << job.tj << ", " << job.dj << ") ";
        SCOPED_TRACE("instance " + std::to_string(instance) + ": " + description.str());

        std::vector<Job> jobs = table;
        const std::vector<std::string> history = hodgson::build_history(jobs, Language::english);
        ASSERT_GE(history.size(), 3u);
        ASSERT_TRUE(history[history.size() - 2].starts_with("Final Sequence: "));
        ASSERT_TRUE(history.back().starts_with("Delayed Jobs: "));
        const auto final_numbers = parse_sequence(history[history.size() - 2].substr(16));
        const auto delayed_numbers = parse_sequence(history.back().substr(14));

        // Every job ends exactly once in one of the two lists (job numbers are 1..n here).
        std::vector<int> seen(n + 1, 0);
        for (const auto j : final_numbers) ++seen.at(static_cast<std::size_t>(j));
        for (const auto j : delayed_numbers) ++seen.at(static_cast<std::size_t>(j));
        for (std::size_t j = 1; j <= n; ++j) EXPECT_EQ(seen[j], 1) << "job " << j;

        // The final sequence is in due-date order (ties in table order) and on time.
        std::vector<Job> final_jobs;
        for (const auto j : final_numbers) final_jobs.push_back(table[static_cast<std::size_t>(j - 1)]);
        std::vector<Job> sorted = final_jobs;
        std::stable_sort(sorted.begin(), sorted.end(), [](const Job& a, const Job& b) {
            return a.dj < b.dj || (a.dj == b.dj && a.j < b.j);
        });
        EXPECT_EQ(final_jobs, sorted) << "final sequence is not in due-date order";
        std::int64_t time = 0;
        for (const Job& job : final_jobs) {
            time += job.tj;
            EXPECT_LE(time, job.dj) << "job " << job.j << " of the final sequence is late";
        }

        // No larger set of jobs could be on time.
        EXPECT_EQ(final_numbers.size(), best_on_time_count(table));

        // Line count identity, and each delay line follows the late job's processing line.
        std::size_t processing_lines = 0;
        std::size_t removals = 0;
        std::string previous_time;
        for (std::size_t i = 1; i + 2 < history.size(); ++i) {
            std::smatch m;
            if (std::regex_match(history[i], m, processing)) {
                ++processing_lines;
                previous_time = m[4];
            } else if (std::regex_match(history[i], m, delay)) {
                ++removals;
                EXPECT_TRUE(std::regex_match(history[i - 1], processing)) << "delay line without a late job";
                EXPECT_EQ(m[3].str(), previous_time) << "delay line states another time";
                EXPECT_GT(std::stoll(m[3]), std::stoll(m[4])) << history[i];
            } else {
                ADD_FAILURE() << "unexpected line " << i + 1 << ": " << history[i];
            }
        }
        EXPECT_EQ(removals, delayed_numbers.size());
        EXPECT_EQ(history.size(), 1 + processing_lines + removals + 2);
        EXPECT_LE(removals + 1, n + 1) << "more passes than jobs + 1";
        if (removals > 0) ++instances_with_removals;
        if (HasFailure()) break;  // one reported table is enough
    }
    // The generated tables must exercise removals, or the checks above say little.
    EXPECT_GT(instances_with_removals, instances / 4);
}

}  // namespace
