// SPDX-License-Identifier: GPL-3.0-or-later

// The job table reader shared by files, pasted text and the companion, the
// whole-table checks for the window, and the writer for saved and copied
// tables.

#include "expected_texts.h"
#include "files.h"
#include "temporary_directory.h"

#include "hodgson/table_file.h"
#include "hodgson/table_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using hodgson::JobFields;
using hodgson::TableProblem;

// Feeds table texts to the reader and compares the rows, their lines and the reported problems
// with expected ones, then sends the writer's output back through the same reader. A Row is one
// expected result: the first three fields as text, the number of fields found and the line,
// counted from 1, where the row starts. read_table accepts rows of any field count, while
// read_job_table wants exactly three fields in each and otherwise returns a problem and its line
// without rows. The file tests write their input into a temporary directory and add the problems
// that come from the path or the size.
struct Row {
    std::string j, tj, dj;
    std::size_t field_count;
    std::size_t line;
};

struct ReadCase {
    std::string label;
    std::string text;
    std::vector<Row> rows;
    // True when the first row that is not empty is taken as a header, which is then left out of
    // the rows.
    bool header;
};

// GoogleTest prints the label of a case through this overload instead of dumping the whole struct.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.label; }

class ReadTable : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadTable, GivesTheRowsWithTheirLines) {
    const ReadCase& c = GetParam();
    const hodgson::TableReadResult read = hodgson::read_table(c.text);
    EXPECT_FALSE(read.malformed_line.has_value());
    EXPECT_EQ(read.header.has_value(), c.header);
    // Fatal, because the loop indexes both vectors up to the expected size.
    ASSERT_EQ(read.rows.size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(read.rows[i].fields.j, c.rows[i].j);
        EXPECT_EQ(read.rows[i].fields.tj, c.rows[i].tj);
        EXPECT_EQ(read.rows[i].fields.dj, c.rows[i].dj);
        // The count covers fields beyond the three that are kept: 1,2,3,4,5 gives 5, and 1,2 gives
        // 2 with an empty dj. Callers need it to tell a missing field from an empty one.
        EXPECT_EQ(read.rows[i].field_count, c.rows[i].field_count);
        EXPECT_EQ(read.rows[i].line, c.rows[i].line);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadTable,
    testing::Values(
        ReadCase{"Commas", "1,2,3\n4,5,6\n", {{"1", "2", "3", 3, 1}, {"4", "5", "6", 3, 2}}, false},
        ReadCase{"TabsFromASpreadsheet", "1\t2\t3\r\n4\t5\t6\r\n", {{"1", "2", "3", 3, 1}, {"4", "5", "6", 3, 2}},
                 false},
        ReadCase{"SemicolonsAndMixed", "1;2;3\n4,5\t6", {{"1", "2", "3", 3, 1}, {"4", "5", "6", 3, 2}}, false},
        ReadCase{"ByteOrderMark", "\xEF\xBB\xBF" "1,2,3\n", {{"1", "2", "3", 3, 1}}, false},
        ReadCase{"BlankLinesSkippedLinesCounted", "\n1,2,3\n\r\n \xC2\xA0\n4,5,6\n\n",
                 {{"1", "2", "3", 3, 2}, {"4", "5", "6", 3, 5}}, false},
        ReadCase{"TabsAloneAreAnEmptyRowAndSkipped", "1,2,3\n\t\t\n4,5,6\n",
                 {{"1", "2", "3", 3, 1}, {"4", "5", "6", 3, 3}}, false},
        ReadCase{"EmptyRowsOfASpreadsheetSkippedLinesCounted", "1,2,3\n,,\n , ;\xC2\xA0\t\n,,,\n4,5,6\n",
                 {{"1", "2", "3", 3, 1}, {"4", "5", "6", 3, 5}}, false},
        ReadCase{"QuotedEmptyFieldsAreAnEmptyRow", "\"\",\"\",\" \"\r\n1,2,3", {{"1", "2", "3", 3, 2}}, false},
        ReadCase{"EmptyRowBeforeTheHeader", ",,\nj,tj,dj\n1,2,3\n", {{"1", "2", "3", 3, 3}}, true},
        ReadCase{"AValueAfterEmptyFieldsIsNoEmptyRow", ",,,5\n", {{"", "", "", 4, 1}}, false},
        ReadCase{"CrLineEnds", "j,tj,dj\r1,2,3\r4,5,6\r", {{"1", "2", "3", 3, 2}, {"4", "5", "6", 3, 3}}, true},
        ReadCase{"EveryKindOfLineEndMixed", "1,2,3\r\n4,5,6\r7,8,9\n10,11,12",
                 {{"1", "2", "3", 3, 1}, {"4", "5", "6", 3, 2}, {"7", "8", "9", 3, 3}, {"10", "11", "12", 3, 4}},
                 false},
        ReadCase{"TwoCrsAreABlankLine", "1,2,3\r\r4,5,6", {{"1", "2", "3", 3, 1}, {"4", "5", "6", 3, 3}}, false},
        ReadCase{"QuotedCrStaysAndCountsALine", "\"1\r2\",3,4\r5,6,7\r",
                 {{"1\r2", "3", "4", 3, 1}, {"5", "6", "7", 3, 3}}, false},
        ReadCase{"HeaderSkipped", "j,tj,dj\n1,2,3\n", {{"1", "2", "3", 3, 2}}, true},
        ReadCase{"HeaderAfterBlankLines", "\n\nJob\tTime\tDue\n1\t2\t3\n", {{"1", "2", "3", 3, 4}}, true},
        ReadCase{"HeaderOnly", "j,tj,dj\n", {}, true},
        ReadCase{"PersianDigitsAreDigits", "\xDB\xB1,\xDB\xB2,\xDB\xB3\n",
                 {{"\xDB\xB1", "\xDB\xB2", "\xDB\xB3", 3, 1}}, false},
        ReadCase{"OnlyTheFirstLineCanBeAHeader", "1,2,3\na,b,c\n", {{"1", "2", "3", 3, 1}, {"a", "b", "c", 3, 2}},
                 false},
        ReadCase{"MissingAndExtraFields", "1,2\n1,2,3,4,5\n", {{"1", "2", "", 2, 1}, {"1", "2", "3", 5, 2}}, false},
        ReadCase{"WhiteSpaceKept", " 1 , 2 ,3 \n", {{" 1 ", " 2 ", "3 ", 3, 1}}, false},
        ReadCase{"QuotedFields", "\"1\",\"a,b;c\td\",\"say \"\"hi\"\"\"\n", {{"1", "a,b;c\td", "say \"hi\"", 3, 1}},
                 false},
        ReadCase{"QuotedLineBreakCountsLines", "\"1\r\n2\",3,4\n5,6,7\n", {{"1\r\n2", "3", "4", 3, 1}, {"5", "6", "7", 3, 3}},
                 false},
        ReadCase{"TextAfterAClosingQuoteKept", "\"1\"2,3,4\n", {{"12", "3", "4", 3, 1}}, false},
        ReadCase{"UnclosedQuoteRunsToTheEnd", "1,2,\"3\n4", {{"1", "2", "3\n4", 3, 1}}, false},
        ReadCase{"QuoteInsideAFieldIsAChar", "1,a\"b,3\n", {{"1", "a\"b", "3", 3, 1}}, false},
        ReadCase{"Empty", "", {}, false},
        ReadCase{"LoneCrEndsALine", "1,2\r3,4\n", {{"1", "2", "", 2, 1}, {"3", "4", "", 2, 2}}, false}),
    [](const auto& case_info) { return case_info.param.label; });

TEST(ReadTable, StopsAtTheFirstLineThatIsNotUtf8) {
    struct Case {
        std::string text;
        std::size_t line;
    };
    for (const Case& c : {Case{"1,2,3\n4,\xFF,6\n", 2}, Case{"\xEF\xBB\xBF\xC0\xB1,2,3\n", 1},
                          Case{"1,2,3\r\n\r\n7,8,\xED\xA0\x80\r\n", 3}, Case{"\"1\n\xFE\",2,3", 2},
                          Case{"1,2,3\r4,\xFF,6\r", 2}, Case{"1,2,3\r\r\n,,\r\xC0,1,1", 4}}) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        const auto read = hodgson::read_table(c.text);
        EXPECT_EQ(read.malformed_line, c.line);
        // Good rows before the bad line are given up as well, so a caller cannot take half a table
        // for a whole one.
        EXPECT_TRUE(read.rows.empty());
    }
}

