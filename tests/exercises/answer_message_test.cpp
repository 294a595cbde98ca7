// SPDX-License-Identifier: GPL-3.0-or-later

// The words of each verdict and of a failed generation, written out here in
// full in both languages (Persian as code points: letters U+06CC and U+06A9,
// zero-width non-joiners U+200C, in logical order).

#include "hodgson/exercises/answer_check.h"
#include "hodgson/exercises/exercise_messages.h"

#include "utf8_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using hodgson::Job;
using hodgson::Language;
using hodgson::exercises::answer_message;
using hodgson::exercises::check_answer;

// Each entry holds a job number, a processing time and a due date. By due date, job 1 ends at 2
// and job 2 would end at 6, after 5, so the longest job so far, job 2 with time 4, is dropped.
// Jobs 3 and 4 then end at 5 and 6. This gives [1, 3, 4] with one job late, and the expected
// sentences below depend on it, so a changed number here changes their words.
const std::vector<Job> four_jobs{{1, 2, 3}, {2, 4, 5}, {3, 3, 7}, {4, 1, 8}};

// Runs the check and the wording in one step, so an expectation fails on a wrong verdict as well
// as on a wrong sentence.
std::string english(std::string_view answer, const std::vector<Job>& table = four_jobs) {
    return answer_message(check_answer(table, answer), Language::english);
}

// Decodes the UTF-8 message into code points, so that it can be compared with the U literals
// below, whose escapes name one code point each.
std::u32string persian(std::string_view answer, const std::vector<Job>& table = four_jobs) {
    return *hodgson_test::decode_utf8(answer_message(check_answer(table, answer), Language::persian));
}

TEST(AnswerMessage, EveryVerdictInEnglish) {
    EXPECT_EQ(english("1, 3, 4"),
              "Right: every job you named is on time, and no order leaves fewer jobs late (1 late). "
              "It is the answer Hodgson's algorithm gives.");
    // The jobs end at 2, 3 and 6 against due dates 3, 8 and 7. The set is the same as Hodgson's
    // and only the order differs, so the second sentence changes while the first stays.
    EXPECT_EQ(english("1 4 3"),
              "Right: every job you named is on time, and no order leaves fewer jobs late (1 late). "
              "Hodgson's algorithm keeps the same jobs on time, in the order [1, 3, 4].");
    // The jobs end at 4, 7 and 8 against due dates 5, 7 and 8: ending exactly on the due date
    // counts as on time.
    EXPECT_EQ(english("2 3 4"),
              "Right: every job you named is on time, and no order leaves fewer jobs late (1 late). "
              "It is another optimal answer; Hodgson's algorithm gives [1, 3, 4].");
    // Job 3 ends at 3 and job 1 at 5, after its due date 3. In the order 1, 3, 4 the ends would be
    // 2, 5 and 6, all on time, hence the second sentence.
    EXPECT_EQ(english("3 1 4"),
              "Not right: in your order job 1 finishes at 5, after its due date 3. "
              "The same jobs in due-date order would all be on time.");
    // Job 1 ends at 2 and job 2 at 6. The answer is already in due-date order, so reordering
    // cannot help and the hint of the previous case must not appear.
    EXPECT_EQ(english("1 2 3"), "Not right: in your order job 2 finishes at 6, after its due date 5.");
    // Job 3 alone leaves 3 of the 4 jobs late, 2 more than needed. Each late job fits beside it on
    // its own: with job 1 the ends are 2 and 5, with job 2 they are 4 and 7, with job 4 they are 3
    // and 4. The list does not say that they fit together.
    EXPECT_EQ(english("3"),
              "Not the fewest: every job you named is on time, but 2 fewer can be late: your answer leaves 3 "
              "late, and 1 is the fewest possible. Each of these late jobs could join your answer, with all its "
              "jobs on time in due-date order: [1, 2, 4].");
    // Job 1 ends at 5, just on time, and either other job after it would end at 8, past 6. Jobs 2
    // and 3 without it end at 3 and 6, so one late job is reachable only by giving up job 1.
    EXPECT_EQ(english("1", {{1, 5, 5}, {2, 3, 6}, {3, 3, 6}}),
              "Not the fewest: every job you named is on time, but 1 fewer can be late: your answer leaves 2 "
              "late, and 1 is the fewest possible. No late job can simply join your answer: fewer late jobs "
              "need another choice of on-time jobs.");
    // The quotation marks typed by the user are part of the rejected word, so they show up inside
    // the message's own curly quotes.
    EXPECT_EQ(english("1, \"4\""), "Invalid answer: “\"4\"” is not a job number.");
    EXPECT_EQ(english("1, 9"), "Invalid answer: the table has no job 9.");
    EXPECT_EQ(english("4 4"), "Invalid answer: job 4 is named twice.");
    // The answer names a number that the table does hold; the fault lies in the table, so the
    // message speaks of the table and not of an invalid answer.
    EXPECT_EQ(english("1", {{1, 2, 3}, {1, 4, 5}}),
              "This table cannot be checked: job number 1 appears more than once, and a check needs every job "
              "number to be unique.");
}

