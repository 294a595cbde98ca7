// SPDX-License-Identifier: GPL-3.0-or-later

// hodgson-trace's exercise options, run as a real process: generated tables
// as CSV and JSON, codes, whole sets of sheets, answer checks with their exit
// statuses, and the messages of bad parameters.

#include "display_oracle.h"
#include "export_test_support.h"
#include "files.h"
#include "job_table_text.h"
#include "process.h"
#include "temporary_directory.h"
#include "worked_examples.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using hodgson_test::read_file;
using hodgson_test::run_trace;
using hodgson_test::WorkingDirectory;
using nlohmann::json;
using RunResult = hodgson_test::ProcessResult;

// From tests/exercises/reference_generator.py 10 1 10 50 50 42 1.
const std::string seed_42_table =
    "j,tj,dj\n1,9,30\n2,8,23\n3,3,21\n4,7,40\n5,2,40\n6,4,33\n7,3,43\n8,7,38\n9,10,41\n10,7,36\n";
// From reference_generator.py 8 2 9 60 40 2024 3 3 distinct.
const std::string code_table = "j,tj,dj\n1,3,13\n2,5,14\n3,8,11\n4,7,21\n5,5,10\n6,4,9\n7,7,22\n8,4,26\n";

// The whole table is compared with one fixed in advance, so a change in how random numbers are
// drawn or used fails here even if the new tables are just as valid. Such a change would also give
// codes already handed out other tables.
TEST(GenerateCli, ASeedGivesItsTableAsCsv) {
    const RunResult r = run_trace({"--generate", "--seed", "42"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, seed_42_table);
    EXPECT_EQ(r.err, "");
    // The defaults written out give the same table.
    const RunResult same = run_trace({"--generate", "--jobs=10", "--times", "1-10", "--tightness", "0.5", "--range",
                                      ".50", "--seed", "42"});
    // The second run mixes `--name=value` with separate values and writes one fraction without its
    // leading zero. The equal output shows that these spellings are read alike and that the
    // defaults are 10 jobs, times 1 to 10, and 0.5 for both tightness and range.
    EXPECT_EQ(same.out, seed_42_table);
}

TEST(GenerateCli, ACodeGivesItsTable) {
    // The code stands for 8 jobs, times 2 to 9, tightness 0.60, range 0.40, 3 late jobs, distinct
    // due dates, seed 2024 and exercise 3. The table agrees: its due dates all differ, and
    // Hodgson's algorithm drops three jobs, for instance 3, 5 and 7.
    const RunResult r = run_trace({"--generate", "--code", "J8-P2.9-T60-R40-L3-D-S2024.3"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, code_table);
}

TEST(GenerateCli, JsonHoldsTheCodeAndTheJobs) {
    const RunResult r = run_trace({"--generate", "--format", "json", "--jobs", "8", "--times", "2-9", "--tightness",
                                   "0.6", "--range", "0.4", "--late", "3", "--distinct-due-dates", "--seed", "2024"});
    ASSERT_EQ(r.status, 0) << r.err;
    const json document = json::parse(r.out);
    // Options give the first exercise of a seed, and its number is left out of the code: S2024,
    // not S2024.1.
    EXPECT_EQ(document["code"], "J8-P2.9-T60-R40-L3-D-S2024");
    ASSERT_EQ(document["jobs"].size(), 8u);
    // The CSV is rebuilt from the JSON so that the two formats can be compared. dump() writes a
    // number bare but a string in quotes, so a value of the wrong type would make the texts
    // differ.
    std::string csv = "j,tj,dj\n";
    for (const json& job : document["jobs"]) {
        EXPECT_EQ(job.size(), 3u);
        csv += job["j"].dump() + "," + job["tj"].dump() + "," + job["dj"].dump() + "\n";
    }
    // The code makes the same table again.
    EXPECT_EQ(run_trace({"--generate", "--code", document["code"]}).out, csv);
    EXPECT_EQ(document["jobs"][0]["j"], 1);
    EXPECT_EQ(document["jobs"][7]["j"], 8);
}

// The code goes to standard error so that standard output stays a pure table that can be saved or
// piped.
TEST(GenerateCli, ASeedChosenAtRandomIsTold) {
    const RunResult r = run_trace({"--generate", "--jobs", "5"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The prefix stops at the S because the seed differs from run to run; the fields before it are
    // the given 5 jobs and the defaults.
    const std::string prefix = "hodgson-trace: exercise code J5-P1.10-T50-R50-S";
    // rfind from position 0 can match only at the start. The check must be fatal, since substr
    // below would throw on a message shorter than the fixed words.
    ASSERT_EQ(r.err.rfind(prefix, 0), 0u) << r.err;
    const std::size_t code_starts = std::string("hodgson-trace: exercise code ").size();
    // The extra 1 takes off the newline that ends the message.
    const std::string code = r.err.substr(code_starts, r.err.size() - code_starts - 1);
    // The same table from the told code proves that it names the seed really used.
    EXPECT_EQ(run_trace({"--generate", "--code", code}).out, r.out) << code;
}

TEST(GenerateCli, ALateCountNeverFoundEndsWithAMessage) {
    // Tightness and range 0 put every due date at the sum of the times: no job is late.
    const RunResult r =
        run_trace({"--generate", "--jobs", "3", "--tightness", "0", "--range", "0", "--late", "2", "--seed", "1"});
    // The parameters are well formed, so this is a failure of the run with status 1, not a usage
    // error with status 2. The message gives the full code, with which the attempt can be
    // repeated.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "hodgson-trace: J3-P1.10-T0-R0-L2-S1: No table with exactly 2 late jobs turned up in 10000 "
                     "tries. Try another tightness or range of the due dates, or another number of late jobs.\n");
}

// Usage errors share status 2, an empty standard output and a first line on standard error that
// names the option at fault.
TEST(GenerateCli, BadParametersAreNamed) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // The cases also fix how options combine. The limit of --late is the default 10 until --jobs
    // changes it to 5. The words -0.1 and -1 are taken as values of the option before them, not as
    // options, so they get the range message. An option used without the mode it belongs to is
    // refused rather than ignored.
    const Case cases[] = {
        {{"--generate", "--jobs", "0"}, "--jobs: N must be a whole number from 1 to 1000"},
        {{"--generate", "--jobs", "1001"}, "--jobs: N must be a whole number from 1 to 1000"},
        {{"--generate", "--jobs", "ten"}, "--jobs: N must be a whole number from 1 to 1000"},
        {{"--generate", "--times", "5-4"}, "--times: MIN is above MAX"},
        {{"--generate", "--times", "0-3"},
         "--times: MIN-MAX must be two whole numbers from 1 to 1000000, such as 1-10"},
        {{"--generate", "--times", "7"}, "--times: MIN-MAX must be two whole numbers from 1 to 1000000, such as 1-10"},
        {{"--generate", "--tightness", "1.5"},
         "--tightness: TF must be a number from 0 to 1 with at most two decimals"},
        {{"--generate", "--tightness", "0.125"},
         "--tightness: TF must be a number from 0 to 1 with at most two decimals"},
        {{"--generate", "--range", "-0.1"}, "--range: RDD must be a number from 0 to 1 with at most two decimals"},
        {{"--generate", "--late", "11"}, "--late: K must not be above the number of jobs (10)"},
        {{"--generate", "--jobs", "5", "--late", "6"}, "--late: K must not be above the number of jobs (5)"},
        {{"--generate", "--seed", "-1"}, "--seed: S must be a whole number from 0 to 18446744073709551615"},
        {{"--generate", "--code", "J10-P1.10"},
         "--code: 'J10-P1.10' is not an exercise code (such as J10-P1.10-T50-R50-S42)"},
        {{"--generate", "--code", "J10-P1.10-T50-R50-S1", "--jobs", "5"}, "--code cannot be combined with --jobs"},
        {{"--sheets", "out", "--count", "0"}, "--count: C must be a whole number from 1 to 100000"},
        {{"--count", "3"}, "--count needs --sheets"},
        {{"--jobs", "5"}, "--jobs needs --generate or --sheets"},
        {{"--check", "1", "--generate"}, "--check cannot be combined with --generate"},
        {{"--generate", "--save-pdf", "x.pdf"},
         "--save-text, --save-pdf and --save-chart cannot be combined with --generate"},
        {{"--generate", "jobs.csv"}, "a table file cannot be combined with --generate"},
        {{"--generate", "--jobs"}, "--jobs needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const RunResult r = run_trace(c.arguments);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // Only the first line is compared, so text after it may change freely. Without a newline,
        // find gives npos and substr keeps the whole message.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "hodgson-trace: " + c.message);
    }
}

// A well-formed code with a value out of range names the field as typed and
// its range, in the words of the options' own messages.
TEST(GenerateCli, CodeFieldsOutOfRangeAreNamed) {
    struct Case {
        std::string code;
        std::string message;
    };
    // The values lie just outside their limits: 0 and 1001 jobs, 9 late out of 8, 101 hundredths,
    // a longest time of 1000001, exercise 0 and seed 2^64. The small letters check that the field
    // is quoted as typed. In the last group the form is judged before the ranges: the code with J0
    // and an unknown field X1 is called no code at all, without a word about J0. A leading zero,
    // as in J010, is malformed too.
    const Case cases[] = {
        {"J0-P1.10-T50-R50-S42", "--code: J0: N, the number of jobs, must be a whole number from 1 to 1000"},
        {"J1001-P1.10-T50-R50-S42", "--code: J1001: N, the number of jobs, must be a whole number from 1 to 1000"},
        {"J8-P1.10-T50-R50-L9-S2024",
         "--code: L9: K, the number of late jobs, must be a whole number from 0 to the number of jobs (8)"},
        {"j8-p1.10-t50-r50-l9-s2024",
         "--code: l9: K, the number of late jobs, must be a whole number from 0 to the number of jobs (8)"},
        {"J10-P1.10-T101-R50-S42", "--code: T101: TF, the tightness in hundredths, must be a whole number from 0 to 100"},
        {"J10-P1.10-T50-R200-S42", "--code: R200: RDD, the range in hundredths, must be a whole number from 0 to 100"},
        {"J10-P10.1-T50-R50-S42",
         "--code: P10.1: MIN.MAX, the processing times, must be two whole numbers from 1 to 1000000, MIN not above "
         "MAX"},
        {"J10-P0.5-T50-R50-S42",
         "--code: P0.5: MIN.MAX, the processing times, must be two whole numbers from 1 to 1000000, MIN not above "
         "MAX"},
        {"J10-P1.1000001-T50-R50-S42",
         "--code: P1.1000001: MIN.MAX, the processing times, must be two whole numbers from 1 to 1000000, MIN not "
         "above MAX"},
        {"J10-P1.10-T50-R50-S2024.0",
         "--code: S2024.0: the exercise number after the dot must be a whole number from 1 to 18446744073709551615"},
        {"J10-P1.10-T50-R50-S18446744073709551616",
         "--code: S18446744073709551616: the seed must be a whole number from 0 to 18446744073709551615"},
        // Not well formed: no field to blame.
        {"J10-P1.10-T50-R50", "--code: 'J10-P1.10-T50-R50' is not an exercise code (such as J10-P1.10-T50-R50-S42)"},
        {"J010-P1.10-T50-R50-S1",
         "--code: 'J010-P1.10-T50-R50-S1' is not an exercise code (such as J10-P1.10-T50-R50-S42)"},
        {"J0-P1.10-T50-R50-X1-S1",
         "--code: 'J0-P1.10-T50-R50-X1-S1' is not an exercise code (such as J10-P1.10-T50-R50-S42)"},
        {"J10\xFF", "--code: 'J10\xEF\xBF\xBD' is not an exercise code (such as J10-P1.10-T50-R50-S42)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Both modes that accept a code must give the same message, and the two ways of attaching
        // the value are covered on the way. The check gets no table on standard input, since the
        // code is refused first.
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"--generate", "--code", c.code},
              std::vector<std::string>{"--check", "1", "--code=" + c.code}}) {
            const RunResult r = run_trace(arguments);
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "hodgson-trace: " + c.message);
        }
    }
}

