// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader is told of a step: the state in short words and the
// details the picture shows, in both languages, for the worked example with
// one late job.

#include "hodgson/steps/step_model.h"
#include "hodgson/steps/step_speech.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using hodgson::Job;
using hodgson::Language;
using hodgson::steps::StepModel;

// Columns are job number, time and due date. Pass 1 places job 1 (0 to 2) and job 2 (2 to 6); 6 >
// 5, so job 2, the longest placed, is dropped. Pass 2 starts again at 0 and ends jobs 1, 3, 4, 5
// and 6 at 2, 5, 6, 8 and 11, all in time.
const std::vector<Job> one_late = {{1, 2, 3}, {2, 4, 5}, {3, 3, 7}, {4, 1, 8}, {5, 2, 9}, {6, 3, 12}};

// Steps count from 0 here but from 1 in the text, so step 10 reads "step 11 of 11".
std::string state_of(const StepModel& model, std::size_t step, Language language) {
    return hodgson::steps::step_state_text(model, model.state(step), language);
}

// The default of 20 exceeds the six jobs, so only a test that passes a smaller limit sees the list
// cut.
std::string details_of(const StepModel& model, std::size_t step, Language language, std::size_t listed = 20) {
    return hodgson::steps::step_details_text(model, model.state(step), language, listed);
}

TEST(StepSpeech, StateInEnglish) {
    const StepModel model(one_late);
    ASSERT_EQ(model.step_count(), 11u);
    EXPECT_EQ(state_of(model, 0, Language::english), "Before the first pass, step 1 of 11; placed 0, dropped 0");
    EXPECT_EQ(state_of(model, 1, Language::english), "Pass 1 of 2, step 2 of 11; placed 1, dropped 0");
    EXPECT_EQ(state_of(model, 2, Language::english),
              "Pass 1 of 2, step 3 of 11; placed 2, dropped 0; job 2 late: 6 > 5; longest job 2 goes");
    // The removal step still counts job 2 as placed and keeps the late wording, while dropped
    // already rises to 1.
    EXPECT_EQ(state_of(model, 3, Language::english),
              "Pass 1 of 2, step 4 of 11; placed 2, dropped 1; job 2 late: 6 > 5; longest job 2 goes");
    EXPECT_EQ(state_of(model, 5, Language::english), "Pass 2 of 2, step 6 of 11; placed 2, dropped 1");
    EXPECT_EQ(state_of(model, 10, Language::english), "Pass 2 of 2, step 11 of 11; placed 5, dropped 1");
}

TEST(StepSpeech, StateInPersian) {
    const StepModel model(one_late);
    EXPECT_EQ(state_of(model, 0, Language::persian),
              "پیش از دور نخست، گام 1 از 11؛ جای\u200cگرفته 0، حذف\u200cشده 0");
    EXPECT_EQ(state_of(model, 3, Language::persian),
              "دور 1 از 2، گام 4 از 11؛ جای\u200cگرفته 2، حذف\u200cشده 1؛ کار 2 با تأخیر: 6 > 5؛ "
              "طولانی\u200cترین کار، کار 2، حذف می\u200cشود");
}

TEST(StepSpeech, DetailsNameTheLateJobsAndThePass) {
    const StepModel model(one_late);
    EXPECT_EQ(details_of(model, 0, Language::english), "");
    EXPECT_EQ(details_of(model, 2, Language::english), "This pass: job 1 from 0 to 2, job 2 from 2 to 6");
    // The 2 after "Late jobs:" is a job number, not a count.
    EXPECT_EQ(details_of(model, 5, Language::english), "Late jobs: 2\nThis pass: job 1 from 0 to 2, job 3 from 2 to 5");
    // Pass 2 has five jobs placed by now; with two listed, "3 more" remain.
    EXPECT_EQ(details_of(model, 8, Language::english, 2),
              "Late jobs: 2\nThis pass: job 1 from 0 to 2, job 3 from 2 to 5 and 3 more");
    EXPECT_EQ(details_of(model, 5, Language::persian),
              "کارهای با تأخیر: 2\nدر این دور: کار 1 از 0 تا 2، کار 3 از 2 تا 5");
}

TEST(StepSpeech, SpeechAndReading) {
    // A sentence already ending in a full stop gets no second one.
    EXPECT_EQ(hodgson::steps::step_speech("Delay: Job 2 removed.", "state"), "Delay: Job 2 removed. state");
    EXPECT_EQ(hodgson::steps::step_speech("Final Sequence: [1]", "state"), "Final Sequence: [1]. state");
    // Empty details leave no trailing line break.
    EXPECT_EQ(hodgson::steps::step_reading("a", "b", ""), "a\nb");
    EXPECT_EQ(hodgson::steps::step_reading("a", "b", "c\nd"), "a\nb\nc\nd");
}

}  // namespace
