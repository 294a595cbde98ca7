// SPDX-License-Identifier: GPL-3.0-or-later

// hodgson-trace --practice-questions and --grade-practice, run as a real
// process: the key of a table against one worked out by hand, the grades of
// answers with their exit statuses, and the tables and options refused.

#include "files.h"
#include "process.h"
#include "temporary_directory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using hodgson_test::run_trace;
using hodgson_test::WorkingDirectory;
using hodgson_test::write_file;
using nlohmann::json;
using RunResult = hodgson_test::ProcessResult;

// Due-date order 8 (due 3), 5 and 3 (both due 4, in table order), 1 (due
// 6). Pass 1: 8 runs 0-2, 5 2-4, 3 4-5 > 4: late; 8 and 5 are the longest
// (2) and 8, the first, goes. Pass 2 asks again from the start, 8 having
// been first: 5 runs 0-2, 3 2-3, 1 3-6, all on time.
const std::string ties_table = "j,tj,dj\n5,2,4\n3,1,4\n8,2,3\n1,3,6\n";

// The right answers to its ten questions, one a line.
const std::string ties_answers = "8 5 3 1\n2\no\n4\no\n5\nl\n8\n2\no\n3\no\n6\no\n5, 3, 1\n8\n";

// The key walks the schedule as a learner would: one order question, then a finish and an on-time
// question for each job placed, a "goes" question right after a late one, and last the final
// sequence and the late jobs. For this table that is 1 + 7 + 6 + 2 = 16 questions.
TEST(PracticeCli, QuestionsAsJson) {
    const RunResult r = run_trace({"--practice-questions", "--format", "json"}, ties_table);
    // A fatal check, because json::parse below throws on text that is not JSON; the message on
    // standard error then says why the run failed.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // "job" and "row" are null for the questions about the whole table. Elsewhere "row" counts
    // from 1 in table order, not due-date order: job 8 is placed first but is row 3. The answers
    // are strings even when they are numbers.
    const json expected = {
        {"questions",
         {
             {{"kind", "order"}, {"job", nullptr}, {"row", nullptr}, {"text", "Put the jobs in due-date order (equal due dates keep the table's order)"},
              {"answer", "8, 5, 3, 1"}},
             {{"kind", "finish"}, {"job", 8}, {"row", 3}, {"text", "Job 8 starts at 0. When does it finish?"},
              {"answer", "2"}},
             {{"kind", "on_time"}, {"job", 8}, {"row", 3}, {"text", "Is job 8 on time?"}, {"answer", "on time"}},
             {{"kind", "finish"}, {"job", 5}, {"row", 1}, {"text", "Job 5 starts at 2. When does it finish?"},
              {"answer", "4"}},
             {{"kind", "on_time"}, {"job", 5}, {"row", 1}, {"text", "Is job 5 on time?"}, {"answer", "on time"}},
             {{"kind", "finish"}, {"job", 3}, {"row", 2}, {"text", "Job 3 starts at 4. When does it finish?"},
              {"answer", "5"}},
             {{"kind", "on_time"}, {"job", 3}, {"row", 2}, {"text", "Is job 3 on time?"}, {"answer", "late"}},
             {{"kind", "goes"}, {"job", 3}, {"row", 2}, {"text", "Job 3 finishes late. Which job goes?"},
              {"answer", "8"}},
             {{"kind", "finish"}, {"job", 5}, {"row", 1}, {"text", "Job 5 starts at 0. When does it finish?"},
              {"answer", "2"}},
             {{"kind", "on_time"}, {"job", 5}, {"row", 1}, {"text", "Is job 5 on time?"}, {"answer", "on time"}},
             {{"kind", "finish"}, {"job", 3}, {"row", 2}, {"text", "Job 3 starts at 2. When does it finish?"},
              {"answer", "3"}},
             {{"kind", "on_time"}, {"job", 3}, {"row", 2}, {"text", "Is job 3 on time?"}, {"answer", "on time"}},
             {{"kind", "finish"}, {"job", 1}, {"row", 4}, {"text", "Job 1 starts at 3. When does it finish?"},
              {"answer", "6"}},
             {{"kind", "on_time"}, {"job", 1}, {"row", 4}, {"text", "Is job 1 on time?"}, {"answer", "on time"}},
             {{"kind", "final"}, {"job", nullptr}, {"row", nullptr}, {"text", "Which jobs are on time, in order?"},
              {"answer", "5, 3, 1"}},
             {{"kind", "late"}, {"job", nullptr}, {"row", nullptr}, {"text", "Which jobs are late?"},
              {"answer", "8"}},
         }},
    };
    // Comparing parsed values leaves the spacing and the order of the keys in the output free,
    // while the order of the questions still counts because they are an array.
    EXPECT_EQ(json::parse(r.out), expected);
}

