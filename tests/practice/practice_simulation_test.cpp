// SPDX-License-Identifier: GPL-3.0-or-later

// Practice on random tables, against Hodgson's algorithm written again here
// as plainly as it reads: sort by due date (ties in table order), place the
// jobs one after another, and at the first that finishes late take out the
// longest placed so far (the first of equals) and start again. From that
// run the test writes the questions a student is asked, with their right
// answers, without the practice library; the library must ask the same
// questions, take those answers in either language, and grade wrong ones
// with their hints, a mistake counted once each.

#include "hodgson/exercises/random.h"
#include "hodgson/practice/practice.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using hodgson::Job;
using hodgson::Language;
using hodgson::exercises::draw_below;
using hodgson::exercises::draw_between;
using hodgson::exercises::SplitMix64;
using hodgson::practice::Exercise;
using hodgson::practice::Hint;
using hodgson::practice::MistakeKind;
using hodgson::practice::Outcome;
using hodgson::practice::QuestionKind;
using hodgson::practice::Session;

struct OracleQuestion {
    QuestionKind kind;
    std::optional<std::int64_t> job;
    std::int64_t start = 0;
    // The right answer: job numbers, a number, or on time.
    std::vector<std::int64_t> jobs;
    std::int64_t number = 0;
    bool on_time = false;
};

std::vector<OracleQuestion> oracle_questions(const std::vector<Job>& table) {
    // Insertion sort by due date: stable, so equal due dates keep table order.
    std::vector<Job> edd = table;
    for (std::size_t i = 1; i < edd.size(); ++i) {
        for (std::size_t k = i; k > 0 && edd[k - 1].dj > edd[k].dj; --k) std::swap(edd[k - 1], edd[k]);
    }
    std::vector<OracleQuestion> questions;
    OracleQuestion order{QuestionKind::order, {}, 0, {}, 0, false};
    for (const Job& job : edd) order.jobs.push_back(job.j);
    questions.push_back(order);

    std::vector<Job> remaining = edd;
    std::vector<std::int64_t> late;
    std::int64_t last_dropped_position = -1;  // where the job dropped last stood among `remaining`
    while (true) {
        std::int64_t time = 0;
        std::optional<std::size_t> late_at;
        for (std::size_t k = 0; k < remaining.size(); ++k) {
            const std::int64_t start = time;
            time += remaining[k].tj;
            const bool on_time = time <= remaining[k].dj;
            // The jobs before the one dropped last keep their times.
            if (static_cast<std::int64_t>(k) >= last_dropped_position) {
                questions.push_back({QuestionKind::finish, remaining[k].j, start, {}, time, on_time});
                questions.push_back({QuestionKind::on_time, remaining[k].j, start, {}, 0, on_time});
            }
            if (!on_time) {
                late_at = k;
                break;
            }
        }
        if (!late_at) break;
        std::size_t longest = 0;
        for (std::size_t k = 1; k <= *late_at; ++k) {
            if (remaining[k].tj > remaining[longest].tj) longest = k;
        }
        questions.push_back({QuestionKind::goes, remaining[*late_at].j, 0, {}, remaining[longest].j, false});
        late.push_back(remaining[longest].j);
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(longest));
        last_dropped_position = static_cast<std::int64_t>(longest);
    }
    OracleQuestion final_on_time{QuestionKind::final_on_time, {}, 0, {}, 0, false};
    for (const Job& job : remaining) final_on_time.jobs.push_back(job.j);
    questions.push_back(final_on_time);
    questions.push_back({QuestionKind::final_late, {}, 0, late, 0, false});
    return questions;
}

// Digits 0-9 as Persian digits.
std::string persian_digits(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            out += "\xDB";
            out += static_cast<char>(0xB0 + (c - '0'));
        } else {
            out += c;
        }
    }
    return out;
}

std::string list(const std::vector<std::int64_t>& numbers, const std::string& separator) {
    std::string out;
    for (const std::int64_t number : numbers) {
        if (!out.empty()) out += separator;
        out += std::to_string(number);
    }
    return out;
}

