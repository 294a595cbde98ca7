// hodgson-trace --save-text and --save-pdf, run as a real process in a
// private working directory.

#include "export_test_support.h"
#include "test_support.h"
#include "worked_example.h"

#include "hodgson/visual_form.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#ifndef HODGSON_TRACE_EXECUTABLE
#error "HODGSON_TRACE_EXECUTABLE must name the hodgson-trace executable"
#endif

extern char** environ;

namespace {

using hodgson::Language;
using hodgson_test::collapse_spaces;
using hodgson_test::read_file;
using hodgson_test::read_pdf;
using hodgson_test::WorkingDirectory;
using hodgson_test::write_file;

struct ProcessRun {
    int status = -1;  // exit status, -1 when the process did not exit normally
    std::string out;
    std::string err;
};

// Runs the tool in the current working directory with standard input from
// the file "input" (made from `input`), output and errors captured.
ProcessRun run_trace(const std::vector<std::string>& arguments, const std::string& input) {
    write_file("input", input);
    std::vector<std::string> storage{HODGSON_TRACE_EXECUTABLE};
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : storage) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "input", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "stdout", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "stderr", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ProcessRun run;
    if (spawned != 0) {
        ADD_FAILURE() << "cannot run " << argv[0];
        return run;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    run.out = read_file("stdout");
    run.err = read_file("stderr");
    std::filesystem::remove("input");
    std::filesystem::remove("stdout");
    std::filesystem::remove("stderr");
    return run;
}

const std::string four_jobs = "1,2,3\n2,4,5\n3,3,7\n4,1,8\n";

TEST(TraceSave, EnglishTextFileHoldsTheResultsArea) {
    WorkingDirectory dir;
    const ProcessRun run = run_trace({"--save-text", "result.txt"}, four_jobs);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(read_file("result.txt"), hodgson_test::results_area(hodgson_test::english_trace));
}

TEST(TraceSave, PersianTextFileIsTheDisplayFormConvertedOnceMore) {
    WorkingDirectory dir;
    const ProcessRun run = run_trace({"--language", "Persian", "--save-text=result.txt"}, four_jobs);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(read_file("result.txt"), hodgson_test::golden_file("persian-first-example-saved.txt"));
}

TEST(TraceSave, NoDataLineIsSavedAsTheAreaHoldsIt) {
    WorkingDirectory dir;
    ProcessRun run = run_trace({"--save-text", "en.txt"}, "");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_file("en.txt"), "No data entered.\n");
    run = run_trace({"--language", "Persian", "--save-text", "fa.txt"}, "");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_file("fa.txt"), hodgson_test::to_utf8(hodgson_test::persian_no_data_shown) + "\n");
}

TEST(TraceSave, EnglishPdfUsesHelvetica) {
    WorkingDirectory dir;
    hodgson_test::install_persian_font();
    const ProcessRun run = run_trace({"--save-pdf", "result.pdf"}, four_jobs);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const auto pdf = read_pdf("result.pdf");
    ASSERT_EQ(pdf.pages.size(), 1u);
    ASSERT_EQ(pdf.fonts.size(), 1u);
    EXPECT_EQ(pdf.fonts[0].name, "Helvetica");
    EXPECT_EQ(pdf.texts(), hodgson_test::english_trace);
    ASSERT_FALSE(pdf.lines.empty());
    EXPECT_NEAR(pdf.lines[0].left, 40, 0.05);
    EXPECT_NEAR(pdf.lines[0].baseline, 750, 0.05);
}

TEST(TraceSave, PersianPdfUsesTheFontInTheWorkingDirectory) {
    WorkingDirectory dir;
    hodgson_test::install_persian_font();
    const ProcessRun run = run_trace({"--language", "Persian", "--save-pdf", "result.pdf"}, four_jobs);
    EXPECT_EQ(run.status, 0) << run.err;
    const auto pdf = read_pdf("result.pdf");
    ASSERT_EQ(pdf.fonts.size(), 1u);
    EXPECT_NE(pdf.fonts[0].name.find("Vazir"), std::string::npos);
    EXPECT_TRUE(pdf.fonts[0].embedded);
    std::vector<std::string> visual;
    for (const std::string& line : hodgson_test::lines_of(hodgson_test::golden_file("persian-first-example-area.txt"))) {
        if (!line.empty()) visual.push_back(line);
    }
    ASSERT_EQ(pdf.lines.size(), visual.size());
    for (std::size_t i = 0; i < visual.size(); ++i) {
        EXPECT_EQ(pdf.lines[i].text, collapse_spaces(visual[i]));
        EXPECT_NEAR(pdf.lines[i].right, 572, 0.05);
    }
}

TEST(TraceSave, BothFilesAtOnce) {
    WorkingDirectory dir;
    const ProcessRun run = run_trace({"--save-pdf", "result.pdf", "--save-text", "result.txt", "input"}, four_jobs);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(read_file("result.txt"), hodgson_test::results_area(hodgson_test::english_trace));
    EXPECT_EQ(read_pdf("result.pdf").texts(), hodgson_test::english_trace);
}

TEST(TraceSave, WarningStopsBeforeSaving) {
    WorkingDirectory dir;
    const ProcessRun run = run_trace({"--save-text", "result.txt", "--save-pdf", "result.pdf"}, "1,2,3\n2,x,5\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "hodgson-trace: line 2: Please enter valid numeric values.\n");
    EXPECT_FALSE(std::filesystem::exists("result.txt"));
    EXPECT_FALSE(std::filesystem::exists("result.pdf"));
}

TEST(TraceSave, FailedSaveNamesTheReasonAndExitsWithOne) {
    WorkingDirectory dir;
    ProcessRun run = run_trace({"--save-text", "missing/result.txt"}, four_jobs);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("missing/result.txt"), std::string::npos) << run.err;

    std::filesystem::create_directory("Vazir.ttf");
    write_file("result.pdf", "the earlier result");
    run = run_trace({"--language", "Persian", "--save-pdf", "result.pdf"}, four_jobs);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Vazir.ttf"), std::string::npos) << run.err;
    EXPECT_EQ(read_file("result.pdf"), "the earlier result");
}

TEST(TraceSave, UsageNamesTheSaveOptions) {
    WorkingDirectory dir;
    ProcessRun run = run_trace({"--help"}, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("--save-text"), std::string::npos);
    EXPECT_NE(run.out.find("--save-pdf"), std::string::npos);
    for (const char* option : {"--save-text", "--save-pdf", "--save-pdf="}) {
        run = run_trace({option}, four_jobs);
        EXPECT_EQ(run.status, 2) << option;
        EXPECT_NE(run.err.find("Usage: hodgson-trace"), std::string::npos) << option;
    }
}

TEST(TraceSave, WithoutSaveOptionsTheTraceIsPrinted) {
    WorkingDirectory dir;
    const ProcessRun run = run_trace({}, four_jobs);
    EXPECT_EQ(run.status, 0);
    std::string expected;
    for (const std::string& line : hodgson_test::english_trace) expected += line + "\n";
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{});
}

}  // namespace