// The language changes the text of a question but not its JSON answer, so a program reading the
// key can compare answers without knowing the language.
TEST(PracticeCli, QuestionsInPersianKeepThePlainAnswerInJson) {
    // The option is written with "=" here and as two arguments elsewhere, so both spellings are
    // covered.
    const RunResult r = run_trace({"--practice-questions", "--format=json", "--language", "Persian"}, ties_table);
    ASSERT_EQ(r.status, 0) << r.err;
    const json document = json::parse(r.out);
    // Index 6 counts from 0 and is the seventh question, the on-time question for job 3 in the
    // first pass. The zero-width non-joiner is escaped because it cannot be seen in the source.
    EXPECT_EQ(document["questions"][6]["text"], "آیا کار 3 به\u200cموقع است؟");
    EXPECT_EQ(document["questions"][6]["answer"], "late");
    // No job late: the last answer is "none", which is read back as no job.
    const json none = json::parse(run_trace({"--practice-questions", "--format", "json"}, "2,1,5\n1,2,4\n").out);
    // Job 1 runs 0-2 (due 4) and job 2 runs 2-3 (due 5), so nothing is dropped and the last
    // question, about the late jobs, has no job to name.
    EXPECT_EQ(none["questions"].back()["answer"], "none");
}

// Questions are numbered from 1 with a blank line between them and none after the last. Unlike the
// JSON form, the text form translates the answers as well.
TEST(PracticeCli, QuestionsAsText) {
    const RunResult english = run_trace({"--practice-questions"}, "2,1,5\n1,2,4\n");
    ASSERT_EQ(english.status, 0) << english.err;
    EXPECT_EQ(english.out,
              "1. Put the jobs in due-date order (equal due dates keep the table's order)\nAnswer: 1, 2\n\n"
              "2. Job 1 starts at 0. When does it finish?\nAnswer: 2\n\n"
              "3. Is job 1 on time?\nAnswer: on time\n\n"
              "4. Job 2 starts at 2. When does it finish?\nAnswer: 3\n\n"
              "5. Is job 2 on time?\nAnswer: on time\n\n"
              "6. Which jobs are on time, in order?\nAnswer: 1, 2\n\n"
              "7. Which jobs are late?\nAnswer: none\n");
    // A single job that cannot be on time: job 7 runs 0-5 and is due at 4, so it is late and is
    // itself the longest placed. The second pass has no job left and asks nothing, which leaves
    // six questions and a final sequence with no job.
    const RunResult persian = run_trace({"--practice-questions", "--language", "Persian"}, "7,5,4\n");
    ASSERT_EQ(persian.status, 0) << persian.err;
    EXPECT_EQ(persian.out,
              "1. کارها را به ترتیب موعد تحویل بنویسید (موعدهای برابر ترتیب جدول را نگه می\u200cدارند)\nپاسخ: 7\n\n"
              "2. کار 7 در زمان 0 شروع می\u200cشود. چه زمانی تمام می\u200cشود؟\nپاسخ: 5\n\n"
              "3. آیا کار 7 به\u200cموقع است؟\nپاسخ: با تأخیر\n\n"
              "4. کار 7 با تأخیر تمام می\u200cشود. کدام کار حذف می\u200cشود؟\nپاسخ: 7\n\n"
              "5. کدام کارها به\u200cموقع\u200cاند، به ترتیب اجرا؟\nپاسخ: هیچ\u200cکدام\n\n"
              "6. کدام کارها با تأخیرند؟\nپاسخ: 7\n");
}

// Google Test builds a new fixture object for each test, so each starts with its own directory
// holding just ties.csv, and files written by one test cannot reach another.
class GradePracticeCli : public testing::Test {
protected:
    // The table in a file, so that the answers can come from standard input.
    GradePracticeCli() { write_file(dir_ / "ties.csv", ties_table); }
    std::string table() const { return (dir_ / "ties.csv").string(); }