// The right answer as a student types it: in English with commas and "o" /
// "late"; in Persian with Persian digits, the Persian comma and the words.
std::string right_answer(const OracleQuestion& question, Language language) {
    const bool persian = language == Language::persian;
    switch (question.kind) {
        case QuestionKind::order:
        case QuestionKind::final_on_time:
        case QuestionKind::final_late:
            // No job is said, never left blank.
            if (question.jobs.empty()) return persian ? "هیچ" : "none";
            return persian ? persian_digits(list(question.jobs, "\xD8\x8C ")) : list(question.jobs, ", ");
        case QuestionKind::finish:
        case QuestionKind::goes:
            return persian ? persian_digits(std::to_string(question.number)) : std::to_string(question.number);
        case QuestionKind::on_time:
            if (persian) return question.on_time ? "به\u200cموقع" : "با تأخیر";
            return question.on_time ? "o" : "late";
    }
    return {};
}

// The answer written as the library writes it: ", " between numbers,
// "none" for no job, "on time" / "late".
std::string answer_text(const OracleQuestion& question) {
    switch (question.kind) {
        case QuestionKind::order:
        case QuestionKind::final_on_time:
        case QuestionKind::final_late: return question.jobs.empty() ? "none" : list(question.jobs, ", ");
        case QuestionKind::finish:
        case QuestionKind::goes: return std::to_string(question.number);
        case QuestionKind::on_time: return question.on_time ? "on time" : "late";
    }
    return {};
}

// A readable wrong answer, and the hint it must get.
struct WrongAnswer {
    std::string typed;
    Hint hint;
};
WrongAnswer wrong_answer(const OracleQuestion& question, const std::vector<Job>& table) {
    switch (question.kind) {
        case QuestionKind::order: {
            // The first two swapped (the table has two jobs at least).
            std::vector<std::int64_t> swapped = question.jobs;
            std::swap(swapped[0], swapped[1]);
            // Which hint depends on whether the two are due together.
            std::int64_t due[2] = {};
            for (const Job& job : table) {
                if (job.j == question.jobs[0]) due[0] = job.dj;
                if (job.j == question.jobs[1]) due[1] = job.dj;
            }
            return {list(swapped, " "), due[0] == due[1] ? Hint::order_ties : Hint::order_due_dates};
        }
        case QuestionKind::finish: return {std::to_string(question.number + 1), Hint::finish_rule};
        case QuestionKind::on_time: return {question.on_time ? "l" : "on time", Hint::on_time_rule};
        case QuestionKind::goes:
            for (const Job& job : table) {
                if (job.j != question.number) return {std::to_string(job.j), Hint::goes_rule};
            }
            break;
        case QuestionKind::final_on_time:
        case QuestionKind::final_late: {
            std::vector<std::int64_t> other = question.jobs;
            if (other.empty()) {
                other.push_back(table.front().j);
            } else {
                other.pop_back();
            }
            // No job at all is said as "none": a blank answer is no try.
            return {other.empty() ? "none" : list(other, ","),
                    question.kind == QuestionKind::final_late ? Hint::late_rule : Hint::final_rule};
        }
    }
    return {};
}

// Tables of 2 to 12 jobs with distinct job numbers in a shuffled order,
// times 1 to 9 and due dates from 1 to the total time, so that many jobs
// are late and due dates often tie.
std::vector<Job> random_table(SplitMix64& random) {
    const auto count = static_cast<std::size_t>(draw_between(random, 2, 12));
    std::vector<std::int64_t> numbers(count);
    for (std::size_t i = 0; i < count; ++i) numbers[i] = static_cast<std::int64_t>(i) + 1;
    for (std::size_t i = count; i > 1; --i) std::swap(numbers[i - 1], numbers[draw_below(random, i)]);
    std::vector<Job> table(count);
    std::int64_t total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        table[i].j = numbers[i] * 3;  // numbers that are not rows
        table[i].tj = draw_between(random, 1, 9);
        total += table[i].tj;
    }
    for (Job& job : table) job.dj = draw_between(random, 1, total);
    return table;
}

std::string describe(const std::vector<Job>& table) {
    std::string out;
    for (const Job& job : table) {
        out += std::to_string(job.j) + "," + std::to_string(job.tj) + "," + std::to_string(job.dj) + " ";
    }
    return out;
}

constexpr int table_count = 300;

