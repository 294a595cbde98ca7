// SPDX-License-Identifier: GPL-3.0-or-later

// hodgson-trace, run as a real process: standard output, standard error and
// exit status for job tables given on standard input or in a file.

#include "display_oracle.h"
#include "expected_texts.h"
#include "files.h"
#include "job_table_text.h"
#include "process.h"
#include "temporary_directory.h"
#include "worked_examples.h"

#include "hodgson/extra_texts.h"
#include "hodgson/table_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using hodgson::Language;
using hodgson::MessageKey;

using hodgson_test::run_trace;
using hodgson_test::table_text;
using RunResult = hodgson_test::ProcessResult;

// Each line, the last one included, ends with a line feed, as the program prints it. An empty list
// gives an empty text, not a lone line feed.
std::string lines_text(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

// Undoes lines_text: std::getline takes away the line feeds and yields no extra empty line after
// the last one, so back() is the last line printed.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// English passes no option at all, so the English runs also check that English is the default.
std::vector<std::string> language_args(Language language) {
    if (language == Language::persian) return {"--language", "Persian"};
    return {};
}

// The first worked example, used where one table is enough.
const std::vector<hodgson::Job> four_jobs = hodgson_test::worked_examples().front().jobs;
// Kept in English only; tests for Persian put it through translate_trace. It belongs to the same
// example as four_jobs, and the layout tests rely on the two matching.
const std::vector<std::string> four_jobs_trace = hodgson_test::worked_examples().front().english_trace;

// --- worked examples ------------------------------------------------------

class WorkedExampleCli : public testing::TestWithParam<std::tuple<hodgson_test::WorkedExample, Language>> {};

// Without --display-form the text comes out in stored form, the order in which it is read, and
// right-to-left layout is left to whatever shows it.
TEST_P(WorkedExampleCli, PrintsTheTraceInStoredForm) {
    const auto& [example, language] = GetParam();
    const RunResult r = run_trace(language_args(language), table_text(example.jobs));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, lines_text(hodgson_test::translate_trace(example.english_trace, language)));
}

TEST_P(WorkedExampleCli, DisplayFormPrintsEachLineInVisualForm) {
    const auto& [example, language] = GetParam();
    std::vector<std::string> args = language_args(language);
    args.push_back("--display-form");
    const RunResult r = run_trace(args, table_text(example.jobs));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    std::vector<std::string> expected;
    // Each line is converted on its own and the line feeds are added afterwards, because
    // reordering for display works within a line and must not move text from one line to another.
    for (const auto& line : hodgson_test::translate_trace(example.english_trace, language)) {
        expected.push_back(hodgson_test::fribidi_visual_form(line));
    }
    EXPECT_EQ(r.out, lines_text(expected));
    // The comparison above goes through the conversion helper. This one uses the example's own
    // lines, so a helper that altered English text could not hide the same change in the program.
    if (language == Language::english) {
        // Without Arabic script nothing changes, byte for byte.
        EXPECT_EQ(r.out, lines_text(example.english_trace));
    }
}

// Combine pairs each worked example with both languages, so an example added to the list is tested
// in four ways without a change here.
INSTANTIATE_TEST_SUITE_P(
    Tables, WorkedExampleCli,
    testing::Combine(testing::ValuesIn(hodgson_test::worked_examples()),
                     testing::Values(Language::english, Language::persian)),
    [](const auto& case_info) {
        // Google Test requires test names that are unique and hold only letters, digits and
        // underscores. The language suffix keeps the two runs of one example apart, and an
        // example's name has to follow the same rule.
        return std::get<0>(case_info.param).name +
               (std::get<1>(case_info.param) == Language::persian ? "_Persian" : "_English");
    });

TEST(TraceCli, PersianDisplayFormOfTheFirstLine) {
    // "ترتیب اولیه (EDD): [1, 2, 3, 4]" shaped and in visual order; whether the
    // brackets are mirrored is not checked.
    const RunResult r = run_trace({"--display-form", "--language", "Persian"}, table_text(four_jobs));
    ASSERT_EQ(r.status, 0);
    const auto lines = split_lines(r.out);
    // Fatal, so that lines[0] below is not read from an empty list when the program printed
    // nothing.
    ASSERT_EQ(lines.size(), 9u);
    // Output that is not UTF-8 becomes an empty text and fails the comparison, where reading the
    // empty optional directly would be undefined.
    auto first = hodgson_test::decode_utf8(lines[0]).value_or(U"");
    // Closing brackets are folded into opening ones, so a mirrored and an unmirrored bracket
    // compare equal. This is why the expected text below has opening brackets at both ends.
    for (char32_t& c : first) {
        if (c == U']') c = U'[';
        if (c == U')') c = U'(';
    }
    // The list of jobs comes first because the line is laid out from right to left, yet its
    // numbers keep their own order, 1 to 4. The escapes are the joined shapes of the Arabic
    // letters, not the plain letters of the stored form.
    EXPECT_EQ(hodgson_test::code_points(first),
              hodgson_test::code_points(
                  U"[1, 2, 3, 4[ :(EDD( \uFEEA\uFBFF\uFEDF\uFEED\uFE8D \uFE90\uFBFF\uFE97\uFEAE\uFE97"));
}

