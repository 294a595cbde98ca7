// SPDX-License-Identifier: GPL-3.0-or-later

// hodgson-trace --save-chart, run as a real process: the SVG it writes, read
// back; how the option combines with the others; failures; and that the
// companion does not load the widget toolkit.

#include "files.h"
#include "job_table_text.h"
#include "process.h"
#include "svg_document.h"
#include "temporary_directory.h"
#include "worked_examples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using ProcessRun = hodgson_test::ProcessResult;
using hodgson_test::read_file;
using hodgson_test::run_trace;
using hodgson_test::write_file;

// A fresh directory per test, removed afterwards.
class ChartCli : public testing::Test {
protected:
    fs::path path(const std::string& name) const { return dir_ / name; }

    // The tests compare this list whole, so a stray file left beside the expected output fails
    // them too.
    std::vector<std::string> files() const { return dir_.entries(); }

private:
    hodgson_test::TemporaryDirectory dir_;
};

// The first worked example: 1,2,3 / 2,4,5 / 3,3,7 / 4,1,8.
const std::string four_jobs = hodgson_test::table_text(hodgson_test::worked_examples().front().jobs);

// Collects the data-row of each bar in a lane, in the order the search returns them. A lane that
// is absent gives an empty list, so the caller's comparison fails instead of a null pointer being
// followed.
std::vector<std::string> rows_of(const hodgson_test::XmlElement& root, std::string_view lane) {
    std::vector<std::string> rows;
    const hodgson_test::XmlElement* group = root.find_id(lane);
    if (group == nullptr) return rows;
    for (const auto* bar : group->find_all("rect", "bar")) rows.push_back(bar->attribute("data-row"));
    return rows;
}

TEST_F(ChartCli, WritesTheChartOfTheTableAndPrintsNothing) {
    const ProcessRun r = run_trace({"--save-chart", path("chart.svg").string()}, four_jobs);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    const auto root = hodgson_test::parse_xml(read_file(path("chart.svg")));
    ASSERT_TRUE(root.has_value());
    EXPECT_EQ(root->attribute("xml:lang"), "en");
    // Due dates 3, 5, 7, 8 are already ascending, so the order is the table's. The jobs complete
    // at 2, 6, 9 and 10, which makes the last three late.
    EXPECT_EQ(rows_of(*root, "edd-order"), (std::vector<std::string>{"1", "2", "3", "4"}));
    // Job 2 would end at 6, past its due date 5, and is the longest so far, so it is dropped. Jobs
    // 1, 3 and 4 then end at 2, 5 and 6, all on time, and job 2 goes last, ending at 10.
    EXPECT_EQ(rows_of(*root, "hodgson-schedule"), (std::vector<std::string>{"1", "3", "4", "2"}));
    std::vector<std::string> summary;
    for (const auto* text : root->find_all("text", "summary")) summary.push_back(text->text);
    EXPECT_EQ(summary, (std::vector<std::string>{
                           "Jobs: 4 · Late in EDD order: 3 · Late in Hodgson's schedule: 1 (the fewest possible)"}));
    EXPECT_EQ(files(), (std::vector<std::string>{"chart.svg"}));
}

TEST_F(ChartCli, PersianChartFromAFileWithTheEqualsForm) {
    write_file(path("jobs.csv"), four_jobs);
    // The input argument is empty here, so the table can only come from the named file.
    const ProcessRun r = run_trace(
        {"--language", "Persian", "--save-chart=" + path("chart.svg").string(), path("jobs.csv").string()}, "");
    EXPECT_EQ(r.status, 0) << r.err;
    const auto root = hodgson_test::parse_xml(read_file(path("chart.svg")));
    ASSERT_TRUE(root.has_value());
    EXPECT_EQ(root->attribute("xml:lang"), "fa");
    const auto names = root->find_all("text", "lane-name");
    // Has to stop the test on failure, because names[1] is read below.
    ASSERT_EQ(names.size(), 2u);
    // "زمان‌بندی هاجسون", in logical order
    EXPECT_EQ(names[1]->text, "\u0632\u0645\u0627\u0646\u200C\u0628\u0646\u062F\u06CC \u0647\u0627\u062C\u0633\u0648\u0646");
    EXPECT_EQ(names[1]->attribute("direction"), "rtl");
}

