// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The companion's practice options: --practice-questions prints the key of a
// practice run (every question the Practice window asks, in its order, with
// the right answer), --grade-practice grades a student's answers to them, one
// a line, as the window grades a first try. Both take the table the other
// options take (FILE or standard input) and refuse the tables practice
// refuses (hodgson/practice/practice.h).

#include "exercise_options.h"

#include "hodgson/jobs.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace hodgson::cli {

// --grade-practice's status when an answer is not right (wrong, unreadable
// or missing), as --check's for an answer that is not the fewest.
inline constexpr int exit_practice_mistakes = 3;

// The options' part of --help.
extern const std::string_view practice_usage;

struct PracticeOptions {
    bool questions = false;              // --practice-questions
    std::optional<std::string> answers;  // --grade-practice ANSWERS: a file, or - for standard input

    bool any() const { return questions || answers.has_value(); }
    // The option given, for messages.
    std::string_view name() const { return questions ? "--practice-questions" : "--grade-practice"; }
};

// Reads the practice option at argv[i], if it is one: true when it was, with
// a wrong value reported through `error` (empty when fine).
bool read_practice_option(int argc, char** argv, int& i, PracticeOptions& options, std::string& error);

// The message of a wrong combination: the two practice options together, or
// answers and table both from standard input (`table_from_input`).
std::optional<std::string> practice_options_conflict(const PracticeOptions& options, bool table_from_input);

// The whole run on a table already collected; returns the exit status.
int run_practice(const PracticeOptions& options, std::span<const Job> table, const ExerciseOutput& output);

}  // namespace hodgson::cli
