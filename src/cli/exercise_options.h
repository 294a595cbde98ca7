// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The companion's exercise options: generating tables (--generate), whole
// sets of sheets (--count, --sheets) and checking an answer (--check,
// --check-file). They are read here, one at a time as main's option loop
// meets them, checked as a whole once all are read, and run by
// exercise_command.cpp and check_command.cpp.

#include "hodgson/exercises/exercise.h"
#include "hodgson/jobs.h"
#include "hodgson/texts.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace hodgson::cli {

// Exit statuses of --check beyond the companion's 0, 1 and 2.
inline constexpr int exit_not_fewest = 3;
inline constexpr int exit_late = 4;
inline constexpr int exit_invalid_answer = 5;

// The options' part of --help.
extern const std::string_view exercise_usage;

struct ExerciseOptions {
    bool generate = false;
    std::optional<std::string> sheets;       // DIR
    std::optional<std::uint64_t> count;      // C
    std::optional<std::string> check;        // --check ANSWER
    std::optional<std::string> check_file;   // --check-file FILE: the answer in FILE, or - for standard input
    std::optional<std::string> code;         // CODE
    // The table parameters as given, each only when given.
    std::optional<std::int64_t> jobs;
    std::optional<std::pair<std::int64_t, std::int64_t>> times;
    std::optional<std::int64_t> tightness;   // hundredths
    std::optional<std::int64_t> range;       // hundredths
    std::optional<std::int64_t> late;
    bool distinct_due_dates = false;
    std::optional<std::uint64_t> seed;
    std::string first_parameter;             // the first parameter option met, for messages

    // Whether tables are made (--generate or --sheets).
    bool makes_tables() const { return generate || sheets.has_value(); }
    // Whether an answer is checked, given by --check or --check-file.
    bool checks() const { return check.has_value() || check_file.has_value(); }
    // The option that gave it, for messages.
    std::string_view check_option() const { return check_file ? "--check-file" : "--check"; }
    // Whether the table is the code's rather than one read from a file.
    bool check_of_code() const { return checks() && code.has_value(); }
};

// Reads the exercise option at argv[i], if it is one: true when it was, with
// a wrong value reported through `error` (empty when fine).
bool read_exercise_option(int argc, char** argv, int& i, ExerciseOptions& options, std::string& error);

// Checks how the options combine, with the companion's other choices: `saving`
// for --save-text, --save-pdf or --save-chart, `input_named` for a FILE,
// `table_from_input` when the table is read from standard input (no FILE, or
// "-"). Returns the message of a wrong combination, or nothing.
std::optional<std::string> exercise_options_conflict(const ExerciseOptions& options, bool saving, bool input_named,
                                                     bool table_from_input);

struct ExerciseOutput {
    Language language = Language::english;
    bool json = false;
    bool display_form = false;
};

// --generate or --sheets, and --check of a --code: the whole run, returning
// the exit status.
int run_exercise_command(const ExerciseOptions& options, const ExerciseOutput& output);

// --check or --check-file of a table read from a file or standard input (or
// made from --code), its rows already collected; returns the exit status.
int run_check(const ExerciseOptions& options, std::span<const Job> table, const ExerciseOutput& output);

}  // namespace hodgson::cli