TEST(CollectTableJobs, NamesTheFirstFaultyRowAmongTheRowsRead) {
    const auto read = hodgson::read_table("j,tj,dj\n1,2,3\n\n4,5,6,7\n8,,9\n");
    const auto collected = hodgson::collect_table_jobs(read.rows);
    EXPECT_EQ(collected.warning, hodgson::MessageKey::warning_invalid);
    ASSERT_EQ(collected.row, std::size_t{1});
    EXPECT_EQ(read.rows[*collected.row].line, 4u);
    EXPECT_TRUE(collected.jobs.empty());
}

// --- the writer --------------------------------------------------------------

TEST(FormatTable, HeaderThenRowsQuotedOnlyWhereNeeded) {
    const std::vector<JobFields> rows{{"1", "2", "3"}, {" 4", "", "x,y"}, {"say \"5\"", "6;7", "8\t9"}};
    EXPECT_EQ(hodgson::format_table(rows, ','),
              "j,tj,dj\n"
              "1,2,3\n"
              " 4,,\"x,y\"\n"
              "\"say \"\"5\"\"\",\"6;7\",\"8\t9\"\n");
    // With tabs between the fields, x,y and 6;7 are still quoted, because the reader splits at
    // commas, semicolons and tabs alike. The leading space of " 4" needs no quotes, since the
    // reader keeps white space.
    EXPECT_EQ(hodgson::format_table(rows, '\t'),
              "j\ttj\tdj\n"
              "1\t2\t3\n"
              " 4\t\t\"x,y\"\n"
              "\"say \"\"5\"\"\"\t\"6;7\"\t\"8\t9\"\n");
    EXPECT_EQ(hodgson::format_table({}, ','), "j,tj,dj\n");
}