// --- where the table comes from and how it is written ----------------------

TEST(TraceCli, StandardInputDashAndFileGiveTheSameTrace) {
    const std::string expected = lines_text(four_jobs_trace);
    const std::string table = table_text(four_jobs);

    const RunResult from_stdin = run_trace({}, table);
    EXPECT_EQ(from_stdin.status, 0);
    EXPECT_EQ(from_stdin.out, expected);

    const RunResult from_dash = run_trace({"-"}, table);
    EXPECT_EQ(from_dash.status, 0);
    EXPECT_EQ(from_dash.out, expected);

    const hodgson_test::TemporaryDirectory dir;
    const std::string path = dir / "jobs.csv";
    hodgson_test::write_file(path, table);
    // The table on standard input would give another trace: job 9 takes 9 and is due at 1. Reading
    // it in place of the file would show at once in the output.
    const RunResult from_file = run_trace({path}, std::string("9,9,1\n"));  // stdin is ignored
    EXPECT_EQ(from_file.status, 0);
    EXPECT_EQ(from_file.err, "");
    EXPECT_EQ(from_file.out, expected);

    // Options are accepted after the file name too, and nothing is supplied on standard input
    // since the file is enough.
    const RunResult options_after_file = run_trace({path, "--language", "English"}, std::nullopt);
    EXPECT_EQ(options_after_file.status, 0);
    EXPECT_EQ(options_after_file.out, expected);
}

TEST(TraceCli, FileInPersian) {
    const hodgson_test::TemporaryDirectory dir;
    const std::string path = dir / "jobs.tsv";
    // The fields are separated by tabs here, and no option says so: the reader has to recognise
    // the separator by itself.
    hodgson_test::write_file(path, table_text(four_jobs, "\t"));
    const RunResult r = run_trace({"--language", "Persian", path}, std::nullopt);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, lines_text(hodgson_test::translate_trace(four_jobs_trace, Language::persian)));
}

// One way of writing the table of four_jobs. The label becomes the test's name, so it may hold
// letters, digits and underscores only.
struct LayoutCase {
    std::string label;
    std::string input;
};

// Google Test finds this by argument-dependent lookup when it prints a parameter; without it the
// report would show the raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.label; }

class TableLayout : public testing::TestWithParam<LayoutCase> {};

// All inputs stand for the same four jobs, so one expected trace serves for every layout, and
// standard error must stay empty: no layout causes a warning.
TEST_P(TableLayout, ReadsTheFourJobTable) {
    const RunResult r = run_trace({}, GetParam().input);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, lines_text(four_jobs_trace));
}

// C2 A0 is a no-break space, which counts as white space around a field. Its literal is split
// before the 3 because a hexadecimal escape takes in all the hexadecimal digits that follow.
// Leading zeros do not make a number octal: "02" is 2 and "0_0_8" is 8. Persian and Arabic-Indic
// digits may be mixed with plain ones in one table.
INSTANTIATE_TEST_SUITE_P(
    Layouts, TableLayout,
    testing::Values(
        LayoutCase{"Commas", "1,2,3\n2,4,5\n3,3,7\n4,1,8\n"},
        LayoutCase{"NoFinalLineEnd", "1,2,3\n2,4,5\n3,3,7\n4,1,8"},
        LayoutCase{"CrLf", "1,2,3\r\n2,4,5\r\n3,3,7\r\n4,1,8\r\n"},
        LayoutCase{"CrLfNoFinalLineEnd", "1,2,3\r\n2,4,5\r\n3,3,7\r\n4,1,8"},
        LayoutCase{"Tabs", "1\t2\t3\n2\t4\t5\n3\t3\t7\n4\t1\t8\n"},
        LayoutCase{"TabsAndCommasMixed", "1,2\t3\n2\t4,5\n3,3,7\n4\t1\t8\n"},
        LayoutCase{"WhiteSpaceAroundFields", " 1 , 2 ,\xC2\xA0" "3\n2, 4 ,5\n 3,3 ,7 \n4,1,8\n"},
        LayoutCase{"PersianAndArabicIndicDigits",
                   "\xDB\xB1,\xDB\xB2,\xDB\xB3\n\xD9\xA2,\xD9\xA4,\xD9\xA5\n3,3,7\n4,1,8\n"},
        LayoutCase{"SignsZerosUnderscores", "+1,02,3\n2,4,0_5\n3,+3,7\n4,1,0_0_8\n"},
        LayoutCase{"Semicolons", "1;2;3\n2;4;5\n3;3;7\n4;1;8\n"},
        // Blank lines, once each an empty row and a warning, are skipped.
        LayoutCase{"BlankLinesSkipped", "\n1,2,3\n\n2,4,5\r\n\r\n3,3,7\n \xC2\xA0 \n4,1,8\n\n"},
        LayoutCase{"HeaderLine", "j,tj,dj\n1,2,3\n2,4,5\n3,3,7\n4,1,8\n"},
        LayoutCase{"HeaderAfterBomAndBlankLine",
                   "\xEF\xBB\xBF\r\nJob; Time; Due date\r\n1;2;3\r\n2;4;5\r\n3;3;7\r\n4;1;8\r\n"},
        LayoutCase{"QuotedFields", "\"1\",\"2\",3\n\"2\",4,\" 5 \"\n3,3,7\n4,1,8\n"},
        LayoutCase{"Cr", "1,2,3\r2,4,5\r3,3,7\r4,1,8\r"},
        LayoutCase{"CrNoFinalLineEnd", "j;tj;dj\r1;2;3\r2;4;5\r3;3;7\r4;1;8"},
        // A spreadsheet writes an empty row inside the range it saves as separators.
        LayoutCase{"EmptyRowsSkipped", ",,\n1,2,3\n,,\n2,4,5\n\t\t\n3,3,7\n , , \n4,1,8\n,,\n"}),
    [](const auto& case_info) { return case_info.param.label; });

