// SPDX-License-Identifier: GPL-3.0-or-later

// The practice record: its lines for a run through the four-job exercise
// worked out by hand, and the PDF read back with poppler in both languages
// (Persian right to left in Vazir, checked against hand-written logical
// text put into display form by FriBidi); an unfinished run; failures.

#include "export_test_support.h"

#include "hodgson/export/practice_record.h"
#include "hodgson/practice/practice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using hodgson::ExportStatus;
using hodgson::Job;
using hodgson::Language;
using hodgson::PracticeRecordInput;
using hodgson::RecordLine;
using hodgson::practice::Exercise;
using hodgson::practice::Session;
using hodgson_test::collapse_spaces;
using hodgson_test::PdfContent;
using hodgson_test::read_pdf;
using hodgson_test::WorkingDirectory;

constexpr double left_margin = 40;
constexpr double right_margin = 572;
constexpr double indent = 18;

// Jobs 1..4 (tj 2, 4, 3, 1; dj 3, 5, 7, 8). The twelve questions, worked out
// by hand: the order 1, 2, 3, 4; the first pass places job 1 (0 to 2, on
// time) and job 2 (2 to 6, late: 6 > 5), and job 2, the longer, goes; the
// second pass asks nothing about job 1, placed before job 2, and places job
// 3 (2 to 5) and job 4 (5 to 6), on time; on time 1, 3, 4; late 2.
const std::vector<Job> four_jobs{{1, 2, 3}, {2, 4, 5}, {3, 3, 7}, {4, 1, 8}};

// A run with every kind of answer: right at once; twice wrong, so revealed;
// wrong then right.
const std::vector<std::string> run_answers{
    "1 2 3 4",     // order: right
    "3", "4",      // job 1 finishes at 2: wrong twice, revealed
    "o",           // job 1 on time: right
    "5", "6",      // job 2 finishes at 6: wrong, then right
    "l",           // job 2 late: right
    "1", "2",      // job 2 goes, not job 1: wrong, then right
    "5", "o", "6", "on time", "1, 3, 4", "2"};

void answer_all(Session& session, const std::vector<std::string>& answers) {
    for (const std::string& answer : answers) {
        ASSERT_NE(session.answer(answer).grade.outcome, hodgson::practice::Outcome::unreadable) << answer;
    }
}

const std::string code = "J4-P1.4-T50-R50-S9";

TEST(PracticeRecord, LinesOfAFinishedRun) {
    const Exercise exercise(four_jobs);
    Session session(exercise);
    answer_all(session, run_answers);
    ASSERT_TRUE(session.finished());
    const PracticeRecordInput input{"Sara Ahmadi", "2026-12-18", code, session, 725};
    using enum hodgson::RecordLineKind;
    const std::vector<RecordLine> expected{
        {title, "Practice Record"},
        {detail, "Name: Sara Ahmadi"},
        {detail, "Date: 2026-12-18"},
        {detail, "Exercise code: J4-P1.4-T50-R50-S9"},
        {table, ""},
        {heading, "Questions and answers"},
        {question, "Question 1: Put the jobs in due-date order (equal due dates keep the table's order)"},
        {right_try, "Try 1: 1 2 3 4 (right)"},
        {question, "Question 2: Job 1 starts at 0. When does it finish?"},
        {wrong_try, "Try 1: 3 (wrong)"},
        {wrong_try, "Try 2: 4 (wrong)"},
        {right_answer, "The right answer: 2"},
        {question, "Question 3: Is job 1 on time?"},
        {right_try, "Try 1: o (right)"},
        {question, "Question 4: Job 2 starts at 2. When does it finish?"},
        {wrong_try, "Try 1: 5 (wrong)"},
        {right_try, "Try 2: 6 (right)"},
        {question, "Question 5: Is job 2 on time?"},
        {right_try, "Try 1: l (right)"},
        {question, "Question 6: Job 2 finishes late. Which job goes?"},
        {wrong_try, "Try 1: 1 (wrong)"},
        {right_try, "Try 2: 2 (right)"},
        {question, "Question 7: Job 3 starts at 2. When does it finish?"},
        {right_try, "Try 1: 5 (right)"},
        {question, "Question 8: Is job 3 on time?"},
        {right_try, "Try 1: o (right)"},
        {question, "Question 9: Job 4 starts at 5. When does it finish?"},
        {right_try, "Try 1: 6 (right)"},
        {question, "Question 10: Is job 4 on time?"},
        {right_try, "Try 1: on time (right)"},
        {question, "Question 11: Which jobs are on time, in order?"},
        {right_try, "Try 1: 1, 3, 4 (right)"},
        {question, "Question 12: Which jobs are late?"},
        {right_try, "Try 1: 2 (right)"},
        {heading, "Score"},
        {score, "Right at the first try: 9 of 12"},
        {score, "Mistakes by kind:"},
        // Each question whose first try was wrong: questions 2 and 4, and 6.
        {mistake, "Due-date order: 0"},
        {mistake, "Completion times: 2"},
        {mistake, "On time or late: 0"},
        {mistake, "The job that goes: 1"},
        {mistake, "The final answer: 0"},
        {score, "Time taken: 12:05"},
    };
    const std::vector<RecordLine> lines = hodgson::practice_record_lines(input, Language::english);
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].text, expected[i].text) << "line " << i;
        EXPECT_EQ(lines[i].kind, expected[i].kind) << "line " << i << ": " << expected[i].text;
    }
}

