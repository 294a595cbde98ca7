// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Checking a student's answer to a job table.
//
// An answer names the jobs that are on time, in the order the student runs
// them; every job it does not name is late. read_answer takes the typed text
// apart; check_answer runs the named jobs one after another and decides:
//   invalid     the answer or the table cannot be checked (see InvalidReason);
//   late        a named job finishes after its due date;
//   not_fewest  every named job is on time, but fewer jobs can be late;
//   optimal     every named job is on time and no order has fewer late jobs.
// The result is plain data; answer_message (answer_message.h) puts it into
// words in either language. The fewest number of late jobs is the number
// Hodgson's schedule leaves late, which no order can beat (the argument of
// hodgson/steps/optimality.h); the trace's own answer is otherwise judged
// like any other. A check takes O((n + m) log n) for n jobs and an answer of
// m, so that the window can give its verdict at once on any table it takes.

#include "hodgson/completion_time.h"
#include "hodgson/jobs.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace hodgson::exercises {

// The typed answer: job numbers separated by commas (',' or the Arabic comma
// U+060C), white space, or any run of these. Each number is read as the job
// table reads one (parse_whole_number: digits of any script, an optional sign,
// underscores between digits). An empty answer names no job.
struct AnswerText {
    std::vector<std::int64_t> jobs;  // in the order typed, up to the first piece that is not a number
    std::optional<std::string> not_a_number;  // that piece, when there is one
};
AnswerText read_answer(std::string_view text);

// An answer that is one number of any size a completion time can have,
// which may pass 64 bits: the text taken apart as read_answer takes it, its
// one piece read by parse_wide_whole_number. Nothing when the text is not
// exactly one whole number.
std::optional<WideWholeNumber> read_wide_answer(std::string_view text);

enum class Verdict { optimal, not_fewest, late, invalid };

// "optimal", "not_fewest", "late", "invalid": the verdict's name where a
// program reads it (the companion's JSON, the check window's style).
std::string_view verdict_name(Verdict verdict);

enum class InvalidReason {
    not_a_number,    // a piece of the answer is not a whole number (`piece`)
    unknown_job,     // a number is not a job of the table (`job`)
    repeated_job,    // the answer names a job twice (`job`)
    table_repeats,   // the table holds a job number twice (`job`): jobs cannot be told apart
};

// How an optimal answer stands to the one Hodgson's trace gives.
enum class TraceMatch {
    same,           // the trace's final sequence, job for job
    same_jobs,      // the trace's on-time jobs, in another order
    other_jobs,     // another set of on-time jobs, just as few late
};

struct FirstLate {
    std::int64_t job = 0;
    CompletionTime completion;
    std::int64_t due = 0;
    friend bool operator==(const FirstLate&, const FirstLate&) = default;
};

struct AnswerCheck {
    Verdict verdict = Verdict::invalid;

    // invalid
    std::optional<InvalidReason> invalid;
    std::string piece;        // not_a_number: the piece as typed
    std::int64_t job = 0;     // unknown_job, repeated_job, table_repeats

    // Every verdict but invalid: the named jobs in the answer's order, and how
    // many the answer leaves late.
    std::vector<std::int64_t> answer;
    std::size_t late_in_answer = 0;
    // The fewest late jobs any order gives (every verdict but table_repeats).
    std::size_t fewest_late = 0;

    // late: the first named job that finishes after its due date, and whether
    // the same jobs in due-date order would all be on time.
    std::optional<FirstLate> first_late;
    bool on_time_in_due_date_order = false;

    // not_fewest: the late jobs each of which, with the answer's jobs, can
    // be on time (all of them in due-date order), in table order.
    std::vector<std::int64_t> could_add;

    // optimal
    TraceMatch trace_match = TraceMatch::same;
    // The trace's final sequence (every verdict but table_repeats).
    std::vector<std::int64_t> trace_answer;
};

AnswerCheck check_answer(std::span<const Job> table, std::string_view answer);
AnswerCheck check_answer(std::span<const Job> table, const AnswerText& answer);

}  // namespace hodgson::exercises
