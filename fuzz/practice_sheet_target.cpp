// SPDX-License-Identifier: GPL-3.0-or-later

// A sheet of practice answers, as the companion's --grade-practice reads and
// grades it.

#include "support.h"

#include "hodgson/jobs.h"
#include "hodgson/practice/answer_sheet.h"
#include "hodgson/practice/practice.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace hodgson::fuzz {
namespace {

using detail::expect;
using detail::printable;

// Two tables practice takes: one whose second pass drops a job, with equal
// due dates (jobs 3 and 5) to keep in the table's order; and one job alone,
// whose final late list is empty.
constexpr std::array<Job, 5> table_with_drop = {Job{1, 2, 3}, Job{2, 4, 5}, Job{3, 1, 6}, Job{4, 2, 8},
                                                Job{5, 3, 6}};
constexpr std::array<Job, 1> one_job = {Job{7, 3, 10}};

// The text as the sheet's lines should be: the byte-order mark at the start
// left out, CR LF and CR as LF.
std::string with_lf_line_ends(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void check_lines(std::string_view text) {
    const std::vector<std::string> lines = practice::answer_sheet_lines(text);
    const std::string where = "the sheet " + printable(text);
    const std::string plain = with_lf_line_ends(text);
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        expect(lines[i].find_first_of("\r\n") == std::string::npos, where + " gives a line with a line end");
        if (i != 0) joined += '\n';
        joined += lines[i];
    }
    // One line a line end, and one more for text after the last line end.
    const auto line_ends = static_cast<std::size_t>(std::count(plain.begin(), plain.end(), '\n'));
    const std::size_t expected = line_ends + (!plain.empty() && plain.back() != '\n' ? 1 : 0);
    expect(lines.size() == expected, where + " gives " + std::to_string(lines.size()) + " lines, not " +
                                         std::to_string(expected));
    const std::string_view without_last_end =
        !plain.empty() && plain.back() == '\n' ? std::string_view(plain).substr(0, plain.size() - 1) : plain;
    expect(joined == without_last_end, where + " loses or changes bytes between its lines");
}

// Every line graded as the companion grades it, against its question, and
// against the others as well for a short sheet: nothing throws, a right
// answer has no hint and a wrong one has one.
void check_grades(const practice::Exercise& exercise, const std::vector<std::string>& lines, const std::string& where) {
    const auto& questions = exercise.questions();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (std::size_t q = 0; q < questions.size(); ++q) {
            if (lines.size() > 8 && q != i % questions.size()) continue;
            const practice::Grade grade = exercise.grade(questions[q], lines[i]);
            expect((grade.outcome == practice::Outcome::right) == (grade.hint == practice::Hint::none),
                   where + ": line " + std::to_string(i + 1) + " graded against question " + std::to_string(q + 1) +
                       " has a hint that does not match its outcome");
            for (const Language language : {Language::english, Language::persian}) {
                const std::string hint = exercise.hint_text(questions[q], grade, language);
                expect(hint.empty() == (grade.outcome == practice::Outcome::right),
                       where + ": line " + std::to_string(i + 1) + " graded against question " +
                           std::to_string(q + 1) + " has a hint text that does not match its outcome");
            }
        }
    }
}

// The key's answers, in either language, on a sheet with the line ends the
// bytes choose, grade all right ("none" for a list of no jobs).
void check_key(const practice::Exercise& exercise, Input data, const std::string& name) {
    const auto& questions = exercise.questions();
    for (const Language language : {Language::english, Language::persian}) {
        std::string sheet = !data.empty() && data[0] % 2 == 1 ? "\xEF\xBB\xBF" : "";
        for (std::size_t i = 0; i < questions.size(); ++i) {
            const std::uint8_t byte = i + 1 < data.size() ? data[i + 1] : 0;
            sheet += exercise.answer_text(questions[i], language);
            // The last line end may be left out.
            constexpr std::array<std::string_view, 3> line_ends = {"\n", "\r\n", "\r"};
            if (i + 1 < questions.size() || byte % 2 == 0) sheet += line_ends[byte % 3];
        }
        const std::vector<std::string> lines = practice::answer_sheet_lines(sheet);
        expect(lines.size() == questions.size(), "the key of " + name + " as " + printable(sheet) + " gives " +
                                                     std::to_string(lines.size()) + " lines");
        for (std::size_t i = 0; i < questions.size() && i < lines.size(); ++i) {
            expect(exercise.grade(questions[i], lines[i]).outcome == practice::Outcome::right,
                   "the key's answer " + printable(lines[i]) + " to question " + std::to_string(i + 1) + " of " +
                       name + " is not graded right");
        }
    }
}

}  // namespace

void practice_sheet(Input data) {
    const std::string_view text = detail::as_text(data);
    check_lines(text);
    const std::vector<std::string> lines = practice::answer_sheet_lines(text);
    // Made once: every input is graded against the same questions.
    static const practice::Exercise with_drop(table_with_drop);
    static const practice::Exercise alone(one_job);
    expect(with_drop.refusal() == practice::Refusal::none && alone.refusal() == practice::Refusal::none,
           "practice refuses the target's tables");
    check_grades(with_drop, lines, "the sheet " + printable(text));
    check_grades(alone, lines, "the sheet " + printable(text));
    check_key(with_drop, data, "the table with a drop");
    check_key(alone, data, "the table of one job");
}

}  // namespace hodgson::fuzz
