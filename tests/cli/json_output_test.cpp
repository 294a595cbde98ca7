// SPDX-License-Identifier: GPL-3.0-or-later

// hodgson-trace --format json, read back with a JSON parser of its own
// (nlohmann/json) and held against the text trace of the same table.

#include "expected_texts.h"
#include "job_table_text.h"
#include "process.h"
#include "worked_examples.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using hodgson::Language;
using hodgson_test::run_trace;
using hodgson_test::table_text;
using hodgson_test::WorkedExample;
using nlohmann::json;

std::string sequence_text(const json& numbers) {
    std::string text = "[";
    for (std::size_t i = 0; i < numbers.size(); ++i) text += (i ? ", " : "") + numbers[i].dump();
    return text + "]";
}

// The English trace line that a step stands for.
std::string line_of(const json& step) {
    const std::string j = step.at("job").dump(), tj = step.at("tj").dump(), dj = step.at("dj").dump(),
                      time = step.at("time").dump();
    if (step.at("kind") == "processing") {
        return "Processing: Job " + j + " with tj=" + tj + " and due date " + dj + ", cumulative time = " + time;
    }
    EXPECT_EQ(step.at("kind"), "delay");
    return "Delay: Job " + j + " with tj=" + tj + " removed because Cj=" + time + " > dj=" + dj + ".";
}

class JsonOutput : public testing::TestWithParam<std::tuple<WorkedExample, Language>> {};

TEST_P(JsonOutput, TellsTheSameStepsAsTheTrace) {
    const auto& [example, language] = GetParam();
    std::vector<std::string> args{"--format", "json"};
    if (language == Language::persian) args.insert(args.end(), {"--language", "Persian"});
    const auto run = run_trace(args, table_text(example.jobs));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const json document = json::parse(run.out);

    EXPECT_EQ(document.at("language"), language == Language::persian ? "Persian" : "English");
    // The English trace, rebuilt from the document line for line.
    std::vector<std::string> lines{"Initial Sequence (EDD): " + sequence_text(document.at("initial_sequence"))};
    for (const json& step : document.at("steps")) {
        lines.push_back(line_of(step));
        // The row names the table row with the step's job in it, counted from 1.
        const auto row = step.at("row").get<std::size_t>();
        ASSERT_GE(row, 1u);
        ASSERT_LE(row, example.jobs.size());
        const hodgson::Job& in_table = example.jobs[row - 1];
        EXPECT_EQ(step.at("job").dump(), std::to_string(in_table.j));
        EXPECT_EQ(step.at("tj").dump(), std::to_string(in_table.tj));
        EXPECT_EQ(step.at("dj").dump(), std::to_string(in_table.dj));
    }
    lines.push_back("Final Sequence: " + sequence_text(document.at("final_sequence")));
    lines.push_back("Delayed Jobs: " + sequence_text(document.at("delayed_jobs")));
    EXPECT_EQ(lines, example.english_trace);
}

TEST_P(JsonOutput, NamesTheLateJobOfEveryDrop) {
    const auto& [example, language] = GetParam();
    std::vector<std::string> args{"--format", "json"};
    if (language == Language::persian) args.insert(args.end(), {"--language", "Persian"});
    const auto run = run_trace(args, table_text(example.jobs));
    ASSERT_EQ(run.status, 0) << run.err;
    const json document = json::parse(run.out);

    // The rows of the table in due-date order, ties in table order.
    std::vector<std::size_t> by_due_date(example.jobs.size());
    for (std::size_t i = 0; i < by_due_date.size(); ++i) by_due_date[i] = i + 1;
    std::stable_sort(by_due_date.begin(), by_due_date.end(), [&](std::size_t a, std::size_t b) {
        return example.jobs[a - 1].dj < example.jobs[b - 1].dj;
    });

    // The late job is the one placed just before the drop; its position is
    // its row's place in due-date order.
    const json& steps = document.at("steps");
    std::vector<std::size_t> late_positions;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const json& step = steps[i];
        if (step.at("kind") != "delay") {
            EXPECT_FALSE(step.contains("late_job"));
            EXPECT_FALSE(step.contains("late_row"));
            continue;
        }
        ASSERT_GE(i, 1u);
        EXPECT_EQ(step.at("late_job"), steps[i - 1].at("job"));
        EXPECT_EQ(step.at("late_row"), steps[i - 1].at("row"));
        const auto row = step.at("late_row").get<std::size_t>();
        late_positions.push_back(
            static_cast<std::size_t>(std::find(by_due_date.begin(), by_due_date.end(), row) - by_due_date.begin()) + 1);
    }
    EXPECT_EQ(document.at("late_positions").get<std::vector<std::size_t>>(), late_positions);
    // Hodgson's schedule has the fewest late jobs (brute force agrees: see
    // the property tests), and so must the dynamic program.
    EXPECT_EQ(document.at("fewest_late").get<std::size_t>(), document.at("delayed_jobs").size());
    EXPECT_FALSE(document.contains("explanation"));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, JsonOutput,
    testing::Combine(testing::ValuesIn(hodgson_test::worked_examples()),
                     testing::Values(Language::english, Language::persian)),
    [](const auto& case_info) {
        return std::get<0>(case_info.param).name +
               (std::get<1>(case_info.param) == Language::persian ? "_Persian" : "_English");
    });

