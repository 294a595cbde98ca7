// SPDX-License-Identifier: GPL-3.0-or-later

// Choosing the axis's step: the smallest of 1, 2, 5, 10, 20, 50, ... whose
// intervals hold the widest label and a gap. Cases worked out by hand with
// labels 7 pixels per digit and a 12-pixel gap.

#include "ticks.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using hodgson::CompletionTime;
using hodgson::chart::detail::choose_ticks;

double seven_per_digit(const std::string& label) { return 7.0 * static_cast<double>(label.size()); }

struct TickCase {
    std::string name;
    CompletionTime latest;
    double width;
    CompletionTime step;
    CompletionTime end;
};

void PrintTo(const TickCase& c, std::ostream* os) { *os << c.name; }

class TickChoice : public testing::TestWithParam<TickCase> {};

TEST_P(TickChoice, SmallestRoundStepWhoseLabelsFit) {
    const TickCase& c = GetParam();
    const auto scale = choose_ticks(c.latest, c.width, 12, seven_per_digit);
    EXPECT_EQ(scale.step, c.step);
    EXPECT_EQ(scale.end, c.end);
}

constexpr std::uint64_t max64 = std::numeric_limits<std::uint64_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Cases, TickChoice,
    testing::Values(
        // 10 intervals of 95.4 px hold "10" (14 px) and the gap.
        TickCase{"TenUnitsOneTickEach", CompletionTime(10), 954, CompletionTime(1), CompletionTime(10)},
        // Step 1: 95 intervals of 10 px; 2: 48 of 19.9; 5: 19 of 50.2 >= 14 + 12.
        TickCase{"NinetyFiveUnits", CompletionTime(95), 954, CompletionTime(5), CompletionTime(95)},
        // Step 5 would need 13 intervals of 7.7 px for "65"; 10: 7 of 14.3 < 26; 20: 4 of 25 < 26; 50: 2 of 50.
        TickCase{"EndRoundedUpToTheStep", CompletionTime(61), 100, CompletionTime(50), CompletionTime(100)},
        TickCase{"OneUnit", CompletionTime(1), 954, CompletionTime(1), CompletionTime(1)},
        TickCase{"NothingBecomesOneUnit", CompletionTime(0), 954, CompletionTime(1), CompletionTime(1)},
        // Not even one interval fits: one step covers everything.
        TickCase{"TooNarrowForTwoLabels", CompletionTime(123456), 10, CompletionTime(200000), CompletionTime(200000)},
        // 2^64 - 1 = 18446744073709551615 (20 digits, 21 in the end label):
        // 5e18 gives 4 intervals of 250 px for "20000000000000000000" (140 px).
        TickCase{"JustBelowTwoToTheSixtyFour", CompletionTime(max64), 1000, CompletionTime(5'000'000'000'000'000'000ULL),
                 CompletionTime(1, 1553255926290448384ULL)},
        // 2^64 + 2^63: 5e18 gives 6 intervals of 133 px, too few for 152; 1e19
        // gives 3, and the end 3e19 needs the high half.
        TickCase{"PastTwoToTheSixtyFour", CompletionTime(1, 1ULL << 63), 800, CompletionTime(10'000'000'000'000'000'000ULL),
                 CompletionTime(1, 11553255926290448384ULL)}),
    [](const auto& case_info) { return case_info.param.name; });

}  // namespace