    // The tests write files through dir_ and then name them to the program without a directory, as
    // in "answers.txt". That works only while this directory is the current one for the process
    // started.
    WorkingDirectory dir_;
};

TEST_F(GradePracticeCli, RightAnswersExitWithZero) {
    // The dash sends the answers through standard input, so the table has to be named as a file.
    const RunResult r = run_trace({"--grade-practice", "-", table()}, ties_answers);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Score: 16 of 16 right at the first try\n");
    EXPECT_EQ(r.err, "");
    // From a file, CR LF line ends and a byte-order mark, Persian digits and words.
    write_file(dir_ / "answers.txt",
               "\xEF\xBB\xBF۸، ۵، ۳، ۱\r\n۲\r\nبه\u200cموقع\r\n4\r\no\r\n5\r\nدیر\r\n8\r\n2\r\no\r\n3\r\no\r\n"
               "6\r\no\r\n5 3 1\r\n8\r\n");
    // The file mixes Persian digits, plain digits, Persian words and the letters o and l, and
    // lists jobs with Persian commas or with spaces. All have to be read as the same answers, and
    // the mark at the start must not spoil the first number.
    const RunResult persian = run_trace({"--grade-practice", "answers.txt", "--language", "Persian", table()});
    EXPECT_EQ(persian.status, 0) << persian.out;
    EXPECT_EQ(persian.out, "امتیاز: 16 از 16 پاسخ درست در نخستین تلاش\n");
    const RunResult json_run = run_trace({"--grade-practice", "-", "--format", "json", table()}, ties_answers);
    EXPECT_EQ(json_run.status, 0);
    // The extra parentheses around the expected value are needed: the preprocessor does not treat
    // braces as grouping, so the commas inside them would split the macro's arguments.
    EXPECT_EQ(json::parse(json_run.out), (json{{"score", 16}, {"questions", 16}, {"mistakes", json::array()}}));
}

TEST_F(GradePracticeCli, MistakesExitWithThreeAndNameTheirHints) {
    // The order with 5 and 3 swapped (due together), a wrong time, "yes",
    // the late job 3 as the one that goes; the rest right.
    const std::string answers = "8 3 5 1\n2\no\n5\nyes\n5\nl\n3\n2\no\n3\no\n6\no\n5, 3, 1\n8\n";
    const RunResult r = run_trace({"--grade-practice", "-", "--format", "json", table()}, answers);
    // Status 3 sets wrong answers apart from a table or file that is refused (1) and from wrong
    // options (2), so a script can tell the three apart.
    EXPECT_EQ(r.status, 3) << r.err;
    // "index" counts from 1 like the printed questions. "given" repeats the line as typed, while
    // "answer" uses the key's own form with commas. The hint depends on the mistake: "yes" is not
    // an answer the question takes, so its hint tells what may be typed instead of the rule.
    const json expected = {
        {"score", 12},
        {"questions", 16},
        {"mistakes",
         {
             {{"index", 1}, {"kind", "order"}, {"given", "8 3 5 1"}, {"answer", "8, 5, 3, 1"},
              {"hint", "Equal due dates keep the table's order, as the algorithm does: job 5 (row 1) comes before "
                       "job 3 (row 2)"}},
             {{"index", 4}, {"kind", "finish"}, {"given", "5"}, {"answer", "4"},
              {"hint", "A job finishes at its start plus its processing time"}},
             {{"index", 5}, {"kind", "on_time"}, {"given", "yes"}, {"answer", "on time"},
              {"hint", "Expected o (on time) or l (late)"}},
             {{"index", 8}, {"kind", "goes"}, {"given", "3"}, {"answer", "8"},
              {"hint", "The job that goes is the longest job placed so far in this pass, the first of equals, "
                       "which need not be the late job"}},
         }},
    };
    EXPECT_EQ(json::parse(r.out), expected);

    // Four right lines and a wrong fifth, then nothing: this one run shows how the text form
    // prints a wrong answer and a missing one.
    const RunResult text = run_trace({"--grade-practice", "-", table()}, "8 5 3 1\n2\no\n4\nl\n");
    EXPECT_EQ(text.status, 3);
    const std::string fifth = "Question 5: Is job 5 on time?\nYour answer: l\nRight answer: on time\n"
                              "Hint: A job is on time when it finishes no later than its due date\n";
    // A missing line is reported as "No answer given" in place of the "Your answer:" line; the
    // right answer and the hint follow as for a wrong one.
    const std::string sixth = "Question 6: Job 3 starts at 4. When does it finish?\nNo answer given\n"
                              "Right answer: 5\nHint: A job finishes at its start plus its processing time\n";
    // The report goes on to question 16, so it is cut before question 7. The line feed in the
    // search text belongs to the blank line between two questions, which is why the expected text
    // ends right after the sixth hint.
    EXPECT_EQ(text.out.substr(0, text.out.find("\nQuestion 7")),
              "Score: 4 of 16 right at the first try\n\n" + fifth + "\n" + sixth);
}