TEST_F(ChartCli, ChartTextAndPdfAtOnce) {
    // One run is given all three outputs, so an option that cancelled or replaced another would
    // show up in the file list.
    const ProcessRun r = run_trace({"--save-text", path("trace.txt").string(), "--save-chart",
                                    path("chart.svg").string(), "--save-pdf", path("trace.pdf").string()},
                                   four_jobs);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(files(), (std::vector<std::string>{"chart.svg", "trace.pdf", "trace.txt"}));
    // The text is the results area's, as without the chart.
    EXPECT_EQ(read_file(path("trace.txt")).substr(0, 38), "Initial Sequence (EDD): [1, 2, 3, 4]\n\n");
    EXPECT_TRUE(hodgson_test::parse_xml(read_file(path("chart.svg"))).has_value());
}

TEST_F(ChartCli, EmptyTableGivesTheNote) {
    const ProcessRun r = run_trace({"--save-chart", path("chart.svg").string()}, "");
    // A table without jobs counts as success: the chart is still written, with a note in place of
    // bars.
    EXPECT_EQ(r.status, 0) << r.err;
    const auto root = hodgson_test::parse_xml(read_file(path("chart.svg")));
    ASSERT_TRUE(root.has_value());
    EXPECT_TRUE(root->find_all("rect", "bar").empty());
    ASSERT_EQ(root->find_all("text", "note").size(), 1u);
}

TEST_F(ChartCli, InvalidTableWritesNoChart) {
    // The second field, the processing time, is 0, which the program refuses although it is a
    // number.
    const ProcessRun r = run_trace({"--save-chart", path("chart.svg").string()}, "1,0,3\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "hodgson-trace: line 1: Please enter valid numeric values.\n");
    // A refused table must not leave even an empty chart behind.
    EXPECT_TRUE(files().empty());
}

TEST_F(ChartCli, UnwritablePathExitsWithOneAndKeepsNothing) {
    const std::string target = path("missing-folder/chart.svg").string();
    const ProcessRun r = run_trace({"--save-chart", target}, four_jobs);
    EXPECT_EQ(r.status, 1);
    // The message has to name the path that could not be written.
    EXPECT_NE(r.err.find(target), std::string::npos) << r.err;
    // Also shows that the missing folder was not created along the way.
    EXPECT_TRUE(files().empty());

    // An existing file is replaced whole.
    write_file(path("chart.svg"), "earlier");
    EXPECT_EQ(run_trace({"--save-chart", path("chart.svg").string()}, four_jobs).status, 0);
    // The old content is not XML, so a successful parse shows that it is gone.
    EXPECT_TRUE(hodgson_test::parse_xml(read_file(path("chart.svg"))).has_value());
    EXPECT_EQ(files(), (std::vector<std::string>{"chart.svg"}));
}

TEST_F(ChartCli, OptionWithoutAFileIsAUsageError) {
    // Covers both ways to leave out the name: no argument after the option, and nothing after the
    // equals sign.
    for (const auto& arguments : {std::vector<std::string>{"--save-chart"}, std::vector<std::string>{"--save-chart="}}) {
        const ProcessRun r = run_trace(arguments, four_jobs);
        // Usage errors exit with 2, apart from the 1 of a bad table or a failed write.
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("--save-chart needs"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("Usage: hodgson-trace"), std::string::npos);
    }
    // Help that was asked for goes to standard output with status 0, unlike the usage text after
    // an error.
    const ProcessRun help = run_trace({"--help"}, "");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--save-chart OUT"), std::string::npos) << help.out;
}

TEST_F(ChartCli, CompanionDoesNotLinkTheWidgetToolkit) {
    // ldd also lists libraries that are pulled in through other libraries, so an indirect
    // dependency is caught. Joining its standard error to the output puts its complaints into the
    // failure messages below.
    const std::string command = std::string("ldd '") + hodgson_test::trace_executable() + "' 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string libraries;
    char buffer[512];
    // fread does not end the buffer with a null, so exactly n bytes are appended; a count of 0
    // ends the loop.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) libraries.append(buffer, n);
    // pclose returns the command's exit status, so a failed ldd stops the test before its output
    // is judged.
    ASSERT_EQ(pclose(pipe), 0) << libraries;
    // Finding the C library proves that the listing is real; without this, empty output would pass
    // the libQt check.
    EXPECT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
    // The prefix matches every library whose name starts with libQt, not just the widgets one.
    EXPECT_EQ(libraries.find("libQt"), std::string::npos) << libraries;
}

}  // namespace