// GoogleTest makes a new fixture object for each test, so each has its own directory.
class SheetsCli : public testing::Test {
protected:
    // No test uses this member by name; it is here for its lifetime. The relative paths below are
    // opened both by the program and by the test itself, so both must have the same working
    // directory.
    WorkingDirectory dir_;
};

// --count stands before the --sheets it depends on, so the options must be read completely before
// their combination is judged.
TEST_F(SheetsCli, ASetOfSheetsWithItsIndex) {
    const RunResult r = run_trace({"--count", "3", "--sheets", "class", "--seed", "7"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    // A directory is listed in no particular order, hence the sort. Comparing the full listing
    // also shows that nothing else, such as a temporary file, is left behind.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator("class")) files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"01-key.pdf", "01-worksheet.pdf", "01.csv", "02-key.pdf",
                                               "02-worksheet.pdf", "02.csv", "03-key.pdf", "03-worksheet.pdf",
                                               "03.csv", "index.csv"}));
    // File names pad the number to two digits, but the index does not. The first code is S7
    // without a number, and the later ones add .2 and .3.
    EXPECT_EQ(read_file("class/index.csv"),
              "number,code\n1,J10-P1.10-T50-R50-S7\n2,J10-P1.10-T50-R50-S7.2\n3,J10-P1.10-T50-R50-S7.3\n");
    const std::string codes[] = {"J10-P1.10-T50-R50-S7", "J10-P1.10-T50-R50-S7.2", "J10-P1.10-T50-R50-S7.3"};
    // The literal "0" in the name is enough because k + 1 stays below 10.
    for (int k = 0; k < 3; ++k) {
        const std::string name = "class/0" + std::to_string(k + 1);
        SCOPED_TRACE(name);
        const std::string table = read_file(name + ".csv");
        // Each saved table must equal what its own code generates, so that a sheet can be made
        // again from the code printed on it.
        EXPECT_EQ(run_trace({"--generate", "--code", codes[k]}).out, table);
        const auto worksheet = hodgson_test::read_pdf(name + "-worksheet.pdf");
        const auto key = hodgson_test::read_pdf(name + "-key.pdf");
        // The code is on the second line, so two lines are required before index 1 is read. The
        // worksheet and its key must show the same code, or the two could not be matched on paper.
        ASSERT_GE(worksheet.lines.size(), 2u);
        EXPECT_EQ(worksheet.lines[1].text, "Exercise code: " + codes[k]);
        ASSERT_GE(key.lines.size(), 2u);
        EXPECT_EQ(key.lines[1].text, "Exercise code: " + codes[k]);
    }
    // Exercises differ.
    EXPECT_NE(read_file("class/01.csv"), read_file("class/02.csv"));
}

