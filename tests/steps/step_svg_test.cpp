// SPDX-License-Identifier: GPL-3.0-or-later

// A step's picture as SVG, on the worked table 1,4,5 / 2,3,6 / 3,2,7 /
// 4,5,9 / 5,1,10: the cards marked as the window marks them, the texts
// escaped, the late list and the strip; and a pass of many jobs, a pixel
// each, drawn as few bars as it has colours.

#include "hodgson/chart/svg.h"
#include "hodgson/steps/step_model.h"
#include "hodgson/steps/step_picture.h"
#include "hodgson/steps/step_svg.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using hodgson::Job;
using hodgson::Language;
using hodgson::steps::StepModel;

const std::vector<Job> worked{{1, 4, 5}, {2, 3, 6}, {3, 2, 7}, {4, 5, 9}, {5, 1, 10}};

std::string svg_at(const StepModel& model, std::size_t step, Language language, double width = 800) {
    const hodgson::chart::SvgTextMeasure measure;
    const std::string sentence = model.sentence(step, language);
    const auto picture =
        hodgson::steps::lay_out_step(model, model.state(step), sentence, language, width, 460, measure);
    return hodgson::steps::step_svg(picture, "The current step", sentence);
}

std::size_t count(std::string_view text, std::string_view part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) {
        ++found;
    }
    return found;
}

// The number on the card whose group starts with `group`.
std::string card_number(const std::string& svg, std::string_view group) {
    const std::size_t card = svg.find(group);
    if (card == std::string::npos) return {};
    const std::size_t number = svg.find("class=\"card-number\"", card);
    const std::size_t start = svg.find('>', number) + 1;
    return svg.substr(start, svg.find('<', start) - start);
}

TEST(StepSvg, MarksTheLateJobAndTheJobThatGoes) {
    const StepModel model(worked);
    // Step 3: job 2 placed, finishing at 7 after its due date 6; job 1, the
    // longer of the two, goes.
    const std::string svg = svg_at(model, 2, Language::english);
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0U);
    EXPECT_NE(svg.find("<title>The current step</title>"), std::string::npos);
    EXPECT_EQ(card_number(svg, "<g class=\"card placed current late\">"), "2");
    EXPECT_EQ(card_number(svg, "<g class=\"card placed chosen\">"), "1");
    EXPECT_EQ(count(svg, "<g class=\"card"), 5U);
    EXPECT_EQ(count(svg, "class=\"goes-ring\""), 1U);
    EXPECT_NE(svg.find(">late: Cj=7 &gt; dj=6</text>"), std::string::npos);
    EXPECT_NE(svg.find(">Late jobs (0):</text>"), std::string::npos);
    // The strip: job 1 on time from 0 to 4, job 2 late from 4 to 7, hatched.
    EXPECT_EQ(count(svg, "class=\"bar on-time\""), 1U);
    EXPECT_EQ(count(svg, "class=\"bar late\""), 1U);
    EXPECT_NE(svg.find("fill=\"url(#step-late-hatch)\""), std::string::npos);
    EXPECT_EQ(svg.find("url(#late-hatch)"), std::string::npos);
}

TEST(StepSvg, DelayStepListsTheDroppedJobAndNoLongerMarksIt) {
    const StepModel model(worked);
    const std::string svg = svg_at(model, 3, Language::english);
    EXPECT_NE(svg.find("<desc>Delay: Job 1 with tj=4 removed because Cj=7 &gt; dj=5.</desc>"), std::string::npos);
    EXPECT_EQ(count(svg, "<g class=\"card"), 4U);
    EXPECT_EQ(count(svg, "class=\"goes-ring\""), 0U);
    EXPECT_NE(svg.find(">Late jobs (1):</text>"), std::string::npos);
    EXPECT_EQ(count(svg, "class=\"chip newest\""), 1U);
}

TEST(StepSvg, PersianTextsRunRightToLeft) {
    const StepModel model(worked);
    const std::string svg = svg_at(model, 3, Language::persian);
    EXPECT_NE(svg.find("xml:lang=\"fa\""), std::string::npos);
    EXPECT_NE(svg.find("direction=\"rtl\""), std::string::npos);
    EXPECT_NE(svg.find("Vazir"), std::string::npos);
}

TEST(StepSvg, ManyNarrowBarsOfOneColourAreDrawnAsOne) {
    // 2,000 jobs of time 1 due at 1,000: the last step shows the final
    // pass, a thousand jobs on time, each narrower than a pixel at 800.
    std::vector<Job> jobs;
    for (std::int64_t k = 1; k <= 2000; ++k) jobs.push_back({k, 1, 1000});
    const StepModel model(jobs);
    const std::string svg = svg_at(model, model.step_count() - 1, Language::english);
    EXPECT_EQ(count(svg, "class=\"bar on-time\""), 1U);
    EXPECT_EQ(count(svg, "class=\"bar late\""), 0U);
    // In the middle of a pass that ends late: the on-time bars as one, the
    // late one on its own.
    const std::size_t delay = model.drop_steps()[500];
    const std::string late = svg_at(model, delay - 1, Language::english);
    EXPECT_EQ(count(late, "class=\"bar on-time\""), 1U);
    EXPECT_EQ(count(late, "class=\"bar late\""), 1U);
}

}  // namespace
