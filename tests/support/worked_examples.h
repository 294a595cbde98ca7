// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Job tables with their complete expected trace in English, shared by the core
// tests and the command-line tests. The Persian trace of each table is the
// same steps with the Persian templates (translate_trace in test_support.h).

#include "hodgson/jobs.h"

#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace hodgson_test {

// One job table with the steps expected from it, kept as written-out text rather than worked out
// by code, so that a mistake in the scheduling cannot creep into the expectation as well. A change
// to the table therefore means working its trace out again by hand, down to each cumulative time.
struct WorkedExample {
    // Says which rule the table pins down. PrintTo shows nothing else of an example, so two
    // examples with the same name could not be told apart in a failure message.
    std::string name;
    std::vector<hodgson::Job> jobs;  // table order
    // One string for each step, without line ends. The results area puts an empty line after each
    // step, so first_example_english_area holds the nine strings of the first example, each
    // followed by "\n\n"; the two must be changed together.
    std::vector<std::string> english_trace;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of WorkedExample. Without it a failing case would be shown as the raw bytes of the struct.
inline void PrintTo(const WorkedExample& example, std::ostream* os) { *os << example.name; }

// The results area after the English calculation of the first example.
inline constexpr std::string_view first_example_english_area =
    "Initial Sequence (EDD): [1, 2, 3, 4]\n\n"
    "Processing: Job 1 with tj=2 and due date 3, cumulative time = 2\n\n"
    "Processing: Job 2 with tj=4 and due date 5, cumulative time = 6\n\n"
    "Delay: Job 2 with tj=4 removed because Cj=6 > dj=5.\n\n"
    "Processing: Job 1 with tj=2 and due date 3, cumulative time = 2\n\n"
    "Processing: Job 3 with tj=3 and due date 7, cumulative time = 5\n\n"
    "Processing: Job 4 with tj=1 and due date 8, cumulative time = 6\n\n"
    "Final Sequence: [1, 3, 4]\n\n"
    "Delayed Jobs: [2]\n\n";

// The traces follow one procedure. Jobs are taken by due date, equal dates in table order, and
// their times added up. When the sum passes the due date of the job just added, the longest job so
// far is removed, the first of them if several are equally long, and the remaining jobs are listed
// again from time 0. A sum equal to the due date is on time. The first entry must stay first,
// since first_example_english_area is its text.
inline std::vector<WorkedExample> worked_examples() {
    // Used for both the time and the due date of two jobs. One such job ends exactly at its due
    // date and is on time; the second brings the sum to 2 * 9223372036854775807 =
    // 18446744073709551614, which a signed 64-bit integer cannot hold. The trace spells these
    // digits out, so they depend on this value.
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    // Each row is job number, tj, dj. In the second table jobs 1, 2 and 3 add up to 4 + 3 + 2 = 9,
    // past job 3's due date of 8, yet job 1 goes because its 4 is the longest. The Delay line
    // gives the removed job's own due date, hence "Cj=9 > dj=6" and not 8. Jobs 2 and 3 then start
    // over at 3 and 5, job 4 brings the sum to 10 > 9 and is itself the longest, and job 5 ends at
    // 6.
    return {
        {"OneRemovalThenThreeOnTime",
         {{1, 2, 3}, {2, 4, 5}, {3, 3, 7}, {4, 1, 8}},
         {"Initial Sequence (EDD): [1, 2, 3, 4]",
          "Processing: Job 1 with tj=2 and due date 3, cumulative time = 2",
          "Processing: Job 2 with tj=4 and due date 5, cumulative time = 6",
          "Delay: Job 2 with tj=4 removed because Cj=6 > dj=5.",
          "Processing: Job 1 with tj=2 and due date 3, cumulative time = 2",
          "Processing: Job 3 with tj=3 and due date 7, cumulative time = 5",
          "Processing: Job 4 with tj=1 and due date 8, cumulative time = 6",
          "Final Sequence: [1, 3, 4]",
          "Delayed Jobs: [2]"}},
        {"RemovedJobIsNotTheLateOne",
         {{1, 4, 6}, {2, 3, 7}, {3, 2, 8}, {4, 5, 9}, {5, 1, 10}},
         {"Initial Sequence (EDD): [1, 2, 3, 4, 5]",
          "Processing: Job 1 with tj=4 and due date 6, cumulative time = 4",
          "Processing: Job 2 with tj=3 and due date 7, cumulative time = 7",
          "Processing: Job 3 with tj=2 and due date 8, cumulative time = 9",
          "Delay: Job 1 with tj=4 removed because Cj=9 > dj=6.",
          "Processing: Job 2 with tj=3 and due date 7, cumulative time = 3",
          "Processing: Job 3 with tj=2 and due date 8, cumulative time = 5",
          "Processing: Job 4 with tj=5 and due date 9, cumulative time = 10",
          "Delay: Job 4 with tj=5 removed because Cj=10 > dj=9.",
          "Processing: Job 2 with tj=3 and due date 7, cumulative time = 3",
          "Processing: Job 3 with tj=2 and due date 8, cumulative time = 5",
          "Processing: Job 5 with tj=1 and due date 10, cumulative time = 6",
          "Final Sequence: [2, 3, 5]",
          "Delayed Jobs: [1, 4]"}},
        {"SingleJobThatCannotBeOnTime",
         {{7, 5, 4}},
         {"Initial Sequence (EDD): [7]",
          "Processing: Job 7 with tj=5 and due date 4, cumulative time = 5",
          "Delay: Job 7 with tj=5 removed because Cj=5 > dj=4.",
          "Final Sequence: []",
          "Delayed Jobs: [7]"}},
        {"EqualProcessingTimesRemoveTheFirst",
         {{1, 3, 5}, {2, 3, 5}},
         {"Initial Sequence (EDD): [1, 2]",
          "Processing: Job 1 with tj=3 and due date 5, cumulative time = 3",
          "Processing: Job 2 with tj=3 and due date 5, cumulative time = 6",
          "Delay: Job 1 with tj=3 removed because Cj=6 > dj=5.",
          "Processing: Job 2 with tj=3 and due date 5, cumulative time = 3",
          "Final Sequence: [2]",
          "Delayed Jobs: [1]"}},
        {"DueDatesOutOfTableOrder",
         {{5, 2, 9}, {6, 1, 3}},
         {"Initial Sequence (EDD): [6, 5]",
          "Processing: Job 6 with tj=1 and due date 3, cumulative time = 1",
          "Processing: Job 5 with tj=2 and due date 9, cumulative time = 3",
          "Final Sequence: [6, 5]",
          "Delayed Jobs: []"}},
        {"EqualDueDatesKeepTableOrder",
         {{9, 1, 5}, {2, 1, 4}, {4, 1, 5}},
         {"Initial Sequence (EDD): [2, 9, 4]",
          "Processing: Job 2 with tj=1 and due date 4, cumulative time = 1",
          "Processing: Job 9 with tj=1 and due date 5, cumulative time = 2",
          "Processing: Job 4 with tj=1 and due date 5, cumulative time = 3",
          "Final Sequence: [2, 9, 4]",
          "Delayed Jobs: []"}},
        {"FinishingAtTheDueDateIsOnTime",
         {{1, 5, 5}},
         {"Initial Sequence (EDD): [1]",
          "Processing: Job 1 with tj=5 and due date 5, cumulative time = 5",
          "Final Sequence: [1]",
          "Delayed Jobs: []"}},
        {"IdenticalRowsStayTwoJobs",
         {{1, 5, 3}, {1, 5, 3}},
         {"Initial Sequence (EDD): [1, 1]",
          "Processing: Job 1 with tj=5 and due date 3, cumulative time = 5",
          "Delay: Job 1 with tj=5 removed because Cj=5 > dj=3.",
          "Processing: Job 1 with tj=5 and due date 3, cumulative time = 5",
          "Delay: Job 1 with tj=5 removed because Cj=5 > dj=3.",
          "Final Sequence: []",
          "Delayed Jobs: [1, 1]"}},
        {"IdenticalJobsTheEarlierIsRemoved",
         {{1, 5, 10}, {2, 3, 10}, {1, 5, 10}},
         {"Initial Sequence (EDD): [1, 2, 1]",
          "Processing: Job 1 with tj=5 and due date 10, cumulative time = 5",
          "Processing: Job 2 with tj=3 and due date 10, cumulative time = 8",
          "Processing: Job 1 with tj=5 and due date 10, cumulative time = 13",
          "Delay: Job 1 with tj=5 removed because Cj=13 > dj=10.",
          "Processing: Job 2 with tj=3 and due date 10, cumulative time = 3",
          "Processing: Job 1 with tj=5 and due date 10, cumulative time = 8",
          "Final Sequence: [2, 1]",
          "Delayed Jobs: [1]"}},
        {"ZeroAndNegativeJobNumbers",
         {{-4, 2, 3}, {0, 1, 1}},
         {"Initial Sequence (EDD): [0, -4]",
          "Processing: Job 0 with tj=1 and due date 1, cumulative time = 1",
          "Processing: Job -4 with tj=2 and due date 3, cumulative time = 3",
          "Final Sequence: [0, -4]",
          "Delayed Jobs: []"}},
        {"CumulativeTimeBeyondSixtyFourBits",
         {{1, max, max}, {2, max, max}},
         {"Initial Sequence (EDD): [1, 2]",
          "Processing: Job 1 with tj=9223372036854775807 and due date 9223372036854775807, "
          "cumulative time = 9223372036854775807",
          "Processing: Job 2 with tj=9223372036854775807 and due date 9223372036854775807, "
          "cumulative time = 18446744073709551614",
          "Delay: Job 1 with tj=9223372036854775807 removed because Cj=18446744073709551614 > "
          "dj=9223372036854775807.",
          "Processing: Job 2 with tj=9223372036854775807 and due date 9223372036854775807, "
          "cumulative time = 9223372036854775807",
          "Final Sequence: [2]",
          "Delayed Jobs: [1]"}},
    };
}

}  // namespace hodgson_test
