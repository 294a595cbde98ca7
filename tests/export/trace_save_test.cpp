// SPDX-License-Identifier: GPL-3.0-or-later

// hodgson-trace --save-text and --save-pdf, run as a real process in a
// private working directory.

#include "export_test_support.h"
#include "expected_texts.h"
#include "files.h"
#include "job_table_text.h"
#include "process.h"
#include "worked_example.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

using hodgson::Language;
using hodgson_test::collapse_spaces;
using hodgson_test::read_file;
using hodgson_test::read_pdf;
using hodgson_test::WorkingDirectory;
using hodgson_test::write_file;

using hodgson_test::run_trace;

using ProcessRun = hodgson_test::ProcessResult;

// The first worked example: 1,2,3 / 2,4,5 / 3,3,7 / 4,1,8.
const std::string four_jobs = hodgson_test::table_text(hodgson_test::worked_example_jobs());

// The empty standard output is part of the check: with a save option the trace goes to the file
// alone, whereas the last test of this suite shows it printed when no such option is given.
TEST(TraceSave, EnglishTextFileHoldsTheResultsArea) {
    WorkingDirectory dir;
    const ProcessRun run = run_trace({"--save-text", "result.txt"}, four_jobs);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(read_file("result.txt"), hodgson_test::results_area(hodgson_test::english_trace));
}

// This run joins option and value with "=", while the other saves pass the value as a separate
// argument, so both spellings are covered. The golden file is the one the library's own text case
// expects.
TEST(TraceSave, PersianTextFileIsTheDisplayFormConvertedOnceMore) {
    WorkingDirectory dir;
    const ProcessRun run = run_trace({"--language", "Persian", "--save-text=result.txt"}, four_jobs);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(read_file("result.txt"), hodgson_test::golden_file("persian-first-example-saved.txt"));
}

// An empty job table is not an error: the program exits with 0 and saves the no-data line in the
// chosen language. The second run uses another file name, so it cannot pass on the first run's
// file.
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
    // The Persian font is installed although it must not be used, so that finding Helvetica shows
    // that the language decides, not a missing font file.
    hodgson_test::install_persian_font();
    const ProcessRun run = run_trace({"--save-pdf", "result.pdf"}, four_jobs);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const auto pdf = read_pdf("result.pdf");
    // The sizes are asserted, not just expected, because the lines below index the first font and
    // would read past the end of an empty list.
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
    // The area's text has empty lines between its lines, but the list read back from the PDF holds
    // only lines with text, so the empty ones are dropped here to let both lists be compared index
    // by index.
    for (const std::string& line : hodgson_test::lines_of(hodgson_test::golden_file("persian-first-example-area.txt"))) {
        if (!line.empty()) visual.push_back(line);
    }
    // The loop runs over the expected lines and indexes the PDF's with the same number, so unequal
    // counts have to stop the test here.
    ASSERT_EQ(pdf.lines.size(), visual.size());
    for (std::size_t i = 0; i < visual.size(); ++i) {
        EXPECT_EQ(pdf.lines[i].text, collapse_spaces(visual[i]));
        // Persian lines must all end at the same right edge, where the English test checks the
        // left edge instead.
        EXPECT_NEAR(pdf.lines[i].right, 572, 0.05);
    }
}

TEST(TraceSave, BothFilesAtOnce) {
    WorkingDirectory dir;
    write_file("jobs.csv", four_jobs);
    // The jobs come from the named file while standard input is empty. If the file argument were
    // ignored, the outputs would hold the no-data line instead of the trace.
    const ProcessRun run = run_trace({"--save-pdf", "result.pdf", "--save-text", "result.txt", "jobs.csv"}, "");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(read_file("result.txt"), hodgson_test::results_area(hodgson_test::english_trace));
    EXPECT_EQ(read_pdf("result.pdf").texts(), hodgson_test::english_trace);
}

TEST(TraceSave, WarningStopsBeforeSaving) {
    WorkingDirectory dir;
    // The first row is valid and the second has "x" for a number. One bad row is enough to stop
    // the run with status 1 before either file is made, and the message counts input lines from 1.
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

    // A folder in the font's place cannot be read as a font even by root, so this failure does not
    // depend on who runs the test. The message has to name the font, and the earlier PDF must
    // survive.
    std::filesystem::create_directory("Vazir.ttf");
    write_file("result.pdf", "the earlier result");
    run = run_trace({"--language", "Persian", "--save-pdf", "result.pdf"}, four_jobs);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Vazir.ttf"), std::string::npos) << run.err;
    EXPECT_EQ(read_file("result.pdf"), "the earlier result");
}