TEST(PracticeRecord, PersianLinesInLogicalOrder) {
    const Exercise exercise(four_jobs);
    Session session(exercise);
    answer_all(session, run_answers);
    const PracticeRecordInput input{"سارا احمدی", "1405/09/27", code, session, 725};
    std::vector<std::string> texts;
    for (const RecordLine& line : hodgson::practice_record_lines(input, Language::persian)) texts.push_back(line.text);
    ASSERT_EQ(texts.size(), 43u);
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 4),
              (std::vector<std::string>{"کارنامه تمرین", "نام: سارا احمدی", "تاریخ: \u202A1405/09/27\u202C",
                                        "کد تمرین: J4-P1.4-T50-R50-S9"}));
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 8, texts.begin() + 12),
              (std::vector<std::string>{
                  "پرسش 2: کار 1 در زمان 0 شروع می\u200cشود. چه زمانی تمام می\u200cشود؟",
                  "تلاش 1: 3 (نادرست)", "تلاش 2: 4 (نادرست)", "پاسخ درست: 2"}));
    EXPECT_EQ(std::vector<std::string>(texts.end() - 9, texts.end()),
              (std::vector<std::string>{"امتیاز", "درست در نخستین تلاش: 9 از 12", "اشتباه\u200cها به تفکیک نوع:",
                                        "ترتیب موعد تحویل: 0", "زمان\u200cهای پایان: 2", "به\u200cموقع یا با تأخیر: 0",
                                        "کاری که حذف می\u200cشود: 1", "پاسخ نهایی: 0", "زمان صرف\u200cشده: 12:05"}));
}

TEST(PracticeRecord, AnUnfinishedRunWithoutNameOrCode) {
    const Exercise exercise(four_jobs);
    Session session(exercise);
    answer_all(session, {"1 2 3 4", "3"});  // the second question has had one wrong try
    const PracticeRecordInput input{"", "18 December 2026", "", session, 42};
    const std::vector<RecordLine> lines = hodgson::practice_record_lines(input, Language::english);
    std::vector<std::string> texts;
    for (const RecordLine& line : lines) texts.push_back(line.text);
    // No name and no code; the table follows the date.
    ASSERT_GE(texts.size(), 12u);
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 3),
              (std::vector<std::string>{"Practice Record", "Date: 18 December 2026", ""}));
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 4, texts.begin() + 12),
              (std::vector<std::string>{"Question 1: Put the jobs in due-date order (equal due dates keep the table's order)", "Try 1: 1 2 3 4 (right)",
                                        "Question 2: Job 1 starts at 0. When does it finish?", "Try 1: 3 (wrong)",
                                        "Not answered", "Question 3: Is job 1 on time?", "Not answered",
                                        "Question 4: Job 2 starts at 2. When does it finish?"}));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Not answered"), 11);
    // The right answer of a question not finished is not given away.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& text) { return text.starts_with("The right answer"); }),
              0);
    const std::vector<std::string> score(texts.end() - 10, texts.end());
    EXPECT_EQ(score, (std::vector<std::string>{"Score", "Right at the first try: 1 of 12",
                                               "Questions answered: 1 of 12", "Mistakes by kind:",
                                               "Due-date order: 0", "Completion times: 1", "On time or late: 0",
                                               "The job that goes: 0", "The final answer: 0", "Time taken: 0:42"}));
}