// --- no rows ---------------------------------------------------------------

TEST(TraceCli, NoRowsPrintsTheNoDataText) {
    // An empty table is not an error: the text goes to standard output in the chosen language and
    // the status is 0. The empty string is passed on purpose, as a standard input that ends at
    // once.
    for (const Language language : {Language::english, Language::persian}) {
        const RunResult r = run_trace(language_args(language), std::string());
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, hodgson_test::expected_utf8(language, MessageKey::no_data) + "\n");
    }
    const hodgson_test::TemporaryDirectory dir;
    const std::string path = dir / "empty.csv";
    hodgson_test::write_file(path, "");
    const RunResult from_file = run_trace({path}, std::nullopt);
    EXPECT_EQ(from_file.status, 0);
    // Written out here rather than taken from expected_utf8, which ties the English wording to a
    // fixed text.
    EXPECT_EQ(from_file.out, "No data entered.\n");

    // Blank lines and a header alone are no rows either (a blank line was
    // once an empty row, and a warning).
    for (const std::string input : {"\n", "\r\n\n  \n", "j,tj,dj\n", "\n\nj;tj;dj\r\n\r\n", "\r\r", ",,\n,,\n",
                                    "j,tj,dj\r,,\r"}) {
        // PrintToString shows carriage returns and line feeds as escapes; the inputs differ in
        // little else and would look alike if printed raw.
        SCOPED_TRACE(testing::PrintToString(input));
        const RunResult r = run_trace({}, input);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, "No data entered.\n");
    }
}

// --- warnings --------------------------------------------------------------

struct WarningCase {
    std::string label;
    std::string input;
    // Either warning_empty, for a field with no characters, or warning_invalid, for a field whose
    // text is not an acceptable number.
    MessageKey key;
    int line;  // of the first faulty row, counting blank and header lines
};

void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.label; }

class TableWarning : public testing::TestWithParam<std::tuple<WarningCase, Language>> {};

// One faulty row stops the whole table: nothing is printed on standard output, even when the rows
// before it are good.
TEST_P(TableWarning, PrintsTheMessageAndExitsWithOne) {
    const auto& [c, language] = GetParam();
    const RunResult r = run_trace(language_args(language), c.input);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    // The program's name and the word "line" stay in English for both languages; only the message
    // itself is translated.
    EXPECT_EQ(r.err, "hodgson-trace: line " + std::to_string(c.line) + ": " +
                         hodgson_test::expected_utf8(language, c.key) + "\n");
}

// A field holding just a space is invalid, not empty. The first faulty row decides, and within a
// row an empty field is looked for before any number is read, so ",abc,3" gives the empty warning.
// Processing times and due dates must be at least 1. The two long numbers lie one step outside the
// signed 64-bit range, one at each end.
INSTANTIATE_TEST_SUITE_P(
    Rows, TableWarning,
    testing::Combine(
        testing::Values(
            WarningCase{"EmptyLastFieldCrLf", "1,2,\r\n", MessageKey::warning_empty, 1},
            WarningCase{"EmptyLastFieldCr", "1,2,3\r4,5,\r", MessageKey::warning_empty, 2},
            WarningCase{"EmptyField", "1,,3\n", MessageKey::warning_empty, 1},
            WarningCase{"Letters", "1,abc,3\n", MessageKey::warning_invalid, 1},
            WarningCase{"BlankField", "1, ,3\n", MessageKey::warning_invalid, 1},
            WarningCase{"DecimalPoint", "1,7.0,3\n", MessageKey::warning_invalid, 1},
            WarningCase{"ZeroProcessingTime", "1,0,3\n", MessageKey::warning_invalid, 1},
            WarningCase{"NegativeDueDate", "1,2,-5\n", MessageKey::warning_invalid, 1},
            WarningCase{"BeyondSixtyFourBits", "1,9223372036854775808,5\n", MessageKey::warning_invalid, 1},
            WarningCase{"JobNumberBelowSixtyFourBits", "-9223372036854775809,1,5\n", MessageKey::warning_invalid, 1},
            WarningCase{"FirstFailingRowDecidesInvalid", "1,abc,3\n2,3,\n", MessageKey::warning_invalid, 1},
            WarningCase{"FirstFailingRowDecidesEmpty", "1,,3\n2,x,4\n", MessageKey::warning_empty, 1},
            WarningCase{"EmptyBeforeParsingInARow", ",abc,3\n", MessageKey::warning_empty, 1},
            // Line numbers count the skipped lines and the lines inside a quoted field.
            WarningCase{"AfterBlankLines", "1,2,3\n\n  \r\n4,x,6\n", MessageKey::warning_invalid, 4},
            WarningCase{"AfterAHeader", "j;tj;dj\n1;2;3\n4;5;0\n", MessageKey::warning_invalid, 3},
            WarningCase{"AfterAQuotedLineBreak", "\"1\n\",2,3\n4,5,\n", MessageKey::warning_empty, 3},
            WarningCase{"AfterEmptyRows", ",,\r\n;;\r\n1,0,3\r\n", MessageKey::warning_invalid, 3}),
        testing::Values(Language::english, Language::persian)),
    [](const auto& case_info) {
        // The label and the language together make the name unique, since each case runs once in
        // each language.
        return std::get<0>(case_info.param).label +
               (std::get<1>(case_info.param) == Language::persian ? "_Persian" : "_English");
    });