TEST(JsonOutputCases, IdenticalRowsAreToldApartByTheirRow) {
    // Two identical jobs: the first pass drops row 1, the second row 2.
    const auto run = run_trace({"--format=json"}, "1,5,3\n1,5,3\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const json steps = json::parse(run.out).at("steps");
    std::vector<std::pair<std::string, std::size_t>> seen;
    for (const json& step : steps) seen.emplace_back(step.at("kind"), step.at("row"));
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::size_t>>{
                        {"processing", 1}, {"delay", 1}, {"processing", 2}, {"delay", 2}}));
}

TEST(JsonOutputCases, LateJobDiffersFromTheDroppedJob) {
    // Jobs 1..5 (tj 4, 3, 2, 5, 1; dj 6, 7, 8, 9, 10): job 3 (row 3) finishes
    // late and job 1 goes; then job 4 (row 4) finishes late and goes itself.
    // At most three can be on time: two are late in every order.
    const auto run = run_trace({"--format", "json"}, "1,4,6\n2,3,7\n3,2,8\n4,5,9\n5,1,10\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const json document = json::parse(run.out);
    std::vector<json> delays;
    for (const json& step : document.at("steps")) {
        if (step.at("kind") == "delay") delays.push_back(step);
    }
    ASSERT_EQ(delays.size(), 2u);
    EXPECT_EQ(delays[0], json::parse(R"({"kind": "delay", "job": 1, "row": 1, "tj": 4, "dj": 6, "time": 9,
                                         "late_job": 3, "late_row": 3})"));
    EXPECT_EQ(delays[1], json::parse(R"({"kind": "delay", "job": 4, "row": 4, "tj": 5, "dj": 9, "time": 10,
                                         "late_job": 4, "late_row": 4})"));
    EXPECT_EQ(document.at("late_positions"), json::parse("[3, 4]"));
    EXPECT_EQ(document.at("fewest_late"), 2);
    // The new fields come after the ones the document had before.
    EXPECT_LT(run.out.find("\"delayed_jobs\""), run.out.find("\"late_positions\""));
    EXPECT_LT(run.out.find("\"late_positions\""), run.out.find("\"fewest_late\""));
}

TEST(JsonOutputCases, LatePositionsAreInTheInitialSequence) {
    // Due dates out of table order: row 2 (job 6) is due first, so the late
    // row 1 (job 5) stands second.
    const auto run = run_trace({"--format", "json"}, "5,3,2\n6,1,1\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const json document = json::parse(run.out);
    EXPECT_EQ(document.at("initial_sequence"), json::parse("[6, 5]"));
    EXPECT_EQ(document.at("late_positions"), json::parse("[2]"));
    EXPECT_EQ(document.at("fewest_late"), 1);
}

TEST(JsonOutputCases, EmptyTableGivesEmptyLists) {
    const auto run = run_trace({"--format", "json"}, "");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(json::parse(run.out), json::parse(R"({"language": "English", "initial_sequence": [], "steps": [],
                                                   "final_sequence": [], "delayed_jobs": [],
                                                   "late_positions": [], "fewest_late": 0})"));
}

TEST(JsonOutputCases, CompletionTimesBeyondSignedSixtyFourBitsAreExact) {
    // Two jobs of 2^63 - 1 finish at 2^64 - 2, beyond every signed 64-bit
    // integer; the number stands in the document digit for digit.
    const std::string max = "9223372036854775807";
    const auto run = run_trace({"--format", "json"}, "1," + max + "," + max + "\n2," + max + "," + max + "\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"time\": 18446744073709551614}"), std::string::npos) << run.out;
    const json steps = json::parse(run.out).at("steps");
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[2].at("time").get<std::uint64_t>(), 18446744073709551614ULL);
}