// Standard output and devices are written into, as "> /dev/stdout" would:
// the result comes out on the pipe the test reads, through /dev/stdout or a
// link of the user's own to the descriptor, and a full device fails with the
// system's reason.
TEST(TraceSave, DevicesAndStandardOutputAreWrittenInto) {
    WorkingDirectory dir;
    // /proc/self is resolved by the process that opens the path, so this link leads to the
    // standard output of the program under test, not to that of the test which made it.
    std::filesystem::create_symlink("/proc/self/fd/1", "to-stdout");
    for (const char* target : {"/dev/stdout", "to-stdout"}) {
        SCOPED_TRACE(target);
        const ProcessRun run = run_trace({"--save-text", target}, four_jobs);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, hodgson_test::first_example_english_area);
    }
    EXPECT_TRUE(std::filesystem::is_symlink("to-stdout"));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"to-stdout"});

    // Standard output sent to a file: the file the shell opened gets the
    // result, not a new file renamed over it, which the descriptor would
    // never see.
    write_file("out.txt", "");
    // A file renamed over out.txt would bring its own inode number, while writing into the open
    // file keeps the old one. Zero stands for a file that cannot be examined.
    const auto inode = [] {
        struct stat status {};
        return ::stat("out.txt", &status) == 0 ? status.st_ino : 0;
    };
    const ino_t before = inode();
    // The argument after the script becomes $0, so the program's path needs no quoting inside the
    // script. With exec the program takes the shell's place, and the status is its own.
    const ProcessRun redirected = hodgson_test::run_process(
        {"/bin/sh", "-c", "exec \"$0\" --save-text /dev/stdout > out.txt", hodgson_test::trace_executable()},
        four_jobs);
    EXPECT_EQ(redirected.status, 0) << redirected.err;
    EXPECT_EQ(read_file("out.txt"), hodgson_test::first_example_english_area);
    EXPECT_EQ(inode(), before);
    std::filesystem::remove("out.txt");

    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    for (const char* option : {"--save-text", "--save-pdf", "--save-chart"}) {
        SCOPED_TRACE(option);
        const ProcessRun run = run_trace({option, "/dev/full"}, four_jobs);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        // The part from "cannot write" on is the library's message; the program puts its own name
        // and "cannot save" in front, which is why the path appears twice.
        EXPECT_EQ(run.err, "hodgson-trace: cannot save '/dev/full': cannot write '/dev/full': No space left on device\n");
        EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    }
}

// Links are followed as "> path" follows them: the file a link points to is
// made when missing and the link stays; where a redirection fails, the save
// fails with the same reason and leaves everything as it was.
TEST(TraceSave, LinksAndFolderNamesAsARedirectionTakesThem) {
    WorkingDirectory dir;
    write_file("regx", "keep");
    std::filesystem::create_symlink("made.txt", "dangling");
    std::filesystem::create_symlink("loop-b", "loop-a");
    std::filesystem::create_symlink("loop-a", "loop-b");
    std::filesystem::create_symlink("missing/made.txt", "into-missing");
    for (const char* option : {"--save-text", "--save-pdf", "--save-chart"}) {
        SCOPED_TRACE(option);
        const ProcessRun run = run_trace({option, "dangling"}, four_jobs);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(std::filesystem::is_symlink("dangling"));
        EXPECT_TRUE(std::filesystem::is_regular_file("made.txt"));
        // Removed after each round so that the next option meets a dangling link again instead of
        // an existing file.
        std::filesystem::remove("made.txt");
    }
    EXPECT_EQ(run_trace({"--save-text", "dangling"}, four_jobs).status, 0);
    EXPECT_EQ(read_file("made.txt"), hodgson_test::first_example_english_area);

    struct Case {
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {"loop-a", "Too many levels of symbolic links"},
        {"into-missing", "No such file or directory"},
        {"regx/", "Not a directory"},
        {"regx/inside.txt", "Not a directory"},
        {"./", "Is a directory"},
    };
    // Taken after the last save above, so the list includes made.txt. Any file a refused save
    // leaves in the folder would make the later comparisons fail.
    const std::vector<std::string> before = dir.entries();
    for (const Case& c : cases) {
        for (const char* option : {"--save-text", "--save-pdf", "--save-chart"}) {
            SCOPED_TRACE(std::string(option) + " " + c.path);
            const ProcessRun run = run_trace({option, c.path}, four_jobs);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.out, "");
            // For "regx/" this gives: hodgson-trace: cannot save 'regx/': cannot write 'regx/':
            // Not a directory.
            EXPECT_EQ(run.err, std::string("hodgson-trace: cannot save '") + c.path + "': cannot write '" + c.path +
                                   "': " + c.reason + "\n");
            EXPECT_EQ(dir.entries(), before);
            EXPECT_EQ(read_file("regx"), "keep");
        }
    }
}