TEST(FormatTable, ReadsBackIntoTheSameRowsButTheEmptyOnes) {
    const std::vector<JobFields> rows{{"1", "2", "3"},
                                      {"", "", ""},
                                      {" ", "\xDB\xB1\xDB\xB2", "a\"b"},
                                      {"line\nbreak", "cr\r\nlf", "\"quoted\""},
                                      {" ", "\t", ""},
                                      {"lone\rcr", "", ""},
                                      {",", ";", "\t"},
                                      {"j", "tj", "dj"}};
    // The second and fifth rows hold nothing but white space: no jobs.
    const std::vector<JobFields> kept{rows[0], rows[2], rows[3], rows[5], rows[6], rows[7]};
    for (const char separator : {',', '\t', ';'}) {
        const auto read = hodgson::read_table(hodgson::format_table(rows, separator));
        // The writer's own header is the one row taken as a header. That is why the last data row,
        // which holds the same three words, comes back as data.
        EXPECT_TRUE(read.header.has_value());
        ASSERT_EQ(read.rows.size(), kept.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(read.rows[i].field_count, 3u);
            EXPECT_EQ(read.rows[i].fields.j, kept[i].j);
            EXPECT_EQ(read.rows[i].fields.tj, kept[i].tj);
            EXPECT_EQ(read.rows[i].fields.dj, kept[i].dj);
        }
    }
}

TEST(FormatTable, EmptyRowsAreTheOnesOfWhiteSpaceOnly) {
    struct Case {
        JobFields row;
        bool empty;
    };
    // One character other than white space in any field makes the row count, even a 0 or a lone
    // dash that may be no usable value.
    for (const Case& c : {Case{{"", "", ""}, true}, Case{{" ", "\t", "\xC2\xA0"}, true},
                          Case{{"", "", "0"}, false}, Case{{"x", "", ""}, false}, Case{{"", "-", ""}, false}}) {
        SCOPED_TRACE(testing::PrintToString(c.row.j + "|" + c.row.tj + "|" + c.row.dj));
        EXPECT_EQ(hodgson::is_blank_row(c.row), c.empty);
    }
}

// --- whole tables for the window -------------------------------------------------