// --- --summary --format json ---------------------------------------------------

// The six-job table worked out by hand: job 2 ends late at 6 and is the longer
// of jobs 1 and 2; every other job then fits. In due-date order alone jobs 2
// to 6 are all late.
TEST(JsonSummary, HoldsTheOutcomeWorkedOutByHand) {
    const auto run = run_trace({"--summary", "--format", "json"}, "1,2,3\n2,4,5\n3,3,7\n4,1,8\n5,2,9\n6,3,12\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(json::parse(run.out), json::parse(R"({"language": "English", "final_sequence": [1, 3, 4, 5, 6],
                                                   "delayed_jobs": [2], "late_positions": [2], "job_count": 6,
                                                   "late_in_edd_order": 5, "late_count": 1})"));
    const auto persian = run_trace({"--summary", "--format", "json", "--language", "Persian"}, "1,3,3\n2,3,4\n3,3,5\n");
    ASSERT_EQ(persian.status, 0) << persian.err;
    EXPECT_EQ(json::parse(persian.out), json::parse(R"({"language": "Persian", "final_sequence": [3],
                                                       "delayed_jobs": [1, 2], "late_positions": [2, 3],
                                                       "job_count": 3, "late_in_edd_order": 2, "late_count": 2})"));
}

TEST(JsonSummary, EmptyTableGivesEmptyListsAndZeros) {
    const auto run = run_trace({"--summary", "--format", "json"}, "");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(json::parse(run.out), json::parse(R"({"language": "English", "final_sequence": [], "delayed_jobs": [],
                                                   "late_positions": [], "job_count": 0, "late_in_edd_order": 0,
                                                   "late_count": 0})"));
}

// Against the full document of random tables, which follows the passes step
// by step, and whose "fewest_late" comes from a dynamic program without
// Hodgson's algorithm; the late jobs in due-date order are counted here.
TEST(JsonSummary, AgreesWithTheFullDocument) {
    std::mt19937_64 random(7031);
    for (int round = 0; round < 40; ++round) {
        std::vector<hodgson::Job> jobs;
        for (std::int64_t j = 1; j <= 1 + round; ++j) {
            jobs.push_back({j, static_cast<std::int64_t>(1 + random() % 9),
                            static_cast<std::int64_t>(1 + random() % static_cast<std::uint64_t>(5 * (1 + round)))});
        }
        const std::string table = table_text(jobs);
        SCOPED_TRACE(table);
        const auto full = run_trace({"--format", "json"}, table);
        const auto summary = run_trace({"--format", "json", "--summary"}, table);
        ASSERT_EQ(full.status, 0) << full.err;
        ASSERT_EQ(summary.status, 0) << summary.err;
        const json expected = json::parse(full.out);
        const json document = json::parse(summary.out);
        EXPECT_EQ(document.at("final_sequence"), expected.at("final_sequence"));
        EXPECT_EQ(document.at("delayed_jobs"), expected.at("delayed_jobs"));
        EXPECT_EQ(document.at("late_positions"), expected.at("late_positions"));
        EXPECT_EQ(document.at("late_count"), expected.at("fewest_late"));
        EXPECT_EQ(document.at("job_count"), jobs.size());

        std::vector<hodgson::Job> by_due_date = jobs;
        std::stable_sort(by_due_date.begin(), by_due_date.end(),
                         [](const hodgson::Job& a, const hodgson::Job& b) { return a.dj < b.dj; });
        std::int64_t time = 0;
        std::size_t late = 0;
        for (const hodgson::Job& job : by_due_date) {
            time += job.tj;
            if (time > job.dj) ++late;
        }
        EXPECT_EQ(document.at("late_in_edd_order"), late);
    }
}

TEST(JsonOutputCases, UnknownFormatIsAUsageError) {
    const auto run = run_trace({"--format", "xml"}, "1,2,3\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("unknown format 'xml'"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

}  // namespace