TEST(TraceCli, WarningIsInStoredFormAlsoWithDisplayForm) {
    // The display option applies to what goes to standard output; a warning on standard error
    // keeps the stored order, so the expected text is not converted.
    const RunResult r = run_trace({"--display-form", "--language", "Persian"}, std::string("1,0,3\n"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "hodgson-trace: line 1: " +
                         hodgson_test::expected_utf8(Language::persian, MessageKey::warning_invalid) + "\n");
}

// --- tables the window refuses to open ----------------------------------------

// A line that does not hold the three fields of a row is refused as the
// window's Open refuses it: the same line and the same words, the input named
// as given (or "standard input").
TEST(TraceCli, LineWithoutThreeFieldsIsRefusedInTheWindowsWords) {
    struct Case {
        std::string input;
        // What follows the name of the input. The tests for files below have the file's name in
        // the place of "standard input".
        std::string err;
    };
    const std::string fault =
        ": each line of a job table has three fields (job number, processing time, due date), separated by commas, "
        "tabs or semicolons.\n";
    for (const Case& c : {Case{"1,2,3,4\n", "line 1" + fault}, Case{"1\t2\t3\t4\n", "line 1" + fault},
                          Case{"1;2;3;4\n", "line 1" + fault}, Case{"1,2,3,\n", "line 1" + fault},
                          Case{"1,2,3\n4,5,6,7\n", "line 2" + fault}, Case{"1,2\n", "line 1" + fault},
                          Case{"1\n", "line 1" + fault}, Case{"1,,3\n2,3,4,5\n", "line 2" + fault},
                          Case{"1,2,3\r4,5\r", "line 2" + fault}, Case{",,\r\n\r\n1,2\r\n", "line 3" + fault}}) {
        SCOPED_TRACE(testing::PrintToString(c.input));
        const RunResult r = run_trace({}, c.input);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "hodgson-trace: standard input, " + c.err);
    }
    // This message is translated as a whole, the name of the input and the word for line included,
    // unlike the warnings above. The line number stays in plain digits.
    const RunResult persian = run_trace({"--language", "Persian"}, std::string("1,2\n"));
    EXPECT_EQ(persian.status, 1);
    EXPECT_EQ(hodgson_test::code_points(hodgson_test::decode_utf8(persian.err).value_or(U"")),
              hodgson_test::code_points(
                  U"hodgson-trace: \u0648\u0631\u0648\u062F\u06CC \u0627\u0633\u062A\u0627\u0646\u062F\u0627\u0631\u062F"
                  U"\u060C \u0633\u0637\u0631 1: \u0647\u0631 \u0633\u0637\u0631 \u062C\u062F\u0648\u0644 "
                  U"\u06A9\u0627\u0631\u0647\u0627 \u0633\u0647 \u0641\u06CC\u0644\u062F \u062F\u0627\u0631\u062F "
                  U"(\u0634\u0645\u0627\u0631\u0647 \u06A9\u0627\u0631\u060C \u0632\u0645\u0627\u0646 "
                  U"\u067E\u0631\u062F\u0627\u0632\u0634\u060C \u0645\u0648\u0639\u062F \u062A\u062D\u0648\u06CC\u0644) "
                  U"\u06A9\u0647 \u0628\u0627 \u0648\u06CC\u0631\u06AF\u0648\u0644\u060C \u062A\u0628 \u06CC\u0627 "
                  U"\u0646\u0642\u0637\u0647\u200C\u0648\u06CC\u0631\u06AF\u0648\u0644 \u0627\u0632 \u0647\u0645 "
                  U"\u062C\u062F\u0627 \u0645\u06CC\u200C\u0634\u0648\u0646\u062F.\n"));
}

