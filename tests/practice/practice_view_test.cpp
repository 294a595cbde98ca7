// SPDX-License-Identifier: GPL-3.0-or-later

// What the Practice window shows of a session, on the six-job example: the
// picture each kind of question stands on and what it withholds, the reply
// to each kind of answer, the progress and the summary in both languages.

#include "hodgson/practice/practice.h"
#include "hodgson/practice/practice_view.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using hodgson::Job;
using hodgson::Language;
using hodgson::practice::Exercise;
using hodgson::practice::QuestionKind;
using hodgson::practice::Session;

// Pass 1 places job 1 (step 1) and job 2 (step 2), which finishes at 6 after
// its due date 5 and goes; pass 2 places jobs 3 to 6 after job 1 (steps 5 to 8).
const std::vector<Job> six_jobs{{1, 2, 3}, {2, 4, 5}, {3, 3, 7}, {4, 1, 8}, {5, 2, 9}, {6, 3, 12}};

TEST(PracticeView, EachQuestionStandsOnItsStepWithTheAnswerWithheld) {
    const Exercise exercise(six_jobs);
    const auto& questions = exercise.questions();
    ASSERT_EQ(questions.size(), 16U);
    struct Expected {
        std::size_t question;
        QuestionKind kind;
        std::size_t step;
        std::optional<std::size_t> completion_of;  // EDD index
        std::optional<std::size_t> lateness_of;
        bool goes;
        bool table_order;
        bool passes;
    };
    const Expected expected[] = {
        {0, QuestionKind::order, 0, {}, {}, false, true, false},
        {3, QuestionKind::finish, 2, 1, {}, false, false, false},
        {4, QuestionKind::on_time, 2, {}, 1, false, false, false},
        {5, QuestionKind::goes, 2, {}, {}, true, false, false},
        {6, QuestionKind::finish, 5, 2, {}, false, false, false},
        {14, QuestionKind::final_on_time, 0, {}, {}, false, true, true},
        {15, QuestionKind::final_late, 0, {}, {}, false, true, true},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.question);
        const auto& question = questions[e.question];
        ASSERT_EQ(question.kind, e.kind);
        const hodgson::practice::QuestionPicture picture = hodgson::practice::question_picture(question);
        EXPECT_EQ(picture.step, e.step);
        EXPECT_EQ(picture.withheld.completion_of, e.completion_of);
        EXPECT_EQ(picture.withheld.lateness_of, e.lateness_of);
        EXPECT_EQ(picture.withheld.goes, e.goes);
        EXPECT_EQ(picture.withheld.table_order, e.table_order);
        EXPECT_EQ(picture.withheld.passes, e.passes);
        // No picture tells how many passes there are.
        EXPECT_TRUE(picture.withheld.totals);
    }
}

TEST(PracticeView, RepliesSayRightTheHintOrTheAnswer) {
    const Exercise exercise(six_jobs);
    Session session(exercise);
    const auto reply = [&](const char* typed, Language language = Language::english) {
        const auto& asked = exercise.questions()[session.current_index()];
        return hodgson::practice::reply_text(exercise, asked, session.answer(typed), language);
    };
    EXPECT_EQ(hodgson::practice::progress_text(session, Language::english), "0 of 16 questions done");
    EXPECT_EQ(reply("1 2 3 4 5 6"), "Right.");
    // "Job 1 starts at 0. When does it finish?"
    EXPECT_EQ(reply("soon"), "Not read as an answer; no try counted. Expected a number.");
    EXPECT_EQ(reply("3"), "Not right. A job finishes at its start plus its processing time.");
    EXPECT_EQ(reply("4"), "Not right again. The answer to “Job 1 starts at 0. When does it finish?” is 2.");
    EXPECT_EQ(hodgson::practice::progress_text(session, Language::english), "2 of 16 questions done");
    // "Is job 1 on time?", in Persian: "درست نیست. کار وقتی به‌موقع است که دیرتر از موعد تحویلش تمام نشود."
    EXPECT_EQ(reply("l", Language::persian),
              "\u062F\u0631\u0633\u062A \u0646\u06CC\u0633\u062A. \u06A9\u0627\u0631 \u0648\u0642\u062A\u06CC "
              "\u0628\u0647\u200C\u0645\u0648\u0642\u0639 \u0627\u0633\u062A \u06A9\u0647 \u062F\u06CC\u0631\u062A\u0631 "
              "\u0627\u0632 \u0645\u0648\u0639\u062F \u062A\u062D\u0648\u06CC\u0644\u0634 \u062A\u0645\u0627\u0645 "
              "\u0646\u0634\u0648\u062F.");
    // Said under the next question, the revealed answer names its own.
    EXPECT_EQ(reply("l", Language::persian),
              "باز هم درست نیست. پاسخ پرسش «آیا کار 1 به\u200cموقع است؟» این است: به\u200cموقع.");
    // "درست است."
    EXPECT_EQ(reply("\u06F6", Language::persian), "\u062F\u0631\u0633\u062A \u0627\u0633\u062A.");
}

