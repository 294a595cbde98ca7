// SPDX-License-Identifier: GPL-3.0-or-later

// The line under a drop's trace sentence, in both languages, for tables
// worked out by hand: at which steps it stands and what it says.

#include "hodgson/steps/drop_explanation.h"
#include "hodgson/steps/step_model.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using hodgson::Job;
using hodgson::Language;
using hodgson::steps::drop_explanation;
using hodgson::steps::StepModel;

struct Case {
    const char* name;
    std::vector<Job> table;
    // The steps that have the line, with the line in English and in Persian;
    // every other step has none.
    std::map<std::size_t, std::pair<std::string, std::string>> lines;
};

std::vector<Case> cases() {
    // 10 (tj 3, dj 6), 11 (2, 6), 15 (3, 7): 10 ends at 3, 11 at 5, 15 at
    // 8 > 7. Of the jobs placed, 10 and 15 take 3, and the first of equals,
    // 10, goes. The trace says "Cj=8 > dj=6" with job 10's due date.
    const std::pair<std::string, std::string> teacher{
        "Job 15 finishes at 8, after its due date 7. The longest job so far, job 10 (tj = 3), goes.",
        "کار 15 در زمان 8 تمام می\u200cشود، پس از موعد تحویل خودش یعنی 7. طولانی\u200cترین کار تا اینجا، "
        "کار 10 (tj = 3)، حذف می\u200cشود."};
    // 1 (2, 3), 2 (4, 5), 3 (3, 7), 4 (1, 8), 5 (2, 9), 6 (3, 12): job 2 ends
    // at 6 > 5 and is itself the longer of the two placed; the second pass
    // places 1, 3, 4, 5, 6 at 2, 5, 6, 8, 11, all on time.
    const std::pair<std::string, std::string> six{
        "Job 2 finishes at 6, after its due date 5. It is itself the longest job so far (tj = 4), so it goes.",
        "کار 2 در زمان 6 تمام می\u200cشود، پس از موعد تحویل خودش یعنی 5. خود این کار طولانی\u200cترین کار تا "
        "اینجاست (tj = 4)، پس همین کار حذف می\u200cشود."};
    // 1 (4, 6), 2 (3, 7), 3 (2, 8), 4 (5, 9), 5 (1, 10): job 3 ends at 9 > 8
    // and job 1 (tj 4) goes; then job 4 ends at 3 + 2 + 5 = 10 > 9 and goes
    // itself.
    const std::pair<std::string, std::string> five_first{
        "Job 3 finishes at 9, after its due date 8. The longest job so far, job 1 (tj = 4), goes.",
        "کار 3 در زمان 9 تمام می\u200cشود، پس از موعد تحویل خودش یعنی 8. طولانی\u200cترین کار تا اینجا، "
        "کار 1 (tj = 4)، حذف می\u200cشود."};
    const std::pair<std::string, std::string> five_second{
        "Job 4 finishes at 10, after its due date 9. It is itself the longest job so far (tj = 5), so it goes.",
        "کار 4 در زمان 10 تمام می\u200cشود، پس از موعد تحویل خودش یعنی 9. خود این کار طولانی\u200cترین کار تا "
        "اینجاست (tj = 5)، پس همین کار حذف می\u200cشود."};
    return {
        // Steps: 0 initial, 1-3 placing 10, 11, 15, 4 the drop, 5-6, 7-8 the outcome.
        {"teacher's example", {{10, 3, 6}, {11, 2, 6}, {15, 3, 7}}, {{3, teacher}, {4, teacher}}},
        {"six jobs", {{1, 2, 3}, {2, 4, 5}, {3, 3, 7}, {4, 1, 8}, {5, 2, 9}, {6, 3, 12}}, {{2, six}, {3, six}}},
        {"five jobs",
         {{1, 4, 6}, {2, 3, 7}, {3, 2, 8}, {4, 5, 9}, {5, 1, 10}},
         {{3, five_first}, {4, five_first}, {7, five_second}, {8, five_second}}},
        {"nothing late", {{1, 2, 5}, {2, 2, 5}}, {}},
    };
}

TEST(DropExplanation, NamesTheLateJobAndTheJobThatGoesAtBothStepsOfADrop) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const StepModel model(c.table);
        for (std::size_t step = 0; step < model.step_count(); ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            const auto line = c.lines.find(step);
            EXPECT_EQ(drop_explanation(model, step, Language::english), line == c.lines.end() ? "" : line->second.first);
            EXPECT_EQ(drop_explanation(model, step, Language::persian), line == c.lines.end() ? "" : line->second.second);
        }
        EXPECT_THROW((void)drop_explanation(model, model.step_count(), Language::english), std::out_of_range);
    }
}

TEST(DropExplanation, TheTraceLineKeepsItsOwnWording) {
    // The line is said beside the trace, not instead of it.
    const StepModel model(std::vector<Job>{{10, 3, 6}, {11, 2, 6}, {15, 3, 7}});
    EXPECT_EQ(model.sentence(4, Language::english), "Delay: Job 10 with tj=3 removed because Cj=8 > dj=6.");
}

}  // namespace