// The second answer is typed with Persian digits and Persian commas and must be read like 3, 1, 4.
// The messages themselves write their numbers in ASCII digits.
TEST(AnswerMessage, VerdictsInPersian) {
    // درست است: همه کارهایی که نوشته‌اید به‌موقع‌اند و هیچ ترتیبی کارهای با
    // تأخیر کمتری ندارد (1 کار با تأخیر). این یک پاسخ بهینه دیگر است؛ پاسخ
    // الگوریتم هاجسون [1, 3, 4] است.
    EXPECT_EQ(persian("2 3 4"),
              U"\u062F\u0631\u0633\u062A \u0627\u0633\u062A: \u0647\u0645\u0647 \u06A9\u0627\u0631\u0647\u0627\u06CC"
              U"\u06CC \u06A9\u0647 \u0646\u0648\u0634\u062A\u0647\u200C\u0627\u06CC\u062F \u0628\u0647\u200C\u0645"
              U"\u0648\u0642\u0639\u200C\u0627\u0646\u062F \u0648 \u0647\u06CC\u0686 \u062A\u0631\u062A\u06CC\u0628"
              U"\u06CC \u06A9\u0627\u0631\u0647\u0627\u06CC \u0628\u0627 \u062A\u0623\u062E\u06CC\u0631 \u06A9\u0645"
              U"\u062A\u0631\u06CC \u0646\u062F\u0627\u0631\u062F (1 \u06A9\u0627\u0631 \u0628\u0627 \u062A\u0623"
              U"\u062E\u06CC\u0631). \u0627\u06CC\u0646 \u06CC\u06A9 \u067E\u0627\u0633\u062E \u0628\u0647\u06CC"
              U"\u0646\u0647 \u062F\u06CC\u06AF\u0631 \u0627\u0633\u062A\u061B \u067E\u0627\u0633\u062E \u0627"
              U"\u0644\u06AF\u0648\u0631\u06CC\u062A\u0645 \u0647\u0627\u062C\u0633\u0648\u0646 [1, 3, 4] \u0627"
              U"\u0633\u062A.");
    // نادرست: در ترتیب شما کار 1 در زمان 5 تمام می‌شود، بعد از موعد تحویلش
    // یعنی 3. همین کارها به ترتیب موعد تحویل همه به‌موقع تمام می‌شدند.
    EXPECT_EQ(persian("\xDB\xB3\xD8\x8C \xDB\xB1\xD8\x8C \xDB\xB4"),  // ۳، ۱، ۴
              U"\u0646\u0627\u062F\u0631\u0633\u062A: \u062F\u0631 \u062A\u0631\u062A\u06CC\u0628 \u0634\u0645"
              U"\u0627 \u06A9\u0627\u0631 1 \u062F\u0631 \u0632\u0645\u0627\u0646 5 \u062A\u0645\u0627\u0645 \u0645"
              U"\u06CC\u200C\u0634\u0648\u062F\u060C \u0628\u0639\u062F \u0627\u0632 \u0645\u0648\u0639\u062F "
              U"\u062A\u062D\u0648\u06CC\u0644\u0634 \u06CC\u0639\u0646\u06CC 3. \u0647\u0645\u06CC\u0646 \u06A9"
              U"\u0627\u0631\u0647\u0627 \u0628\u0647 \u062A\u0631\u062A\u06CC\u0628 \u0645\u0648\u0639\u062F "
              U"\u062A\u062D\u0648\u06CC\u0644 \u0647\u0645\u0647 \u0628\u0647\u200C\u0645\u0648\u0642\u0639 "
              U"\u062A\u0645\u0627\u0645 \u0645\u06CC\u200C\u0634\u062F\u0646\u062F.");
    // پاسخ نامعتبر: کار 4 دو بار آمده است.
    EXPECT_EQ(persian("4 4"),
              U"\u067E\u0627\u0633\u062E \u0646\u0627\u0645\u0639\u062A\u0628\u0631: \u06A9\u0627\u0631 4 \u062F"
              U"\u0648 \u0628\u0627\u0631 \u0622\u0645\u062F\u0647 \u0627\u0633\u062A.");
}