// The same files through the reader as the window opens them and through the
// companion: both refuse each at the same line, with the same message (the
// window's message for the file, as the window's Open builds it).
TEST(TraceCli, RefusesAFileAtTheLineAndWithTheMessageOfTheWindow) {
    struct Case {
        const char* name;
        std::string bytes;
        hodgson::TableProblem problem;
        // Counted from 1. For a wrong number of fields it is the line where the row starts; for
        // bytes that are not UTF-8 it is the line that holds the bad byte.
        std::size_t line;
    };
    const std::vector<Case> cases{
        {"CrLineEndsTwoFields", "j,tj,dj\r1,2,3\r4,5\r6,7,8\r", hodgson::TableProblem::field_count, 3},
        {"CrLfFourFields", "1,2,3\r\n4,5,6,7\r\n", hodgson::TableProblem::field_count, 2},
        {"LfTrailingSeparator", "1,2,3,\n", hodgson::TableProblem::field_count, 1},
        {"EmptyRowsCountAsLines", ",,\r,,\r1\r", hodgson::TableProblem::field_count, 3},
        {"QuotedCrCountsALine", "\"1\r\",2,3\r4,5\r", hodgson::TableProblem::field_count, 3},
        {"MixedLineEnds", "1,2,3\n4,5,6\r\n7,8,9\r10\n", hodgson::TableProblem::field_count, 4},
        {"NotUtf8AfterCrLines", "1,2,3\r\r\xE9,1,1\r", hodgson::TableProblem::not_utf8, 3},
        {"NotUtf8InAQuotedField", "\"1\r\n\xFE\",2,3\r\n", hodgson::TableProblem::not_utf8, 2},
    };
    const hodgson::ExtraTexts texts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const hodgson_test::TemporaryDirectory dir;
        // Both readers must be given the bare name "bad.csv", as the message repeats the name it
        // was given. Declared after dir, this object is destroyed before it, so the working
        // directory is dealt with while the temporary one still exists.
        const hodgson_test::ScopedWorkingDirectory in_dir(dir.path());
        hodgson_test::write_file("bad.csv", c.bytes);

        // The reader is called in this process, without the program, to learn what the window
        // would get for the same bytes.
        const hodgson::JobTableResult window = hodgson::read_job_table_file("bad.csv");
        // Fatal, because the lines below read the optional, which is undefined when it is empty.
        ASSERT_TRUE(window.problem.has_value());
        EXPECT_EQ(*window.problem, c.problem);
        EXPECT_EQ(window.line, c.line);
        // The window's Open: the problem's text, with the file's name and the line.
        const hodgson::ExtraKey key = *window.problem == hodgson::TableProblem::not_utf8
                                          ? hodgson::ExtraKey::file_not_utf8
                                          : hodgson::ExtraKey::file_field_count;
        for (const Language language : {Language::english, Language::persian}) {
            // The line number comes from the reader's result and not from the case, so the message
            // is the one the window would show. The program's message then has to match it
            // exactly.
            const std::string message =
                hodgson::substitute(texts(language, key), {{"file", "bad.csv"}, {"line", std::to_string(window.line)}});
            // The arguments are built anew for each language, as English adds none and Persian
            // adds two in front of the file name.
            std::vector<std::string> args = language_args(language);
            args.push_back("bad.csv");
            const RunResult companion = run_trace(args, std::nullopt);
            EXPECT_EQ(companion.status, 1);
            EXPECT_EQ(companion.out, "");
            EXPECT_EQ(companion.err, "hodgson-trace: " + message + "\n");
        }
    }
    // One of them written out: what both say.
    EXPECT_EQ(hodgson::substitute(texts(Language::english, hodgson::ExtraKey::file_field_count),
                                  {{"file", "bad.csv"}, {"line", "3"}}),
              "bad.csv, line 3: each line of a job table has three fields (job number, processing time, due date), "
              "separated by commas, tabs or semicolons.");
}

// An old spreadsheet's CR-only export with an empty row opens in the window
// and gives the companion's trace.
TEST(TraceCli, CrOnlyFileWithEmptyRowsIsReadAsTheWindowReadsIt) {
    const hodgson_test::TemporaryDirectory dir;
    const hodgson_test::ScopedWorkingDirectory in_dir(dir.path());
    hodgson_test::write_file("old.csv", "j,tj,dj\r1,2,3\r2,4,5\r,,\r3,3,7\r4,1,8\r");
    const hodgson::JobTableResult window = hodgson::read_job_table_file("old.csv");
    // A result converts to true when the file was read without a problem; the rows are looked at
    // only after that.
    ASSERT_TRUE(window);
    // The row of separators is left out, not kept as an empty row, so the job after it sits at
    // index 2.
    ASSERT_EQ(window.rows.size(), 4u);
    // The fields are kept as text at this stage, which is why the job number is compared with a
    // string.
    EXPECT_EQ(window.rows[2].j, "3");
    const RunResult companion = run_trace({"old.csv"}, std::nullopt);
    EXPECT_EQ(companion.status, 0) << companion.err;
    EXPECT_EQ(companion.out, lines_text(four_jobs_trace));
}

// --- input that is not UTF-8 -----------------------------------------------