// A file of mode 0444 is refused to an ordinary user as "> file" refuses it.
// Root may write it in a shell, and so it may here; as root the test runs
// the program a second time as "nobody", so that the refusal is tested too.
TEST(TraceSave, AReadOnlyFileIsRefusedToAnOrdinaryUser) {
    WorkingDirectory dir;
    // In a folder open to everyone, a new file could be renamed over result.txt despite its mode
    // 0444. The refusal therefore has to come from the file's own permissions.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    write_file("result.txt", "keep");
    ASSERT_EQ(::chmod("result.txt", 0444), 0);
    const std::vector<std::string> arguments{hodgson_test::trace_executable(), "--save-text", "result.txt"};
    const passwd* nobody = ::getpwnam("nobody");
    // getpwnam gives null when the system has no user "nobody"; 65534 then serves as both user and
    // group id. Only the child process changes user, so the test can still write as root below.
    const ProcessRun run = ::geteuid() == 0
                               ? hodgson_test::run_process_as(nobody ? nobody->pw_uid : 65534,
                                                              nobody ? nobody->pw_gid : 65534, arguments, four_jobs)
                               : hodgson_test::run_process(arguments, four_jobs);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "hodgson-trace: cannot save 'result.txt': cannot write 'result.txt': Permission denied\n");
    EXPECT_EQ(read_file("result.txt"), "keep");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"result.txt"});

    // An ordinary user's run is complete here; what follows holds for root alone.
    if (::geteuid() != 0) return;
    const ProcessRun as_root = run_trace({"--save-text", "result.txt"}, four_jobs);
    EXPECT_EQ(as_root.status, 0) << as_root.err;
    EXPECT_EQ(read_file("result.txt"), hodgson_test::first_example_english_area);
}

// 720 jobs of processing time 1, all due at 360: the trace runs to 130,683
// lines, each followed by an empty line, which is more than the 5,000 pages
// of 50 rows a PDF may have.
TEST(TraceSave, PdfOfTooManyPagesIsRefused) {
    WorkingDirectory dir;
    std::string table;
    // Each row is job number, processing time and due date. The trace's 130,683 lines with their
    // empty lines make 261,366 rows, or 5,228 pages at 50 rows each, against a limit of 250,000
    // rows.
    for (int j = 1; j <= 720; ++j) table += std::to_string(j) + ",1,360\n";
    const ProcessRun run = run_trace({"--save-pdf", "result.pdf"}, table);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "hodgson-trace: cannot save 'result.pdf': the PDF would have more than 5000 pages\n");
    // The refusal must leave neither a partial PDF nor a temporary file.
    EXPECT_TRUE(dir.entries().empty());
}

TEST(TraceSave, UsageNamesTheSaveOptions) {
    WorkingDirectory dir;
    ProcessRun run = run_trace({"--help"}, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("--save-text"), std::string::npos);
    EXPECT_NE(run.out.find("--save-pdf"), std::string::npos);
    // A save option without a value is a usage error with status 2, distinct from the 1 of a
    // failed save. An empty value after "=" counts as missing too.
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
    // The printed trace ends each line with a single line feed and has no empty lines in between.
    for (const std::string& line : hodgson_test::english_trace) expected += line + "\n";
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{});
}

}  // namespace