// The window names at most so many jobs of a list, then how many more.
TEST(AnswerMessage, LongListsCutShort) {
    // One check result serves all the limits and both languages below: the limit shortens the
    // wording only, not the list that the check found.
    const auto check = check_answer(four_jobs, "3");  // could join: [1, 2, 4]
    const std::string not_fewest =
        "Not the fewest: every job you named is on time, but 2 fewer can be late: your answer leaves 3 late, and "
        "1 is the fewest possible. Each of these late jobs could join your answer, with all its jobs on time in "
        "due-date order: ";
    // A limit equal to the length of the list cuts nothing, so no count of further jobs is added.
    EXPECT_EQ(answer_message(check, Language::english, 3), not_fewest + "[1, 2, 4].");
    EXPECT_EQ(answer_message(check, Language::english, 2), not_fewest + "[1, 2, \u2026 and 1 more].");
    // With a limit of 0 no job is named, and the ellipsis must then stand without a comma before
    // it.
    EXPECT_EQ(answer_message(check, Language::english, 0), not_fewest + "[\u2026 and 3 more].");
    // ... [1, … و 2 کار دیگر].
    const std::u32string persian_list =
        *hodgson_test::decode_utf8(answer_message(check, Language::persian, 1));
    EXPECT_TRUE(persian_list.ends_with(U"[1, \u2026 \u0648 2 \u06A9\u0627\u0631 \u062F\u06CC\u06AF\u0631]."));
    // Hodgson's own answer, named in the verdict of another optimal answer.
    EXPECT_EQ(answer_message(check_answer(four_jobs, "2 3 4"), Language::english, 1),
              "Right: every job you named is on time, and no order leaves fewer jobs late (1 late). "
              "It is another optimal answer; Hodgson's algorithm gives [1, \u2026 and 2 more].");
}

TEST(GenerationMessage, NoTableAndParametersOutOfRange) {
    using hodgson::exercises::ExerciseParameter;
    using hodgson::exercises::ExerciseParameters;
    using hodgson::exercises::generate_exercise;
    using hodgson::exercises::generation_message;
    // The same p is changed step by step through the next three expectations, so their order
    // matters. Tightness and range 0 put every due date at the total time, where no order makes a
    // job late, so 2 late jobs never turn up.
    ExerciseParameters p;
    p.jobs = 3;
    p.tightness = 0;
    p.range = 0;
    p.late_jobs = 2;
    EXPECT_EQ(generation_message(generate_exercise(p), p, Language::english),
              "No table with exactly 2 late jobs turned up in 10000 tries. Try another tightness or range of the "
              "due dates, or another number of late jobs.");
    // Without the late count the same parameters give a table, and success has an empty message.
    p.late_jobs.reset();
    EXPECT_EQ(generation_message(generate_exercise(p), p, Language::english), "");
    // The window holds a single value, the total time, which cannot serve 3 jobs with different
    // due dates.
    p.distinct_due_dates = true;
    EXPECT_EQ(generation_message(generate_exercise(p), p, Language::english),
              "The due dates cannot all differ: their range holds fewer whole numbers than there are jobs. Choose "
              "a wider range of the due dates or longer processing times.");

    struct Case {
        ExerciseParameters p;
        std::string expected;
    };
    ExerciseParameters jobs;
    jobs.jobs = 0;
    ExerciseParameters min_time;
    // The upper limit in the expected message is the longest time, here the default 10, not the
    // general limit of 1000000.
    min_time.min_time = 0;
    ExerciseParameters max_time;
    // Both values lie within the general limits and only their order is wrong. The message names
    // the longest time and starts its range at the shortest, 5.
    max_time.min_time = 5;
    max_time.max_time = 2;
    ExerciseParameters tightness;
    // The field holds hundredths, so 120 means 1.2, while the message gives the range as the
    // fraction a user knows, from 0 to 1.
    tightness.tightness = 120;
    ExerciseParameters range;
    range.range = -5;
    ExerciseParameters late;
    // One more than the default 10 jobs; the upper limit in the message follows the number of
    // jobs.
    late.late_jobs = 11;
    const Case cases[] = {
        {jobs, "Number of jobs: from 1 to 1000, please."},
        {min_time, "Shortest processing time: from 1 to 10, please."},
        {max_time, "Longest processing time: from 5 to 1000000, please."},
        {tightness, "Tightness of the due dates (TF): from 0 to 1, please."},
        {range, "Range of the due dates (RDD): from 0 to 1, please."},
        {late, "Exactly this many late jobs: from 0 to 10, please."},
    };
    for (const Case& c : cases) {
        // The parameters are passed to the message as well as to the generator, because some of
        // the ranges it states depend on them.
        EXPECT_EQ(generation_message(generate_exercise(c.p), c.p, Language::english), c.expected);
    }
}

}  // namespace