TEST_F(GradePracticeCli, MissingAndExtraLines) {
    // The first four answers only: twelve missing lines, each a mistake.
    const RunResult missing = run_trace({"--grade-practice", "-", "--format", "json", table()}, "8 5 3 1\n2\no\n4\n");
    EXPECT_EQ(missing.status, 3);
    const json grades = json::parse(missing.out);
    EXPECT_EQ(grades["score"], 4);
    // Questions 5 to 16 have no line: 16 - 4 = 12. The fatal check keeps the fixed indexes 0 and
    // 11 below within the array.
    ASSERT_EQ(grades["mistakes"].size(), 12u);
    EXPECT_EQ(grades["mistakes"][0]["index"], 5);
    // A missing line is null rather than an empty string, which keeps it distinct from a line that
    // was left blank.
    EXPECT_TRUE(grades["mistakes"][0]["given"].is_null());
    EXPECT_EQ(grades["mistakes"][11]["kind"], "late");
    EXPECT_EQ(grades["mistakes"][11]["hint"], "The late jobs are exactly the jobs that went, in any order");
    // Lines after the last answer are not graded; the blank ones go unmentioned.
    const RunResult extra = run_trace({"--grade-practice", "-", table()}, ties_answers + "\n9\n\nten\n");
    // Surplus lines cost no points and leave the status at 0; they are mentioned on standard error
    // only, so the score on standard output stays as it is. Of the four lines added, two are
    // blank, which gives the count of 2.
    EXPECT_EQ(extra.status, 0);
    EXPECT_EQ(extra.err, "hodgson-trace: 2 lines after the 16 answers were not graded\n");
    EXPECT_EQ(run_trace({"--grade-practice", "-", table()}, ties_answers + "\n").err, "");
}

TEST_F(GradePracticeCli, NoJobIsSaidAsNoneAndABlankLineIsNoAnswer) {
    // Nothing late: the last answer is "none", as the key prints it.
    write_file(dir_ / "on_time.csv", "2,1,5\n1,2,4\n");
    // Due-date order is job 1 (due 4), then job 2 (due 5): they finish at 2 and 3, both on time.
    // These six lines answer all but the last of the seven questions.
    const std::string first_six = "1 2\n2\no\n3\no\n1, 2\n";
    EXPECT_EQ(run_trace({"--grade-practice", "-", "on_time.csv"}, first_six + "none\n").status, 0);
    // The word typed here is shorter than the one the Persian key prints for no job, and it is
    // accepted too. The letter o still stands for on time when the language is Persian.
    EXPECT_EQ(run_trace({"--grade-practice", "-", "--language", "Persian", "on_time.csv"}, first_six + "هیچ\n").status, 0);
    // The added line feed makes a seventh line that is empty. It is given but says nothing, so it
    // is a mistake although the right answer is that no job is late.
    const RunResult blank = run_trace({"--grade-practice", "-", "on_time.csv"}, first_six + "\n");
    EXPECT_EQ(blank.status, 3);
    EXPECT_EQ(blank.out, "Score: 6 of 7 right at the first try\n\n"
                         "Question 7: Which jobs are late?\nYour answer: \nRight answer: none\n"
                         "Hint: Expected job numbers separated by spaces or commas, or none when there is no job\n");
}