TEST(PracticeView, SummaryCountsTheFirstTriesTheMistakesByKindAndTheTime) {
    const Exercise exercise(six_jobs);
    Session session(exercise);
    // Right at the first try except: the order at the second try, job 1's
    // completion revealed, job 2's lateness revealed, the late jobs revealed:
    // four mistakes, one of each of four kinds.
    const char* const answers[] = {"2 1 3 4 5 6", "1 2 3 4 5 6", "3", "3", "o", "6", "o", "o", "2", "5", "o",
                                   "6", "o", "8", "o", "11", "o", "1 3 4 5 6", "3", "4"};
    for (const char* answer : answers) session.answer(answer);
    ASSERT_TRUE(session.finished());
    EXPECT_EQ(hodgson::practice::summary_text(session, std::chrono::seconds(3725), Language::english),
              "Done: 12 of 16 answers right at the first try.\n"
              "Mistakes: order 1, completion time 1, on time / late 1, job that goes 0, final answer 1.\n"
              "Time taken: 62 min 5 s.");
    // "پایان: 12 پاسخ از 16 پاسخ در بار نخست درست بود."
    // "اشتباه‌ها: ترتیب 1، زمان تکمیل 1، به‌موقع / با تأخیر 1، کاری که حذف می‌شود 0، پاسخ پایانی 1."
    // "زمان صرف‌شده: 0 دقیقه و 59 ثانیه."
    EXPECT_EQ(hodgson::practice::summary_text(session, std::chrono::seconds(59), Language::persian),
              "\u067E\u0627\u06CC\u0627\u0646: 12 \u067E\u0627\u0633\u062E \u0627\u0632 16 \u067E\u0627\u0633\u062E "
              "\u062F\u0631 \u0628\u0627\u0631 \u0646\u062E\u0633\u062A \u062F\u0631\u0633\u062A \u0628\u0648\u062F.\n"
              "\u0627\u0634\u062A\u0628\u0627\u0647\u200C\u0647\u0627: \u062A\u0631\u062A\u06CC\u0628 1\u060C "
              "\u0632\u0645\u0627\u0646 \u062A\u06A9\u0645\u06CC\u0644 1\u060C "
              "\u0628\u0647\u200C\u0645\u0648\u0642\u0639 / \u0628\u0627 \u062A\u0623\u062E\u06CC\u0631 1\u060C "
              "\u06A9\u0627\u0631\u06CC \u06A9\u0647 \u062D\u0630\u0641 \u0645\u06CC\u200C\u0634\u0648\u062F 0\u060C "
              "\u067E\u0627\u0633\u062E \u067E\u0627\u06CC\u0627\u0646\u06CC 1.\n"
              "\u0632\u0645\u0627\u0646 \u0635\u0631\u0641\u200C\u0634\u062F\u0647: 0 \u062F\u0642\u06CC\u0642\u0647 "
              "\u0648 59 \u062B\u0627\u0646\u06CC\u0647.");
}

}  // namespace