TEST(TraceCli, NonUtf8LineIsAnErrorNamingTheLine) {
    struct Case {
        std::string input;
        // Just a part of the message: this test asks that the line and the encoding are named, and
        // leaves the rest of the wording free.
        std::string line;
    };
    // Each case breaks UTF-8 in another way: FF is no UTF-8 byte, C0 B1 is an overlong form of the
    // digit 1, ED A0 80 encodes a surrogate, and DB at the end of the input is a first byte
    // without its second. A lenient decoder could take C0 B1 for a 1 and accept the table.
    const std::vector<Case> cases{
        {"1,2,3\n4,\xFF,6\n", "line 2"},
        {"\xC0\xB1,2,3\n", "line 1"},
        {"1,2,3\r\n4,5,6\r\n7,8,\xED\xA0\x80\r\n", "line 3"},
        {"1,2,3\n\n4,5,\xDB", "line 3"},
        {"1,2,3\r4,5,6\r7,\xFF,9\r", "line 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.input));
        const RunResult r = run_trace({}, c.input);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.line), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("UTF-8"), std::string::npos) << r.err;
    }
}

// --- --summary ---------------------------------------------------------------

// Tables whose outcome is worked out by hand: sort by due date (ties keep table
// order), place the jobs in order, and when a job finishes late drop the
// longest job placed so far, the first of equals.
struct SummaryCase {
    std::string label;
    std::string table;
    // The whole of standard output: the final sequence, the delayed jobs, and a line of counts.
    std::string summary;
};

void PrintTo(const SummaryCase& c, std::ostream* os) { *os << c.label; }

class Summary : public testing::TestWithParam<SummaryCase> {};

// The expected text holds every byte printed, so a change in the wording of the line of counts
// shows up here as well.
TEST_P(Summary, PrintsTheOutcomeWorkedOutByHand) {
    const RunResult r = run_trace({"--summary"}, GetParam().table);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, GetParam().summary);
}

// C2 B7 is the middle dot between the counts. "Late in EDD order" counts late jobs when none is
// dropped: in "FirstOfEqualsIsDropped" the jobs end at 3, 6 and 9 against due dates 3, 4 and 5, so
// two are late. A table without rows gives the no-data text alone, without counts.
INSTANTIATE_TEST_SUITE_P(
    Tables, Summary,
    testing::Values(
        // Job 2 ends at 6 > 5 and is the longer of 1 and 2; the rest then fit
        // (3 ends at 5, 4 at 6, 5 at 8, 6 at 11). In due-date order alone jobs
        // 2 to 6 end at 6, 9, 10, 12 and 15, all late.
        SummaryCase{"SixJobsOneDrop", "1,2,3\n2,4,5\n3,3,7\n4,1,8\n5,2,9\n6,3,12\n",
                    "Final Sequence: [1, 3, 4, 5, 6]\nDelayed Jobs: [2]\n"
                    "Jobs: 6 \xC2\xB7 Late in EDD order: 5 \xC2\xB7 Late in Hodgson's schedule: 1 (the fewest "
                    "possible)\n"},
        // Equal processing times: job 2 ends late at 6 and job 1, the first
        // of the equals, goes; then job 3 ends late at 6 and job 2 goes.
        SummaryCase{"FirstOfEqualsIsDropped", "1,3,3\n2,3,4\n3,3,5\n",
                    "Final Sequence: [3]\nDelayed Jobs: [1, 2]\n"
                    "Jobs: 3 \xC2\xB7 Late in EDD order: 2 \xC2\xB7 Late in Hodgson's schedule: 2 (the fewest "
                    "possible)\n"},
        // Due-date order is 8, 9 (equal due dates keep table order), 7: job 9
        // ends late at 7, job 8 is the longer; job 7 then ends at 3.
        SummaryCase{"TableOrderIsNotDueDateOrder", "7,1,10\n8,5,6\n9,2,6\n",
                    "Final Sequence: [9, 7]\nDelayed Jobs: [8]\n"
                    "Jobs: 3 \xC2\xB7 Late in EDD order: 1 \xC2\xB7 Late in Hodgson's schedule: 1 (the fewest "
                    "possible)\n"},
        SummaryCase{"NoneLate", "1,1,5\n2,1,5\n",
                    "Final Sequence: [1, 2]\nDelayed Jobs: []\n"
                    "Jobs: 2 \xC2\xB7 Late in EDD order: 0 \xC2\xB7 Late in Hodgson's schedule: 0 (the fewest "
                    "possible)\n"},
        SummaryCase{"NoRows", "j,tj,dj\n", "No data entered.\n"}),
    [](const auto& case_info) { return case_info.param.label; });

// A table of `count` jobs drawn from `random`, with due dates tight enough
// for drops.
std::string random_table(std::mt19937_64& random, int count) {
    std::string table;
    for (int j = 1; j <= count; ++j) {
        // From 1 to 9, 5 on average. The remainder is used instead of a standard distribution
        // because the engine's numbers are fixed by the C++ standard, while a distribution's
        // results may differ between libraries.
        const auto tj = 1 + random() % 9;
        // Due dates reach up to 5 times the number of jobs, about the total processing time to be
        // expected, so some jobs fit and others do not. Drawing tj and dj in separate statements
        // fixes their order, which the tables depend on.
        const auto dj = 1 + random() % (5 * static_cast<unsigned>(count));
        table += std::to_string(j) + "," + std::to_string(tj) + "," + std::to_string(dj) + "\n";
    }
    return table;
}