TEST(PracticeRecord, ElapsedTime) {
    const std::vector<std::pair<std::uint64_t, std::string>> cases{
        {0, "0:00"}, {42, "0:42"}, {60, "1:00"}, {725, "12:05"}, {3599, "59:59"}, {3600, "1:00:00"},
        {3723, "1:02:03"}, {36'000, "10:00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(hodgson::elapsed_text(seconds), text) << seconds;
}

// The index of each expected text among the PDF's lines, in order.
// The text without the embedding controls (U+202A to U+202E), which the PDF
// keeps where its own conversion put them and FriBidi may put elsewhere.
std::string without_embeddings(std::string text) {
    for (const char* control : {"\u202A", "\u202B", "\u202C", "\u202D", "\u202E"}) {
        for (std::size_t at; (at = text.find(control)) != std::string::npos;) text.erase(at, 3);
    }
    return text;
}

std::vector<std::size_t> find_in_order(const PdfContent& pdf, const std::vector<std::string>& expected) {
    std::vector<std::size_t> found;
    std::size_t from = 0;
    for (const std::string& text : expected) {
        std::size_t at = from;
        while (at < pdf.lines.size() && without_embeddings(pdf.lines[at].text) != without_embeddings(text)) ++at;
        EXPECT_LT(at, pdf.lines.size()) << "not found after line " << from << ": " << text;
        if (at == pdf.lines.size()) break;
        found.push_back(at);
        from = at + 1;
    }
    return found;
}

PdfContent saved_record(const PracticeRecordInput& input, Language language) {
    const auto result = hodgson::save_practice_record("record.pdf", input, language);
    EXPECT_TRUE(result.ok()) << result.message;
    PdfContent pdf = read_pdf("record.pdf");
    EXPECT_TRUE(pdf.loaded);
    for (const auto& page : pdf.pages) {
        EXPECT_NEAR(page.width, 612, 0.05);
        EXPECT_NEAR(page.height, 792, 0.05);
    }
    return pdf;
}

TEST(PracticeRecord, EnglishPdf) {
    WorkingDirectory dir;
    const Exercise exercise(four_jobs);
    Session session(exercise);
    answer_all(session, run_answers);
    const PdfContent pdf = saved_record({"Sara Ahmadi", "2026-12-18", code, session, 725}, Language::english);
    ASSERT_EQ(pdf.fonts.size(), 1u);
    EXPECT_EQ(pdf.fonts[0].name, "Helvetica");
    const std::vector<std::string> expected{
        "Practice Record", "Name: Sara Ahmadi", "Date: 2026-12-18", "Exercise code: J4-P1.4-T50-R50-S9",
        "j: job number · tj: processing time · dj: due date", "j tj dj", "1 2 3", "2 4 5", "3 3 7", "4 1 8",
        "Questions and answers", "Question 2: Job 1 starts at 0. When does it finish?", "Try 1: 3 (wrong)",
        "Try 2: 4 (wrong)", "The right answer: 2", "Question 3: Is job 1 on time?", "Score",
        "Right at the first try: 9 of 12", "Mistakes by kind:", "Completion times: 2", "Time taken: 12:05"};
    const std::vector<std::size_t> found = find_in_order(pdf, expected);
    ASSERT_EQ(found.size(), expected.size());
    // Questions and the score from the left margin, the answers set in below their question.
    for (const std::size_t k : {0u, 1u, 11u, 15u, 17u}) {
        EXPECT_NEAR(pdf.lines[found[k]].left, left_margin, 0.5) << expected[k];
    }
    for (const std::size_t k : {12u, 13u, 14u, 19u}) {
        EXPECT_NEAR(pdf.lines[found[k]].left, left_margin + indent, 0.5) << expected[k];
    }
    // The score's heading stays on the page of its lines.
    EXPECT_EQ(pdf.lines[found[16]].page, pdf.lines[found[17]].page);
    EXPECT_EQ(pdf.lines.back().text, "Time taken: 12:05");
}

// Hand-written logical Persian, put into display form by FriBidi: the way
// poppler gives a right-to-left line back, left to right. Where FriBidi
// joins lam and alef into one ligature it leaves a zero-width no-break space
// (U+FEFF) in place of the second letter, which nothing draws.
std::string shown(const std::string& logical) {
    std::string visual = collapse_spaces(hodgson_test::fribidi_visual_form(logical));
    for (std::size_t at; (at = visual.find("\uFEFF")) != std::string::npos;) visual.erase(at, 3);
    return visual;
}

TEST(PracticeRecord, PersianPdfReadsRightToLeftInVazir) {
    WorkingDirectory dir;
    hodgson_test::install_persian_font();
    const Exercise exercise(four_jobs);
    Session session(exercise);
    answer_all(session, run_answers);
    // The date as the window writes it: after Persian letters its digits and
    // hyphens would be reordered ("18-12-2026") if the record did not keep
    // it left to right.
    const PdfContent pdf = saved_record({"سارا احمدی", "2026-12-18", code, session, 3723}, Language::persian);
    ASSERT_EQ(pdf.fonts.size(), 1u);
    EXPECT_NE(pdf.fonts[0].name.find("Vazir"), std::string::npos) << pdf.fonts[0].name;
    const std::vector<std::string> logical{
        "کارنامه تمرین",
        "نام: سارا احمدی",
        "تاریخ: \u202A2026-12-18\u202C",
        "کد تمرین: J4-P1.4-T50-R50-S9",
        "پرسش\u200cها و پاسخ\u200cها",
        "پرسش 2: کار 1 در زمان 0 شروع می\u200cشود. چه زمانی تمام می\u200cشود؟",
        "تلاش 1: 3 (نادرست)",
        "تلاش 2: 4 (نادرست)",
        "پاسخ درست: 2",
        "پرسش 3: آیا کار 1 به\u200cموقع است؟",
        "امتیاز",
        "درست در نخستین تلاش: 9 از 12",
        "اشتباه\u200cها به تفکیک نوع:",
        "زمان\u200cهای پایان: 2",
        "زمان صرف\u200cشده: 1:02:03",
    };
    std::vector<std::string> expected;
    for (const std::string& line : logical) expected.push_back(shown(line));
    const std::vector<std::size_t> found = find_in_order(pdf, expected);
    ASSERT_EQ(found.size(), expected.size());
    EXPECT_NE(pdf.lines[found[2]].text.find("2026-12-18"), std::string::npos) << pdf.lines[found[2]].text;
    // From the right margin; the answers set in from it.
    for (const std::size_t k : {0u, 1u, 5u, 9u, 11u, 14u}) {
        EXPECT_NEAR(pdf.lines[found[k]].right, right_margin, 0.5) << logical[k];
    }
    for (const std::size_t k : {6u, 7u, 8u, 13u}) {
        EXPECT_NEAR(pdf.lines[found[k]].right, right_margin - indent, 0.5) << logical[k];
    }
    // The table's columns run from the right: read left to right, dj tj j.
    const std::vector<std::size_t> table = find_in_order(pdf, {"dj tj j", "3 2 1", "5 4 2", "7 3 3", "8 1 4"});
    ASSERT_EQ(table.size(), 5u);
    EXPECT_GT(table[0], found[3]);
    EXPECT_LT(table[4], found[4]);
}

TEST(PracticeRecord, FailuresLeaveTheFileAsItWas) {
    WorkingDirectory dir;
    const Exercise exercise(four_jobs);
    Session session(exercise);
    const PracticeRecordInput input{"", "2026-12-18", "", session, 0};
    const auto unwritable = hodgson::save_practice_record("missing/record.pdf", input, Language::english);
    EXPECT_EQ(unwritable.status, ExportStatus::write_failed);
    hodgson_test::write_file("record.pdf", "an older record");
    hodgson_test::write_file("Vazir.ttf", "not a font");
    const auto unusable = hodgson::save_practice_record("record.pdf", input, Language::persian);
    EXPECT_EQ(unusable.status, ExportStatus::font_unusable);
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"Vazir.ttf", "record.pdf"}));
    EXPECT_EQ(hodgson_test::read_file("record.pdf"), "an older record");
    // A good save replaces it whole.
    ASSERT_TRUE(hodgson::save_practice_record("record.pdf", input, Language::english).ok());
    EXPECT_TRUE(read_pdf("record.pdf").loaded);
}

}  // namespace