TEST_F(GradePracticeCli, AnswersThatAreNotUtf8AreQuotedWithReplacementCharacters) {
    // The byte FF occurs in no UTF-8 text. JSON has to be UTF-8, so the typed line cannot be
    // copied into the report as it is.
    const RunResult r = run_trace({"--grade-practice", "-", "--format", "json", table()}, "8 5 \xFF 1\n");
    EXPECT_EQ(r.status, 3);
    json grades;
    // The parser rejects ill-formed UTF-8 inside a string, so this check would fail if the raw
    // byte were written through.
    ASSERT_NO_THROW(grades = json::parse(r.out)) << r.out;
    // EF BF BD is U+FFFD, the replacement character; one bad byte becomes one such character and
    // the rest of the line stays readable.
    EXPECT_EQ(grades["mistakes"][0]["given"], "8 5 \xEF\xBF\xBD 1");
    // The hint leaves out the word "none" that the late-jobs question offers, since a table that
    // can be practised has at least one job to put in order.
    EXPECT_EQ(grades["mistakes"][0]["hint"], "Expected job numbers separated by spaces or commas");
}

// Finish times past 2^63 - 1, as the key prints them. Both jobs are due at
// 9223372036854775807 (2^63 - 1) and stay in table order: job 1 runs to
// 9223372036854775807, on time; job 2 then runs to 9223372036854775808, late,
// and job 1, the longer, goes. In the second pass job 2 runs 0 to 1.
TEST_F(GradePracticeCli, FinishTimesBeyondSixtyFourBitsAreGradedExactly) {
    // Two equal due dates at the top of the signed 64-bit range make the first finish time fit
    // exactly and the second pass it by one.
    write_file(dir_ / "large.csv", "1,9223372036854775807,9223372036854775807\n2,1,9223372036854775807\n");
    const RunResult key = run_trace({"--practice-questions", "--format", "json", "large.csv"});
    ASSERT_EQ(key.status, 0) << key.err;
    const json questions = json::parse(key.out)["questions"];
    // One order question, five for the first pass (two finish times, two on-time questions, one
    // job that goes), two for the second pass and two at the end make ten.
    ASSERT_EQ(questions.size(), 10u);
    EXPECT_EQ(questions[1]["answer"], "9223372036854775807");
    // The second finish time is 2^63, one more than a signed 64-bit integer holds. A wrapped sum
    // would be negative and would make job 2 look on time.
    EXPECT_EQ(questions[3]["answer"], "9223372036854775808");

    const std::string right = "1 2\n9223372036854775807\no\n9223372036854775808\nl\n1\n1\no\n2\n1\n";
    const RunResult all_right = run_trace({"--grade-practice", "-", "large.csv"}, right);
    EXPECT_EQ(all_right.status, 0) << all_right.out << all_right.err;
    EXPECT_EQ(all_right.out, "Score: 10 of 10 right at the first try\n");
    // In Persian digits, with underscores between digits and a plus sign.
    const RunResult persian = run_trace(
        {"--grade-practice", "-", "large.csv"},
        "1 2\n۹۲۲۳۳۷۲۰۳۶۸۵۴۷۷۵۸۰۷\no\n+9_223_372_036_854_775_808\nl\n1\n1\no\n2\n1\n");
    EXPECT_EQ(persian.status, 0) << persian.out;

    // The fourth answer replaced: each is a number, but not the time, or no number.
    struct Case {
        const char* typed;
        // The hint tells the two kinds of failure apart: a number that is not the finish time gets
        // the rule, and a text that is not one number gets the expected form.
        const char* hint;
    };
    const char* const finish_rule = "A job finishes at its start plus its processing time";
    // The wrong numbers are chosen to catch inexact arithmetic. The neighbours 2^63 - 1 and 2^63 +
    // 1 both round to 2^63 as doubles. -2^63 has the same 64 bits as 2^63, and 2^64 and 2^128 wrap
    // to 0 in 64 and 128 bits. None of them may pass as right or be refused as no number.
    const Case cases[] = {
        {"9223372036854775807", finish_rule},
        {"9223372036854775809", finish_rule},
        {"18446744073709551616", finish_rule},
        {"-9223372036854775808", finish_rule},
        {"340282366920938463463374607431768211456", finish_rule},  // 2^128
        {"9223372036854775808x", "Expected a number"},
        {"9223372036854775808 1", "Expected a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Only the fourth line changes from case to case, so exactly one mistake with index 4 and
        // a score of 9 of 10 has to come out.
        const RunResult r = run_trace({"--grade-practice", "-", "--format", "json", "large.csv"},
                                      "1 2\n9223372036854775807\no\n" + std::string(c.typed) + "\nl\n1\n1\no\n2\n1\n");
        EXPECT_EQ(r.status, 3);
        const json grades = json::parse(r.out);
        EXPECT_EQ(grades["score"], 9);
        ASSERT_EQ(grades["mistakes"].size(), 1u);
        EXPECT_EQ(grades["mistakes"][0]["index"], 4);
        EXPECT_EQ(grades["mistakes"][0]["answer"], "9223372036854775808");
        EXPECT_EQ(grades["mistakes"][0]["hint"], c.hint);
    }
}

TEST_F(GradePracticeCli, TablesPracticeRefusesExitWithOne) {
    std::string thirty_one;
    // Every job takes 1 and is due at 40, so the 31 jobs would all be on time; their number is the
    // one reason to refuse the table.
    for (int j = 1; j <= 31; ++j) thirty_one += std::to_string(j) + ",1,40\n";
    struct Case {
        std::string table;
        std::string message;
    };
    // The duplicate job number and the 31 jobs make tables that are valid otherwise, so practice
    // sets narrower limits than the trace. A faulty value is reported with its line, as it is for
    // the trace.
    const Case cases[] = {
        {"1,2,3\n1,4,5\n",
         "hodgson-trace: This table cannot be practised: job number 1 appears more than once, and practice needs "
         "every job number to be unique.\n"},
        {thirty_one, "hodgson-trace: Practice takes at most 30 jobs; this table has 31.\n"},
        {"", "hodgson-trace: The table has no jobs to practise with.\n"},
        {"1,2,3\n2,x,5\n", "hodgson-trace: line 2: Please enter valid numeric values.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        write_file(dir_ / "table.csv", c.table);
        // Both options have to refuse a table in the same words. The list spells out the vector
        // type because the loop cannot deduce one from nested braces.
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"--grade-practice", "-", "table.csv"},
              std::vector<std::string>{"--practice-questions", "table.csv"}}) {
            // The line on standard input serves as the answers for the first option; with the
            // second the table comes from the file and the result must be the same.
            const RunResult r = run_trace(arguments, "1\n");
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, c.message);
        }
    }
    // The table is good here and the file of answers is absent. That is a failure to read with
    // status 1, not sixteen missing answers with status 3.
    const RunResult unreadable = run_trace({"--grade-practice", "missing.txt", table()});
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_EQ(unreadable.err, "hodgson-trace: cannot open 'missing.txt': No such file or directory\n");
}