TEST(PracticeSimulation, RightAnswersScoreFullInBothLanguages) {
    SplitMix64 random(20261218);
    std::size_t goes_not_late = 0;
    std::size_t passes_after_the_first = 0;
    for (int t = 0; t < table_count; ++t) {
        const std::vector<Job> table = random_table(random);
        SCOPED_TRACE(describe(table));
        const std::vector<OracleQuestion> expected = oracle_questions(table);
        const Exercise exercise(table);
        const auto& questions = exercise.questions();
        ASSERT_EQ(questions.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE("question " + std::to_string(i + 1));
            ASSERT_EQ(questions[i].kind, expected[i].kind);
            ASSERT_EQ(questions[i].job.has_value(), expected[i].job.has_value());
            if (expected[i].job) {
                EXPECT_EQ(exercise.number_of(*questions[i].job), *expected[i].job);
            }
            EXPECT_EQ(exercise.answer_text(questions[i], Language::english), answer_text(expected[i]));
            if (expected[i].kind == QuestionKind::finish) {
                EXPECT_EQ(exercise.question_text(questions[i], Language::english),
                          "Job " + std::to_string(*expected[i].job) + " starts at " +
                              std::to_string(expected[i].start) + ". When does it finish?");
            }
            if (expected[i].kind == QuestionKind::goes && expected[i].number != *expected[i].job) ++goes_not_late;
            if (questions[i].pass.value_or(0) > 0) ++passes_after_the_first;
        }
        for (const Language language : {Language::english, Language::persian}) {
            Session session(exercise);
            for (const OracleQuestion& question : expected) {
                const std::string typed = right_answer(question, language);
                const Session::Reply reply = session.answer(typed);
                EXPECT_EQ(reply.grade.outcome, Outcome::right) << typed;
                EXPECT_TRUE(reply.moved_on) << typed;
            }
            EXPECT_TRUE(session.finished());
            EXPECT_EQ(session.score(), expected.size());
            for (const std::size_t count : session.mistakes()) EXPECT_EQ(count, 0u);
        }
    }
    // The tables reach what matters: a job that goes other than the late
    // one, and passes after the first.
    EXPECT_GT(goes_not_late, 50u);
    EXPECT_GT(passes_after_the_first, 300u);
}

TEST(PracticeSimulation, EachWrongAnswerGetsItsHintAndCountsOnce) {
    SplitMix64 random(7);
    for (int t = 0; t < table_count; ++t) {
        const std::vector<Job> table = random_table(random);
        SCOPED_TRACE(describe(table));
        const std::vector<OracleQuestion> expected = oracle_questions(table);
        const Exercise exercise(table);
        Session session(exercise);
        std::array<std::size_t, hodgson::practice::mistake_kind_count> mistakes{};
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE("question " + std::to_string(i + 1));
            const WrongAnswer wrong = wrong_answer(expected[i], table);
            // Unreadable first: no try.
            Session::Reply reply = session.answer("?");
            EXPECT_EQ(reply.grade.outcome, Outcome::unreadable);
            EXPECT_FALSE(reply.moved_on);
            reply = session.answer(wrong.typed);
            EXPECT_EQ(reply.grade.outcome, Outcome::wrong) << wrong.typed;
            EXPECT_EQ(reply.grade.hint, wrong.hint) << wrong.typed;
            EXPECT_FALSE(reply.moved_on);
            EXPECT_FALSE(exercise.hint_text(session.current(), reply.grade, Language::english).empty());
            EXPECT_FALSE(exercise.hint_text(session.current(), reply.grade, Language::persian).empty());
            reply = session.answer(wrong.typed);
            EXPECT_EQ(reply.grade.outcome, Outcome::wrong);
            EXPECT_TRUE(reply.revealed);
            EXPECT_TRUE(reply.moved_on);
            ++mistakes[static_cast<std::size_t>(hodgson::practice::mistake_kind(expected[i].kind))];
        }
        EXPECT_TRUE(session.finished());
        EXPECT_EQ(session.score(), 0u);
        EXPECT_EQ(session.mistakes(), mistakes);
        // Every kind of question but the job that goes comes in every table.
        EXPECT_EQ(mistakes[static_cast<std::size_t>(MistakeKind::order)], 1u);
        EXPECT_EQ(mistakes[static_cast<std::size_t>(MistakeKind::final_answer)], 2u);
    }
}

}  // namespace
