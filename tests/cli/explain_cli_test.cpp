// SPDX-License-Identifier: GPL-3.0-or-later

// hodgson-trace --explain: the argument that no order has fewer late jobs
// after the trace, in text (stored and display form), in JSON and in a saved
// result.

#include "display_oracle.h"
#include "expected_optimality.h"
#include "expected_texts.h"
#include "files.h"
#include "job_table_text.h"
#include "process.h"
#include "temporary_directory.h"
#include "worked_examples.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using hodgson::Language;
using hodgson_test::run_trace;
using hodgson_test::table_text;

// Runs hodgson-trace with --explain on small job tables and compares the exit status and the whole
// output with expected text. Most tests share this one worked example, copied by value so that it
// does not depend on the lifetime of the list it comes from. Expected output is the trace, an
// empty line and then the argument, put together by lines_text; the Persian argument comes from
// persian_argument. JSON and saved files are checked separately because they lay out the same
// lines differently.
const hodgson_test::WorkedExample first_example = hodgson_test::worked_examples().front();

// The ending follows every line, the last one included, so {"a", "b"} gives "a\nb\n" and an empty
// list gives an empty string. Callers can therefore join two blocks without a missing or doubled
// break.
std::string lines_text(const std::vector<std::string>& lines, const std::string& line_end = "\n") {
    std::string text;
    for (const auto& line : lines) text += line + line_end;
    return text;
}

std::vector<std::string> persian_argument() {
    std::vector<std::string> lines;
    for (const std::u32string& line : hodgson_test::first_example_argument_persian) {
        // The expected lines are held as UTF-32, while the program's output is compared as bytes,
        // so each is encoded first.
        lines.push_back(hodgson_test::encode_utf8(line));
    }
    return lines;
}

TEST(ExplainCli, EnglishFollowsTheTraceAfterAnEmptyLine) {
    const auto run = run_trace({"--explain"}, table_text(first_example.jobs));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, lines_text(first_example.english_trace) + "\n" +
                           lines_text(hodgson_test::first_example_argument_english));
}

TEST(ExplainCli, PersianInStoredForm) {
    const auto run = run_trace({"--language", "Persian", "--explain"}, table_text(first_example.jobs));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, lines_text(hodgson_test::translate_trace(first_example.english_trace, Language::persian)) +
                           "\n" + lines_text(persian_argument()));
}

TEST(ExplainCli, PersianInDisplayFormLineByLine) {
    const auto run = run_trace({"--language", "Persian", "--display-form", "--explain"}, table_text(first_example.jobs));
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> expected;
    for (const auto& line : hodgson_test::translate_trace(first_example.english_trace, Language::persian)) {
        // Each line is reordered on its own, since the display form must not move text across line
        // breaks.
        expected.push_back(hodgson_test::fribidi_visual_form(line));
    }
    // This empty element becomes the lone line break between trace and argument.
    expected.emplace_back();
    for (const auto& line : persian_argument()) expected.push_back(hodgson_test::fribidi_visual_form(line));
    EXPECT_EQ(run.out, lines_text(expected));
}

TEST(ExplainCli, TableWithoutLateJobs) {
    // Job 6 is due first; both are on time.
    const auto run = run_trace({"--explain"}, "5,2,9\n6,1,3\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // Rows read job, tj, due date. Job 6 ends at 0 + 1 = 1, within 3, and job 5 at 1 + 2 = 3,
    // within 9, so nothing is dropped.
    EXPECT_EQ(run.out, "Initial Sequence (EDD): [6, 5]\n"
                       "Processing: Job 6 with tj=1 and due date 3, cumulative time = 1\n"
                       "Processing: Job 5 with tj=2 and due date 9, cumulative time = 3\n"
                       "Final Sequence: [6, 5]\n"
                       "Delayed Jobs: []\n"
                       "\n"
                       "Why no order has fewer late jobs\n"
                       "No job is late in this schedule, so no order has fewer late jobs.\n"
                       "Check without Hodgson's algorithm: a dynamic program over the jobs in due-date order "
                       "gives 0 as the fewest late jobs possible, the same number.\n");
}

TEST(ExplainCli, TableWithoutRowsHasNoArgument) {
    const auto run = run_trace({"--explain"}, "");
    ASSERT_EQ(run.status, 0) << run.err;
    // The exact match also rules out a trailing empty line or a heading without an argument.
    EXPECT_EQ(run.out, "No data entered.\n");
}

TEST(ExplainCli, JsonGainsTheLinesInLogicalOrder) {
    for (const Language language : {Language::english, Language::persian}) {
        // --display-form is passed on purpose: the strings expected below are in stored order, so
        // the option must leave JSON text unchanged.
        std::vector<std::string> args{"--format", "json", "--explain", "--display-form"};
        if (language == Language::persian) args.insert(args.end(), {"--language", "Persian"});
        const auto run = run_trace(args, table_text(first_example.jobs));
        ASSERT_EQ(run.status, 0) << run.err;
        const nlohmann::json document = nlohmann::json::parse(run.out);
        EXPECT_EQ(document.at("explanation").get<std::vector<std::string>>(),
                  language == Language::english ? hodgson_test::first_example_argument_english : persian_argument());
        EXPECT_EQ(document.at("fewest_late"), 1);
    }
}

TEST(ExplainCli, SavedTextHoldsTheArgumentAfterTheTrace) {
    const hodgson_test::TemporaryDirectory dir;
    const std::string path = dir / "result.txt";
    const auto run = run_trace({"--explain", "--save-text", path}, table_text(first_example.jobs));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    // With "\n\n" after every line, the last trace line already brings the empty line before the
    // argument, so no extra "\n" is added here.
    EXPECT_EQ(hodgson_test::read_file(path), lines_text(first_example.english_trace, "\n\n") +
                                                 lines_text(hodgson_test::first_example_argument_english, "\n\n"));
}

TEST(ExplainCli, HelpNamesTheOption) {
    const auto run = run_trace({"--help"});
    ASSERT_EQ(run.status, 0);
    // Only the option's name is looked for, so the help text can be reworded freely.
    EXPECT_NE(run.out.find("--explain"), std::string::npos) << run.out;
}

}  // namespace