// The trace comes to its outcome by another way, pass by pass: its last two
// lines are the summary's first two, in either language and form.
TEST(TraceCli, SummaryEndsAsTheTraceEnds) {
    // A fixed seed gives the same forty tables on each run, so a failure can be repeated.
    std::mt19937_64 random(20240611);
    // The rounds use 1 to 40 jobs, from the smallest table to ones with many drops.
    for (int round = 0; round < 40; ++round) {
        const std::string table = random_table(random, 1 + round);
        for (const std::vector<std::string>& language :
             {std::vector<std::string>{}, std::vector<std::string>{"--language", "Persian"},
              std::vector<std::string>{"--language", "Persian", "--display-form"}}) {
            // The whole table is part of the failure message, ready to be given to the program by
            // hand.
            SCOPED_TRACE(table + testing::PrintToString(language));
            const RunResult trace = run_trace(language, table);
            std::vector<std::string> arguments = language;
            arguments.push_back("--summary");
            const RunResult summary = run_trace(arguments, table);
            ASSERT_EQ(trace.status, 0);
            ASSERT_EQ(summary.status, 0);
            const auto trace_lines = split_lines(trace.out);
            const auto summary_lines = split_lines(summary.out);
            // Without this fatal check the index size() - 2 would wrap around to a huge number for
            // a trace shorter than two lines.
            ASSERT_GE(trace_lines.size(), 2u);
            // Two lines shared with the trace and the line of counts, which the trace does not
            // have.
            ASSERT_EQ(summary_lines.size(), 3u);
            // The final sequence is the last line but one of the trace, and the delayed jobs are
            // its last line.
            EXPECT_EQ(summary_lines[0], trace_lines[trace_lines.size() - 2]);
            EXPECT_EQ(summary_lines[1], trace_lines.back());
        }
    }
}

// The message names --summary first in whichever order the two options are given, as the case with
// --save-text in front shows.
TEST(TraceCli, SummaryLeavesOutWhatNeedsTheTrace) {
    for (const auto& [arguments, message] :
         std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--summary", "--explain"}, "--summary cannot be combined with --explain"},
             {{"--save-text", "out.txt", "--summary"}, "--summary cannot be combined with --save-text"},
             {{"--summary", "--save-chart", "out.svg"}, "--summary cannot be combined with --save-chart"},
             {{"--summary", "--check", "1"}, "--summary cannot be combined with --check"},
             {{"--summary", "--generate"}, "--summary cannot be combined with --generate"}}) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        // A good table is supplied, so status 2 can come only from the options.
        const RunResult r = run_trace(arguments, table_text(four_jobs));
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "hodgson-trace: " + message);
    }
}

// --- command line ----------------------------------------------------------

class UsageError : public testing::TestWithParam<std::vector<std::string>> {};

// Standard output stays empty and the usage text goes to standard error, so a script that reads
// the trace does not take the usage for data.
TEST_P(UsageError, PrintsUsageAndExitsWithTwo) {
    const RunResult r = run_trace(GetParam(), table_text(four_jobs));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Usage: hodgson-trace"), std::string::npos) << r.err;
}

// A language without a value, with an unknown one and with an empty one are three separate cases.
// A second input is refused even when both are dashes, and a good option in front does not save a
// bad one after it.
INSTANTIATE_TEST_SUITE_P(Arguments, UsageError,
                         testing::Values(std::vector<std::string>{"--bogus"},
                                         std::vector<std::string>{"-x"},
                                         std::vector<std::string>{"--language"},
                                         std::vector<std::string>{"--language", "French"},
                                         std::vector<std::string>{"--language", ""},
                                         std::vector<std::string>{"a.csv", "b.csv"},
                                         std::vector<std::string>{"-", "-"},
                                         std::vector<std::string>{"--display-form", "--unknown"}));

// Help that was asked for goes to standard output with status 0, the opposite of the usage text
// shown after an error.
TEST(TraceCli, HelpPrintsUsage) {
    const RunResult r = run_trace({"--help"}, std::nullopt);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // Only key parts of the help are looked for, and the one that is missing is named in the
    // failure.
    for (const char* part : {"Usage: hodgson-trace", "--language", "--display-form", "--summary", "--version", "FILE"}) {
        EXPECT_NE(r.out.find(part), std::string::npos) << part << " missing from:\n" << r.out;
    }
}

class Version : public testing::TestWithParam<std::vector<std::string>> {};

// --version answers like --help, whatever else is given before "--".
TEST_P(Version, PrintsTheProjectVersionAndLicence) {
    const RunResult r = run_trace(GetParam(), table_text(four_jobs));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // The version is joined to the name by the compiler as adjacent string literals, so the macro
    // has to be a quoted string. Only the first line is compared in full.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "hodgson-trace " HODGSON_PROJECT_VERSION);
    EXPECT_NE(r.out.find("License GPLv3+: GNU GPL version 3 or later"), std::string::npos) << r.out;
}