TEST_F(GradePracticeCli, WrongOptionsExitWithTwo) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // The first two cases are one conflict: with no table named, the table comes from standard
    // input, just as with a second dash. An option at the end without a value and one with an
    // empty value after "=" have different messages.
    const Case cases[] = {
        {{"--grade-practice", "-"}, "--grade-practice -: the answers and the table cannot both come from standard input"},
        {{"--grade-practice", "-", "-"},
         "--grade-practice -: the answers and the table cannot both come from standard input"},
        {{"--grade-practice"}, "--grade-practice needs a value"},
        {{"--grade-practice="}, "--grade-practice needs a file of answers (or - for standard input)"},
        {{"--practice-questions", "--grade-practice", "a.txt"},
         "--practice-questions cannot be combined with --grade-practice"},
        {{"--practice-questions", "--summary"}, "--practice-questions cannot be combined with --summary"},
        {{"--grade-practice", "a.txt", "--check", "1"}, "--grade-practice cannot be combined with --check"},
        {{"--practice-questions", "--save-text", "out.txt"},
         "--practice-questions cannot be combined with --save-text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A good table waits on standard input and a.txt does not exist in the directory. Status 2
        // instead of 1 therefore shows that the options are checked before the answers are opened.
        const RunResult r = run_trace(c.arguments, ties_table);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // Only the first line of standard error is compared, which leaves what follows it free.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "hodgson-trace: " + c.message);
    }
}

TEST(PracticeCli, HelpNamesTheOptions) {
    // Only the names of the options are looked for, so the wording of the help can change without
    // touching this test.
    const RunResult r = run_trace({"--help"});
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("--practice-questions"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--grade-practice ANSWERS"), std::string::npos) << r.out;
}

}  // namespace