TEST(ReadJobTable, EveryLineNeedsThreeFields) {
    struct Case {
        std::string text;
        std::size_t line;
    };
    for (const Case& c : {Case{"1,2\n", 1}, Case{"j,tj,dj\n1,2,3\n\n4,5,6,7\n", 4}, Case{"1,2,3\n4\n", 2},
                          Case{"1,2,3,\n", 1}, Case{"1,2,3\r4,5\r", 2}, Case{"1,2,3\r\n,,\r\n4;5\r\n", 3}}) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        const auto table = hodgson::read_job_table(c.text);
        EXPECT_EQ(table.problem, TableProblem::field_count);
        EXPECT_EQ(table.line, c.line);
        EXPECT_TRUE(table.rows.empty());
    }
    const auto not_utf8 = hodgson::read_job_table("1,2,3\n\xFF,2,3\n");
    EXPECT_EQ(not_utf8.problem, TableProblem::not_utf8);
    EXPECT_EQ(not_utf8.line, 2u);

    // Values stay texts: anything in three fields is a table.
    const auto table = hodgson::read_job_table("j,tj,dj\nx,,-1\n");
    // A table converts to true when it has no problem. Whether x or -1 is a usable number is not
    // decided at this stage.
    ASSERT_TRUE(table);
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0].j, "x");
    EXPECT_EQ(table.rows[0].tj, "");
    EXPECT_EQ(table.rows[0].dj, "-1");
}

TEST(ReadJobTable, RefusesMoreRowsThanTheLimit) {
    std::string text;
    // Exactly table_max_rows rows must still pass; the one row added afterwards is the first to be
    // refused.
    for (std::size_t i = 0; i < hodgson::table_max_rows; ++i) text += "1,2,3\n";
    EXPECT_TRUE(hodgson::read_job_table(text));
    text += "1,2,3\n";
    EXPECT_EQ(hodgson::read_job_table(text).problem, TableProblem::too_large);
}

class TableFiles : public testing::Test {
protected:
    std::filesystem::path write(const std::string& name, const std::string& bytes) {
        const auto path = directory_ / name;
        hodgson_test::write_file(path, bytes);
        return path;
    }

    // GoogleTest builds a new fixture for each test, so no test shares this member with another.
    hodgson_test::TemporaryDirectory directory_;
};

// An old spreadsheet's export ends its lines in CR alone, and a newer one
// writes ",," for an empty row inside the range it saves.
TEST_F(TableFiles, ReadsCrOnlyFilesAndSkipsEmptyRows) {
    const auto table = hodgson::read_job_table_file(write("old.csv", "j,tj,dj\r1,2,3\r,,\r4,5,6\r"));
    // The streamed text is evaluated only when the assertion fails, which is when problem holds a
    // value to dereference.
    ASSERT_TRUE(table) << static_cast<int>(*table.problem) << " at line " << table.line;
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].j, "1");
    EXPECT_EQ(table.rows[0].dj, "3");
    EXPECT_EQ(table.rows[1].j, "4");
    EXPECT_EQ(table.rows[1].dj, "6");
}

TEST_F(TableFiles, ReadsAFileOrNamesTheProblem) {
    // Byte order mark, semicolons and CRLF come together here: the mark must be gone before the
    // first field is read, or it would become part of the header's j.
    const auto table = hodgson::read_job_table_file(write("jobs.csv", "\xEF\xBB\xBFj;tj;dj\r\n1;2;3\r\n4;5;6\r\n"));
    ASSERT_TRUE(table);
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[1].dj, "6");

    EXPECT_EQ(hodgson::read_job_table_file(directory_.path()).problem, TableProblem::is_folder);
    const auto missing = hodgson::read_job_table_file(directory_ / "missing.csv");
    EXPECT_EQ(missing.problem, TableProblem::cannot_read);
    // Compared word for word with the system's message for a missing file, so the test depends on
    // that wording.
    EXPECT_EQ(missing.reason, "No such file or directory");
    const auto wrong = hodgson::read_job_table_file(write("notes.txt", "1,2,3\nsome notes\n"));
    EXPECT_EQ(wrong.problem, TableProblem::field_count);
    EXPECT_EQ(wrong.line, 2u);
    const auto latin1 = hodgson::read_job_table_file(write("latin1.csv", "j,tj,dj\n1,2,3\n\xE9,1,1\n"));
    EXPECT_EQ(latin1.problem, TableProblem::not_utf8);
    EXPECT_EQ(latin1.line, 3u);
}

TEST_F(TableFiles, RefusesAFileBeyondTheSizeLimit) {
    // Each row is 1005 bytes long, so the text passes the byte limit with far fewer rows than
    // short lines would need. The row limit reports too_large as well, and many short rows could
    // hide which of the two was met.
    const std::string line = "1,2," + std::string(1000, '3') + "\n";
    std::string text;
    while (text.size() <= hodgson::table_file_max_bytes) text += line;
    EXPECT_EQ(hodgson::read_job_table_file(write("large.csv", text)).problem, TableProblem::too_large);
}

}  // namespace