// An unknown option before --version would otherwise be a usage error with status 2. When
// --version comes before --help, the version is what is printed.
INSTANTIATE_TEST_SUITE_P(Arguments, Version,
                         testing::Values(std::vector<std::string>{"--version"},
                                         std::vector<std::string>{"--language", "Persian", "--version"},
                                         std::vector<std::string>{"--bogus", "--version"},
                                         std::vector<std::string>{"--version", "--help"}));

// After "--" an argument is a file name even if it looks like an option. The failed attempt to
// open it, with status 1, shows that it was taken as one.
TEST(TraceCli, VersionAfterDoubleDashIsAFileName) {
    const RunResult r = run_trace({"--", "--version"}, std::nullopt);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("cannot open '--version'"), std::string::npos) << r.err;
}

// hodgson-trace with its arguments, standard input and output redirected as
// a shell script would (`redirections` such as "<&-" or "> /dev/full").
RunResult run_redirected(const std::string& redirections, const std::vector<std::string>& arguments,
                         const std::optional<std::string>& input = std::nullopt) {
    // The shell takes the program as $0 and the arguments as "$@", so they need no quoting
    // whatever they hold. The redirections are pasted into the script itself because the shell
    // must interpret them. With exec the program replaces the shell, and the status returned is
    // its own.
    std::vector<std::string> command{"/bin/sh", "-c", "exec \"$0\" \"$@\" " + redirections,
                                     hodgson_test::trace_executable()};
    // Added after the program's path, so they become $1 onwards and reach the program in the same
    // order.
    command.insert(command.end(), arguments.begin(), arguments.end());
    return hodgson_test::run_process(command, input);
}

// A standard input that cannot be read is no empty table: the reason, and
// exit status 1.
TEST(TraceCli, StandardInputThatCannotBeReadIsAnError) {
    struct Case {
        std::string redirections;
        std::vector<std::string> arguments;
        std::string err;
    };
    // "<&-" closes standard input before the program starts, so reading it fails with a bad
    // descriptor. "< /" opens a directory, which succeeds, and the failure comes only with the
    // first read. Both happen whichever option uses the table.
    for (const Case& c : {Case{"<&-", {}, "hodgson-trace: cannot read standard input: Bad file descriptor\n"},
                          Case{"< /", {"-"}, "hodgson-trace: cannot read standard input: Is a directory\n"},
                          Case{"< /", {"--format", "json"}, "hodgson-trace: cannot read standard input: Is a directory\n"},
                          Case{"<&-", {"--check", "1"}, "hodgson-trace: cannot read standard input: Bad file descriptor\n"}}) {
        SCOPED_TRACE(c.redirections + " " + testing::PrintToString(c.arguments));
        // No input is passed, since the redirection takes the place of whatever standard input the
        // process would have had.
        const RunResult r = run_redirected(c.redirections, c.arguments);
        EXPECT_EQ(r.status, 1);
        // The no-data text must not appear here: a failed read and an empty table both yield no
        // bytes, and only the error tells them apart.
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
}

// Whatever the companion writes to standard output, a failed write names
// its reason and exits with 1.
TEST(TraceCli, EveryFailedWriteNamesItsReason) {
    // Writing to /dev/full fails with "No space left on device" each time, which gives a full disk
    // without filling one. Systems without this device skip the test.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    struct Case {
        std::vector<std::string> arguments;
        // The noun in the message. It depends on what is printed and not on its format, so the
        // trace and the summary keep theirs in JSON.
        std::string what;
    };
    const std::string table = table_text(four_jobs);
    for (const Case& c : {Case{{"--help"}, "the help"},
                          Case{{"--version"}, "the version"},
                          Case{{}, "the trace"},
                          Case{{"--format", "json"}, "the trace"},
                          Case{{"--summary"}, "the summary"},
                          Case{{"--summary", "--format", "json"}, "the summary"},
                          Case{{"--check", "1, 3, 4"}, "the verdict"},
                          Case{{"--generate", "--seed", "1"}, "the table"}}) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        // The table is supplied in all cases, also to those that print without needing one. With
        // buffered output a failed write may show only when the buffer is flushed, so these short
        // outputs also test that the last flush is checked.
        const RunResult r = run_redirected("> /dev/full", c.arguments, table);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "hodgson-trace: cannot write " + c.what + ": No space left on device\n");
    }
}

TEST(TraceCli, MissingFileIsAnErrorNamingIt) {
    const hodgson_test::TemporaryDirectory dir;
    // The directory is new and nothing is written to it, so the file is sure to be missing.
    const std::string path = dir / "no-such-table.csv";
    const RunResult r = run_trace({path}, std::nullopt);
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.out, "");
    // The path is looked for as it was given, directory included, so that the user can see which
    // file was meant.
    EXPECT_NE(r.err.find(path), std::string::npos) << r.err;
}

}  // namespace
