// SPDX-License-Identifier: GPL-3.0-or-later

// Typed answers: read_answer takes a text apart into job numbers, and
// check_answer judges them against a small table.

#include "support.h"

#include "hodgson/exercises/answer_check.h"
#include "hodgson/jobs.h"
#include "hodgson/texts.h"

#include <array>
#include <string>
#include <vector>

namespace hodgson::fuzz {
namespace {

using detail::expect;
using detail::printable;

// The value written with Extended Arabic-Indic digits (U+06F0..U+06F9).
std::string persian_digits(std::int64_t value) {
    std::string out;
    for (const char c : format_number(value)) {
        if (c < '0' || c > '9') {
            out += c;
            continue;
        }
        out += "\xDB";
        out += static_cast<char>(0xB0 + (c - '0'));
    }
    return out;
}

// The numbers written again: plain decimal or Persian digits, joined by a
// separator the answer's reader takes.
std::string written(const std::vector<std::int64_t>& jobs, bool persian, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (i != 0) out += separator;
        out += persian ? persian_digits(jobs[i]) : format_number(jobs[i]);
    }
    return out;
}

std::string shown(const std::vector<std::int64_t>& jobs) {
    std::string out = "[";
    for (std::size_t i = 0; i < jobs.size(); ++i) out += (i == 0 ? "" : " ") + format_number(jobs[i]);
    return out + "]";
}

// Four jobs whose 9 units of work cannot all be done by the last due date,
// 8: one job is late whatever the order (1, 3, 4 and 2, 3, 4 are optimal).
constexpr std::array<Job, 4> one_late_table = {Job{1, 2, 3}, Job{2, 4, 5}, Job{3, 1, 6}, Job{4, 2, 8}};

}  // namespace

void answer(Input data) {
    const std::string_view text = detail::as_text(data);
    const exercises::AnswerText read = exercises::read_answer(text);
    const std::string where = "the answer " + printable(text);

    // Every job is a number of at least one character, so there are no more
    // of them than half the text and one.
    expect(read.jobs.size() <= text.size() / 2 + 1, where + " gives more jobs than it has pieces");

    // The numbers read, written again in either script with any of the
    // separators, read back to the same numbers.
    constexpr std::array<std::string_view, 5> separators = {", ", ",", " ", "\xD8\x8C", "\xD8\x8C "};
    for (const bool persian : {false, true}) {
        for (const std::string_view separator : separators) {
            const std::string again = written(read.jobs, persian, separator);
            const exercises::AnswerText reread = exercises::read_answer(again);
            expect(reread.jobs == read.jobs && !reread.not_a_number,
                   where + " gives " + shown(read.jobs) + ", written as " + printable(again) + " it reads " +
                       shown(reread.jobs));
        }
    }

    if (read.not_a_number) {
        // The piece that stopped the reading is one piece of the text that is
        // no number: alone, or after the numbers read before it, it stops the
        // reading in the same place.
        const std::string& piece = *read.not_a_number;
        const std::string about = where + " stops at " + printable(piece);
        expect(!piece.empty() && text.find(piece) != std::string_view::npos, about + ", not a piece of it");
        expect(!parse_whole_number(piece), about + ", which reads as a number");
        const exercises::AnswerText alone = exercises::read_answer(piece);
        expect(alone.jobs.empty() && alone.not_a_number == piece, about + ", which alone reads otherwise");
        const std::string after = written(read.jobs, false, " ") + (read.jobs.empty() ? "" : " ") + piece;
        const exercises::AnswerText again = exercises::read_answer(after);
        expect(again.jobs == read.jobs && again.not_a_number == piece,
               about + ", which after the numbers before it reads otherwise");
    }

    // The check names the first problem: an unknown or repeated job in the
    // order typed, then a piece that is no number; otherwise it judges the
    // jobs read, all of them.
    const exercises::AnswerCheck check = exercises::check_answer(one_late_table, text);
    if (check.verdict == exercises::Verdict::invalid) {
        expect(check.invalid.has_value(), where + ": an invalid verdict without its reason");
        if (check.invalid == exercises::InvalidReason::not_a_number) {
            expect(check.piece == read.not_a_number, where + ": the check names another piece");
        }
    } else {
        expect(!read.not_a_number, where + ": a piece that is no number is judged");
        expect(check.answer == read.jobs, where + ": the check judges other jobs than those read");
        expect(check.late_in_answer == one_late_table.size() - read.jobs.size(), where + ": the late jobs do not add up");
        expect(check.fewest_late == 1, where + ": the fewest late jobs of the table is 1");
    }
}

}  // namespace hodgson::fuzz