// With a code, numbering starts at the code's exercise number instead of 1: .5 and a count of 2
// give exercises 5 and 6, and the file names follow those numbers.
TEST_F(SheetsCli, ACodeStartsTheSeriesAtItsNumber) {
    const RunResult r = run_trace({"--sheets", "again", "--count", "2", "--code", "J6-P2.5-T40-R30-S11.5"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file("again/index.csv"), "number,code\n5,J6-P2.5-T40-R30-S11.5\n6,J6-P2.5-T40-R30-S11.6\n");
    EXPECT_EQ(read_file("again/05.csv"), run_trace({"--generate", "--code", "J6-P2.5-T40-R30-S11.5"}).out);
    EXPECT_TRUE(std::filesystem::exists("again/06-key.pdf"));
}

// The last exercise number is 2^64 - 1: a series that would pass it is
// refused before anything is written; one that ends on it is written whole.
TEST_F(SheetsCli, ASeriesThatWouldPassTheLastNumberIsRefusedBeforeWriting) {
    // Five exercises from 2^64 - 2 would end at 2^64 + 2, which 64 bits cannot hold. The sum must
    // therefore be checked without being allowed to wrap round to a small number.
    const RunResult r =
        run_trace({"--code", "J8-P1.10-T50-R50-S7.18446744073709551614", "--count", "5", "--sheets", "past"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
              "hodgson-trace: --count: 5 exercises from exercise 18446744073709551614 would pass the last exercise "
              "number, 18446744073709551615");
    // The folder itself must be absent: the refusal comes before it is made, not only before the
    // first sheet.
    EXPECT_FALSE(std::filesystem::exists("past"));

    // Two exercises from 2^64 - 2 end exactly on 2^64 - 1. Adding 1 to that wraps to 0, so a loop
    // that counts on until it is past the last number would not stop here.
    const RunResult last =
        run_trace({"--code", "J3-P1.10-T50-R50-S7.18446744073709551614", "--count", "2", "--sheets", "last"});
    ASSERT_EQ(last.status, 0) << last.err;
    EXPECT_EQ(read_file("last/index.csv"), "number,code\n18446744073709551614,J3-P1.10-T50-R50-S7.18446744073709551614\n"
                                           "18446744073709551615,J3-P1.10-T50-R50-S7.18446744073709551615\n");
}

TEST_F(SheetsCli, PersianSheetsInVazir) {
    // The font must be in place before the program starts, since the sheets are set in it.
    hodgson_test::install_persian_font();
    const RunResult r = run_trace({"--sheets", "fa", "--seed", "3", "--language", "Persian"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Without --count a single exercise is made.
    EXPECT_EQ(read_file("fa/index.csv"), "number,code\n1,J10-P1.10-T50-R50-S3\n");
    for (const std::string file : {"fa/01-worksheet.pdf", "fa/01-key.pdf"}) {
        SCOPED_TRACE(file);
        const auto pdf = hodgson_test::read_pdf(file);
        // One font in the whole file means that the Latin letters and digits of the code come from
        // the Persian font too.
        ASSERT_EQ(pdf.fonts.size(), 1u);
        EXPECT_NE(pdf.fonts[0].name.find("Vazir"), std::string::npos);
        // The PDF's lines are compared in visual order, as drawn, so the expected text is
        // reordered by FriBidi first. Its spaces are collapsed because the gaps found in a page
        // need not match the spaces typed.
        ASSERT_GE(pdf.lines.size(), 2u);
        // کد تمرین: J10-P1.10-T50-R50-S3
        EXPECT_EQ(pdf.lines[1].text,
                  hodgson_test::collapse_spaces(hodgson_test::fribidi_visual_form(
                      "\xDA\xA9\xD8\xAF \xD8\xAA\xD9\x85\xD8\xB1\xDB\x8C\xD9\x86: J10-P1.10-T50-R50-S3")));
    }
}

TEST_F(SheetsCli, AFolderThatCannotBeMadeFails) {
    // An ordinary file with the folder's name makes creating the folder fail whatever rights the
    // user running the tests has.
    hodgson_test::write_file("taken", "a file");
    const RunResult r = run_trace({"--sheets", "taken", "--seed", "1"});
    // The arguments are fine and the file system is what fails, so the status is 1 and not 2.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot make the folder 'taken'"), std::string::npos) << r.err;
}

TEST_F(SheetsCli, SheetsAreMadeWithoutTheWidgetToolkit) {
    // The dynamic linker's own account of every library it loads, on
    // standard error: the sheets need none of Qt's.
    const RunResult r = hodgson_test::run_process(
        {"/usr/bin/env", "LD_DEBUG=libs", hodgson_test::trace_executable(), "--sheets", "d", "--seed", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    // This check gives the next one its meaning. If the linker printed nothing, the absence of Qt
    // would prove nothing; seeing the PDF library shows that loading was really reported.
    EXPECT_NE(r.err.find("libhpdf"), std::string::npos) << "the linker told nothing";
    EXPECT_EQ(r.err.find("libQt"), std::string::npos) << r.err;
}

// The first worked example: Hodgson keeps 1, 3, 4 and drops 2.
const std::string four_jobs = hodgson_test::table_text(hodgson_test::worked_examples().front().jobs);

// The statuses let a script tell the verdicts apart without reading the text: 0 right, 3 on time
// but not the fewest late, 4 late in the order given, 5 not a valid answer.
TEST(CheckCli, VerdictsAndExitStatuses) {
    struct Case {
        std::string answer;
        int status;
        std::string first_words;
    };
    // "2 3 4" is right although Hodgson's algorithm drops job 2: any answer that leaves as few
    // jobs late is accepted, not just the algorithm's own. An empty answer is valid and names no
    // job on time, so it gets 3, not 5. Job 9 is a number but not in the table, and so invalid.
    const Case cases[] = {
        {"1, 3, 4", 0, "Right:"}, {"2 3 4", 0, "Right:"}, {"1 3", 3, "Not the fewest:"},
        {"", 3, "Not the fewest:"}, {"3 1 4", 4, "Not right:"}, {"1 9", 5, "Invalid answer:"},
        {"one", 5, "Invalid answer:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const RunResult r = run_trace({"--check", c.answer}, four_jobs);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.out.rfind(c.first_words, 0), 0u) << r.out;
        // The first newline is also the last character, so the verdict is exactly one line.
        EXPECT_EQ(r.out.find('\n'), r.out.size() - 1);
        EXPECT_EQ(r.err, "");
    }
    // The jobs are the right ones in the wrong order: 3 before 1 makes job 1 end at 5. The message
    // must say that sorting them by due date would be enough.
    const RunResult late = run_trace({"--check", "3 1 4"}, four_jobs);
    EXPECT_EQ(late.out, "Not right: in your order job 1 finishes at 5, after its due date 3. "
                        "The same jobs in due-date order would all be on time.\n");
}

// One case for each of the four verdicts. Fields that do not apply are null or an empty list but
// never left out, so a reader can rely on the keys.
TEST(CheckCli, JsonVerdicts) {
    const RunResult not_fewest = run_trace({"--check", "1 3", "--format", "json"}, four_jobs);
    EXPECT_EQ(not_fewest.status, 3);
    const json a = json::parse(not_fewest.out);
    EXPECT_EQ(a["verdict"], "not_fewest");
    // Jobs 2 and 4 are left out of the answer, which makes 2 late. Only job 4 is offered in
    // could_add, because job 2 would not fit in with 1 and 3.
    EXPECT_EQ(a["late_in_answer"], 2);
    EXPECT_EQ(a["fewest_late"], 1);
    EXPECT_TRUE(a["first_late"].is_null());
    EXPECT_EQ(a["could_add"], json::array({4}));
    EXPECT_EQ(a["message"], "Not the fewest: every job you named is on time, but 1 fewer can be late: your answer "
                            "leaves 2 late, and 1 is the fewest possible. Each of these late jobs could join your "
                            "answer, with all its jobs on time in due-date order: [4].");

    const json b = json::parse(run_trace({"--check", "3,1,4", "--format=json"}, four_jobs).out);
    EXPECT_EQ(b["verdict"], "late");
    EXPECT_EQ(b["first_late"], (json{{"job", 1}, {"completion", 5}, {"due", 3}}));
    // This counts the jobs left out, here job 2 alone; job 1, late in the order given, is reported
    // in first_late and not added.
    EXPECT_EQ(b["late_in_answer"], 1);

    // The order given is what is judged, and it need not be by due date: 4 1 3 passes where 3 1 4
    // fails with the same jobs.
    const json c = json::parse(run_trace({"--check", "4 1 3", "--format", "json"}, four_jobs).out);
    EXPECT_EQ(c["verdict"], "optimal");
    EXPECT_EQ(c["could_add"], json::array());

    // The quotation marks are part of the token, so they must be escaped in the JSON and still
    // come back unchanged in the message.
    const json d = json::parse(run_trace({"--check", "1, \"2\"", "--format", "json"}, four_jobs).out);
    EXPECT_EQ(d["verdict"], "invalid");
    EXPECT_TRUE(d["late_in_answer"].is_null());
    // The table is sound even though the answer is not, so the fewest possible is still given.
    EXPECT_EQ(d["fewest_late"], 1);
    EXPECT_EQ(d["message"], "Invalid answer: “\"2\"” is not a job number.");
    // The six are verdict, late_in_answer, fewest_late, first_late, could_add and message; a new
    // field has to be counted here.
    EXPECT_EQ(d.size(), 6u);
}

// An answer that is not UTF-8 is quoted with U+FFFD in place of each invalid
// sequence, the longest start of a well-formed one counting as one sequence
// (as ICU and web browsers replace), so that the JSON parses and the message
// is UTF-8.
TEST(CheckCli, AnswersThatAreNotUtf8AreQuotedWithReplacementCharacters) {
    struct Case {
        const char* label;
        std::string token;
        std::string quoted;
    };
    const std::string fffd = "\xEF\xBF\xBD";
    // How many replacements appear depends on where a sequence stops being possible. E2 82 is a
    // sound start of three bytes, so it becomes one character and the x after it survives. C0 can
    // start nothing, and ED cannot be followed by A0, nor F4 by 90, so there each byte is replaced
    // by itself: two, three and four characters.
    const Case cases[] = {
        {"StrayByte", "\xFF", fffd},
        {"TruncatedThreeBytes", "\xE2\x82x", fffd + "x"},
        {"TruncatedFourBytesAtTheEnd", "7\xF0\x9F\x98", "7" + fffd},
        {"Overlong", "\xC0\xAF", fffd + fffd},
        {"Surrogate", "\xED\xA0\x80", fffd + fffd + fffd},
        {"BeyondU10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
        {"ValidAroundInvalid", "\xE2\x82\xAC\xFF\xC3\xA9", "\xE2\x82\xAC" + fffd + "\xC3\xA9"},
    };
    for (const Case& c : cases) {
        // The label identifies the case because the tokens are not printable text.
        SCOPED_TRACE(c.label);
        // The bytes around the token are the curly quotation marks in UTF-8.
        const std::string message = "Invalid answer: \xE2\x80\x9C" + c.quoted + "\xE2\x80\x9D is not a job number.";
        const RunResult text = run_trace({"--check", "1, " + c.token}, four_jobs);
        EXPECT_EQ(text.status, 5);
        EXPECT_EQ(text.out, message + "\n");
        const RunResult document = run_trace({"--check", "1, " + c.token, "--format", "json"}, four_jobs);
        EXPECT_EQ(document.status, 5);
        json verdict;
        // The parser throws on invalid UTF-8, so a raw byte let through would be caught here. The
        // check is fatal because there would be no message to compare.
        ASSERT_NO_THROW(verdict = json::parse(document.out)) << document.out;
        EXPECT_EQ(verdict["message"], message);
    }
}

TEST(CheckCli, PersianAnswersAndMessages) {
    // ۳، ۱، ۴ in Persian digits with the Persian comma.
    const std::string answer = "\xDB\xB3\xD8\x8C \xDB\xB1\xD8\x8C \xDB\xB4";
    const RunResult logical = run_trace({"--check", answer, "--language", "Persian"}, four_jobs);
    EXPECT_EQ(logical.status, 4);
    // نادرست: در ترتیب شما کار 1 در زمان 5 تمام می‌شود، ...
    EXPECT_EQ(logical.out.rfind("\xD9\x86\xD8\xA7\xD8\xAF\xD8\xB1\xD8\xB3\xD8\xAA: ", 0), 0u) << logical.out;
    const RunResult shown = run_trace({"--check", answer, "--language", "Persian", "--display-form"}, four_jobs);
    EXPECT_EQ(shown.status, 4);
    // The length less 1 below would wrap round on an empty output.
    ASSERT_FALSE(logical.out.empty());
    // The newline is taken off before the reordering and put back after it, so that it stays at
    // the end of the line.
    EXPECT_EQ(shown.out, hodgson_test::fribidi_visual_form(logical.out.substr(0, logical.out.size() - 1)) + "\n");
}

TEST(CheckCli, TheTableOfACode) {
    // The table of J10-P1.10-T50-R50-S42 (see seed_42_table): 3, 2, 1 end at
    // 3, 11 and 20, all on time, but Hodgson's algorithm drops only 1 and 9
    // (worked out by hand), and any other job can join 3, 2, 1.
    const RunResult r = run_trace({"--check", "3 2 1", "--code", "J10-P1.10-T50-R50-S42", "--format", "json"});
    EXPECT_EQ(r.status, 3) << r.err;
    const json verdict = json::parse(r.out);
    // Ten jobs less the three named leave 7 late.
    EXPECT_EQ(verdict["late_in_answer"], 7);
    EXPECT_EQ(verdict["fewest_late"], 2);
    EXPECT_EQ(verdict["could_add"], json::array({4, 5, 6, 7, 8, 9, 10}));
    // In this order the jobs end at 3, 11, 15, 22, 29, 36, 38 and 41, against due dates 21, 23,
    // 33, 36, 38, 40, 40 and 43. All eight are on time and two are left out, which is the fewest
    // possible.
    const RunResult optimal = run_trace({"--check", "3 2 6 10 8 4 5 7", "--code", "J10-P1.10-T50-R50-S42"});
    EXPECT_EQ(optimal.status, 0) << optimal.out;
}

// An answer from a file or standard input, for answers longer than the
// system lets one argument be (128 KiB on Linux).
TEST(CheckCli, TheAnswerFromAFileOrStandardInput) {
    WorkingDirectory dir;
    // The table goes into a file so that standard input is free for the answer. In the answer's
    // text below, the literal is split after the byte-order mark because a hex escape takes in
    // every hex digit that follows, and the 1 would become part of it.
    hodgson_test::write_file("jobs.csv", four_jobs);
    // A byte-order mark and CR LF line ends, as an editor may save them.
    hodgson_test::write_file("answer.txt", "\xEF\xBB\xBF" "1\r\n3\r\n4\r\n");
    const RunResult from_file = run_trace({"--check-file", "answer.txt", "jobs.csv"});
    EXPECT_EQ(from_file.status, 0) << from_file.err;
    EXPECT_EQ(from_file.out.rfind("Right:", 0), 0u) << from_file.out;
    // The dash stands for standard input, here attached with an equals sign. The answer is the one
    // that --check judges late elsewhere, so both ways in must give the same first_late.
    const RunResult from_input = run_trace({"--check-file=-", "--format", "json", "jobs.csv"}, "3 1 4\n");
    EXPECT_EQ(from_input.status, 4) << from_input.err;
    EXPECT_EQ(json::parse(from_input.out)["first_late"], (json{{"job", 1}, {"completion", 5}, {"due", 3}}));
    // The table of a code, the answer from standard input.
    const RunResult of_code = run_trace({"--check-file", "-", "--code", "J10-P1.10-T50-R50-S42"}, "3 2 6 10 8 4 5 7");
    EXPECT_EQ(of_code.status, 0) << of_code.out << of_code.err;
    // An empty file names no job on time.
    hodgson_test::write_file("empty.txt", "");
    // This is the same verdict as for --check with an empty argument: the file is read and found
    // empty, which is not an error.
    EXPECT_EQ(run_trace({"--check-file", "empty.txt", "jobs.csv"}).status, 3);

    const RunResult missing = run_trace({"--check-file", "missing.txt", "jobs.csv"});
    // A file that cannot be opened is a failure of the run, status 1, which keeps it apart from
    // the verdicts 3 to 5.
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "hodgson-trace: cannot open 'missing.txt': No such file or directory\n");
}

// 100,000 jobs of one unit each, job j due at j: all are on time in table
// order, so the answer naming all of them (588,895 bytes) is the fewest
// late; without the last job, that job could join it.
TEST(CheckCli, AnAnswerTooLongForTheCommandLine) {
    WorkingDirectory dir;
    std::string table;
    std::string answer;
    for (int j = 1; j <= 100'000; ++j) {
        table += std::to_string(j) + ",1," + std::to_string(j) + "\n";
        // A space follows each number but the last, which gets the newline; the cut further down
        // relies on this.
        answer += std::to_string(j) + (j < 100'000 ? " " : "\n");
    }
    // 131072 bytes are 128 KiB. If the answer were shorter, the test could pass without showing
    // that long answers work.
    ASSERT_GT(answer.size(), 131'072u);
    hodgson_test::write_file("jobs.csv", table);
    hodgson_test::write_file("answer.txt", answer);
    const RunResult optimal = run_trace({"--check-file", "answer.txt", "--format", "json", "jobs.csv"});
    EXPECT_EQ(optimal.status, 0) << optimal.err;
    const json verdict = json::parse(optimal.out);
    EXPECT_EQ(verdict["verdict"], "optimal");
    EXPECT_EQ(verdict["late_in_answer"], 0);

    // The last space stands before 100000, so cutting there drops that job and the final newline,
    // and the newline is added again. The answer now names 1 to 99999.
    const std::string shorter = answer.substr(0, answer.rfind(' ')) + "\n";
    const RunResult not_fewest = run_trace({"--check-file", "-", "--format", "json", "jobs.csv"}, shorter);
    EXPECT_EQ(not_fewest.status, 3) << not_fewest.err;
    const json second = json::parse(not_fewest.out);
    EXPECT_EQ(second["late_in_answer"], 1);
    // Job 100000 would end at 100000, exactly its due date, which counts as on time.
    EXPECT_EQ(second["could_add"], json::array({100'000}));
}

TEST(CheckCli, WrongUsesOfTheAnswerFile) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // Without a table file the table is read from standard input, so "-" for the answer clashes
    // even when no second "-" is written. An empty value after the equals sign and no value at all
    // have separate messages. The test does not create a.txt, and status 2 shows that the options
    // are judged before the file is opened.
    const Case cases[] = {
        {{"--check-file", "-"}, "--check-file -: the answer and the table cannot both come from standard input"},
        {{"--check-file", "-", "-"}, "--check-file -: the answer and the table cannot both come from standard input"},
        {{"--check-file="}, "--check-file needs a file of the answer (or - for standard input)"},
        {{"--check-file"}, "--check-file needs a value"},
        {{"--check", "1", "--check-file", "a.txt"}, "--check cannot be combined with --check-file"},
        {{"--check-file", "a.txt", "--generate"}, "--check-file cannot be combined with --generate"},
        {{"--check-file", "a.txt", "--save-text", "x.txt"},
         "--save-text, --save-pdf and --save-chart cannot be combined with --check-file"},
        {{"--check-file", "a.txt", "--summary"}, "--summary cannot be combined with --check-file"},
        {{"--check-file", "a.txt", "--code", "J10-P1.10-T50-R50-S42", "jobs.csv"},
         "a table file cannot be combined with --code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        // The table is offered on standard input every time, so no case can fail merely for want
        // of one.
        const RunResult r = run_trace(c.arguments, four_jobs);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "hodgson-trace: " + c.message);
    }
}

TEST(CheckCli, HelpNamesTheAnswerFileAndTheLimitOfCount) {
    const RunResult r = run_trace({"--help"});
    ASSERT_EQ(r.status, 0);
    // The spaces are part of the comparison, so a change in the layout of the help's columns fails
    // too.
    EXPECT_NE(r.out.find("  --check-file FILE  as --check, the answer read from FILE"), std::string::npos) << r.out;
    // The limit must agree with the one in the message for a bad --count.
    EXPECT_NE(r.out.find("  --count C         with --sheets: C exercises, 1 to 100000,"), std::string::npos) << r.out;
}

TEST(CheckCli, TablesThatCannotBeChecked) {
    // Both rows can be read, but an answer naming job 1 could mean either. This is therefore a
    // verdict on standard output with status 5, not an error in reading the table.
    const RunResult repeats = run_trace({"--check", "1", "--format", "json"}, "1,2,3\n1,4,5\n");
    EXPECT_EQ(repeats.status, 5);
    const json verdict = json::parse(repeats.out);
    EXPECT_EQ(verdict["verdict"], "invalid");
    // Nothing is computed for such a table, unlike for an invalid answer to a sound one, where the
    // fewest is still given.
    EXPECT_TRUE(verdict["fewest_late"].is_null());
    EXPECT_EQ(verdict["message"], "This table cannot be checked: job number 1 appears more than once, and a check "
                                  "needs every job number to be unique.");
    // A table that cannot be read gives no verdict: status 1, and the message with the line number
    // on standard error only.
    const RunResult refused = run_trace({"--check", "1"}, "1,2,3\n2,x,5\n");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "hodgson-trace: line 2: Please enter valid numeric values.\n");
    EXPECT_EQ(refused.out, "");
}

}  // namespace
