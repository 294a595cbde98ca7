// SPDX-License-Identifier: GPL-3.0-or-later

// --practice-questions and --grade-practice: the key of a practice run and
// the grades of a student's answers, as text or JSON, with their exit
// statuses.

#include "practice_command.h"

#include "answer_file.h"
#include "json_text.h"
#include "option_value.h"
#include "standard_output.h"
#include "utf8_text.h"

#include "hodgson/extra_texts.h"
#include "hodgson/practice/answer_sheet.h"
#include "hodgson/practice/practice.h"
#include "hodgson/visual_form.h"

#include <iostream>
#include <vector>

namespace hodgson::cli {

// Prints the answer key of a practice run on a job table, or grades a file of answers against it,
// as text or JSON. read_practice_option fills PracticeOptions one argument at a time,
// practice_options_conflict names a combination that cannot run, and run_practice builds the one
// Exercise that the later steps read. For grading, the answer lines become Grades, which
// grades_json or grades_text then renders. run_practice dereferences options.answers whenever
// options.questions is false, so one of the two must be set before it is called.
const std::string_view practice_usage =
    "\n"
    "Practice:\n"
    "  --practice-questions  print the questions the Practice window asks about\n"
    "                    the table, in its order, each with its right answer;\n"
    "                    with --format json as {\"questions\": [{\"kind\", \"job\",\n"
    "                    \"row\", \"text\", \"answer\"}, ...]}\n"
    "  --grade-practice ANSWERS  grade a student's answers to those questions,\n"
    "                    one a line in the same order, from the file ANSWERS (or\n"
    "                    standard input for -), as the window grades a first\n"
    "                    try; prints the score and each mistake with its hint;\n"
    "                    with --format json as {\"score\", \"questions\",\n"
    "                    \"mistakes\": [{\"index\", \"kind\", \"given\", \"answer\",\n"
    "                    \"hint\"}, ...]}. A missing line is a mistake; lines after\n"
    "                    the last question's are not graded\n"
    "\n"
    "Practice takes tables of 1 to 30 jobs whose job numbers are all different;\n"
    "another table exits with 1. --grade-practice exits with 0 when every answer\n"
    "is right, 3 otherwise.\n";

namespace {

using practice::Exercise;
using practice::Question;
using practice::QuestionKind;

// The answer where a program reads it: the same in every language, "none"
// for a list of no jobs, as --grade-practice reads it back (a blank answer
// is no answer).
std::string plain_answer(const Exercise& exercise, const Question& question) {
    return exercise.answer_text(question, Language::english);
}

// A question without a job arrives here as an empty optional; writing null keeps the same fields
// in every question object.
void append_json_number_or_null(std::string& out, std::optional<std::int64_t> value) {
    out += value ? format_number(*value) : std::string("null");
}

std::string questions_json(const Exercise& exercise, Language language) {
    std::string out = "{\"questions\": [";
    const auto& questions = exercise.questions();
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const Question& question = questions[i];
        // The separator goes before each object, so no comma trails the last one, and a list
        // without questions closes at once as [].
        out += i == 0 ? "\n " : ",\n ";
        out += "{\"kind\": ";
        append_json_string(out, practice::kind_name(question.kind));
        out += ", \"job\": ";
        // question.job is tested before it is dereferenced, here and for the row, so number_of and
        // row_of are asked only about a question that has a job.
        append_json_number_or_null(out, question.job ? std::optional(exercise.number_of(*question.job)) : std::nullopt);
        out += ", \"row\": ";
        append_json_number_or_null(
            out, question.job ? std::optional(static_cast<std::int64_t>(exercise.row_of(*question.job))) : std::nullopt);
        out += ", \"text\": ";
        // Only this field follows the chosen language; kind and answer are the same in all of
        // them.
        append_json_string(out, exercise.question_text(question, language));
        out += ", \"answer\": ";
        append_json_string(out, plain_answer(exercise, question));
        out += '}';
    }
    out += "]}\n";
    return out;
}

// Questions are numbered from 1, each followed by its answer, with a blank line between one
// question and the next but none at either end.
std::string questions_text(const Exercise& exercise, Language language) {
    const ExtraTexts texts;
    std::string out;
    const auto& questions = exercise.questions();
    for (std::size_t i = 0; i < questions.size(); ++i) {
        if (i != 0) out += '\n';
        out += std::to_string(i + 1) + ". " + exercise.question_text(questions[i], language) + '\n';
        // The answer is worded in the reader's language here, unlike the JSON key, which uses
        // plain_answer.
        out += substitute(texts(language, ExtraKey::practice_key_answer),
                          {{"answer", exercise.answer_text(questions[i], language)}});
        out += '\n';
    }
    return out;
}

// One question that was not answered right. `question` points at an element of the questions
// grade_answers walked and is no copy, so the Exercise has to stay alive until the grades are
// rendered.
struct Mistake {
    std::size_t index = 0;                  // from 1
    const Question* question = nullptr;
    std::optional<std::string> given;       // none for a missing line
    std::string hint;
};

// Each question either adds one to score or leaves one entry in mistakes, in question order, so
// score plus mistakes.size() is the number of questions.
struct Grades {
    std::size_t score = 0;
    std::vector<Mistake> mistakes;
};

// Walks the questions, not the lines, so that a missing line still counts as a mistake and surplus
// lines are passed over. With 5 questions and 3 lines of which the second is wrong, score is 2 and
// the mistakes have the indexes 2, 4 and 5.
Grades grade_answers(const Exercise& exercise, const std::vector<std::string>& lines, Language language) {
    Grades grades;
    const auto& questions = exercise.questions();
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const Question& question = questions[i];
        practice::Grade grade;
        if (i < lines.size()) {
            grade = exercise.grade(question, lines[i]);
            if (grade.outcome == practice::Outcome::right) {
                ++grades.score;
                continue;
            }
        } else {
            // No answer: the hint states the question's rule.
            grade.outcome = practice::Outcome::wrong;
            grade.hint = practice::rule_hint(question.kind);
        }
        Mistake mistake;
        mistake.index = i + 1;
        mistake.question = &question;
        // An empty string in lines is still a given answer; `given` stays unset only when the
        // lines ran out, and both renderers tell the two cases apart.
        if (i < lines.size()) mistake.given = lines[i];
        mistake.hint = exercise.hint_text(question, grade, language);
        grades.mistakes.push_back(std::move(mistake));
    }
    return grades;
}

// Takes no language: the hints were already worded by grade_answers, and the other fields do not
// depend on one. When everything is right, mistakes is an empty array.
std::string grades_json(const Exercise& exercise, const Grades& grades) {
    std::string out = "{\"score\": " + std::to_string(grades.score) +
                      ", \"questions\": " + std::to_string(exercise.questions().size()) + ", \"mistakes\": [";
    for (std::size_t i = 0; i < grades.mistakes.size(); ++i) {
        const Mistake& mistake = grades.mistakes[i];
        out += i == 0 ? "\n " : ",\n ";
        out += "{\"index\": " + std::to_string(mistake.index) + ", \"kind\": ";
        append_json_string(out, practice::kind_name(mistake.question->kind));
        out += ", \"given\": ";
        if (mistake.given) {
            append_json_string(out, *mistake.given);
        } else {
            out += "null";
        }
        out += ", \"answer\": ";
        append_json_string(out, plain_answer(exercise, *mistake.question));
        out += ", \"hint\": ";
        append_json_string(out, mistake.hint);
        out += '}';
    }
    out += "]}\n";
    return out;
}

// The score line comes first; each mistake then adds a blank line, the question, the given answer,
// the right answer and the hint. `language` should be the one passed to grade_answers, or the
// hints will differ from the text around them.
std::string grades_text(const Exercise& exercise, const Grades& grades, Language language) {
    const ExtraTexts texts;
    std::string out = substitute(texts(language, ExtraKey::practice_grade_score),
                                 {{"score", std::to_string(grades.score)},
                                  {"total", std::to_string(exercise.questions().size())}});
    out += '\n';
    for (const Mistake& mistake : grades.mistakes) {
        out += '\n';
        out += substitute(texts(language, ExtraKey::practice_grade_question),
                          {{"index", std::to_string(mistake.index)},
                           {"question", exercise.question_text(*mistake.question, language)}});
        out += '\n';
        // The answer as typed, which need not be UTF-8.
        out += mistake.given ? substitute(texts(language, ExtraKey::practice_grade_given),
                                          {{"given", with_replacement_characters(*mistake.given)}})
                             : std::string(texts(language, ExtraKey::practice_grade_not_given));
        out += '\n';
        out += substitute(texts(language, ExtraKey::practice_grade_right_answer),
                          {{"answer", exercise.answer_text(*mistake.question, language)}});
        out += '\n';
        out += substitute(texts(language, ExtraKey::practice_grade_hint), {{"hint", mistake.hint}});
        out += '\n';
    }
    return out;
}

}  // namespace

// After "--grade-practice FILE" i rests on FILE, while "--grade-practice=FILE" leaves it where it
// was; the caller's loop still has to step on. `error` must be empty on entry, since an old
// message would keep options.answers from being set. True means only that the argument was
// recognised, so the caller has to look at `error` as well.
bool read_practice_option(int argc, char** argv, int& i, PracticeOptions& options, std::string& error) {
    const std::string_view arg = argv[i];
    if (arg == "--practice-questions") {
        options.questions = true;
        return true;
    }
    if (const auto value = option_value("--grade-practice", argc, argv, i, error)) {
        // option_value has already set a message when the argument list ended, and that one is
        // kept. This check catches a value that is present but empty, as in "--grade-practice=".
        if (error.empty() && value->empty()) error = "--grade-practice needs a file of answers (or - for standard input)";
        if (error.empty()) options.answers = std::string(*value);
        return true;
    }
    return false;
}

// Standard input can be read through only once, so "-" for the answers rules out a table from
// there. Nothing is returned when the options can run together.
std::optional<std::string> practice_options_conflict(const PracticeOptions& options, bool table_from_input) {
    if (options.questions && options.answers) return std::string("--practice-questions cannot be combined with --grade-practice");
    if (options.answers && *options.answers == "-" && table_from_input) {
        return std::string("--grade-practice -: the answers and the table cannot both come from standard input");
    }
    return std::nullopt;
}

// Returns 1 when the table is refused, the answers cannot be read or the output cannot be written,
// which leaves exit_practice_mistakes to mean that grading itself worked.
int run_practice(const PracticeOptions& options, std::span<const Job> table, const ExerciseOutput& output) {
    const Exercise exercise(table);
    if (exercise.refusal() != practice::Refusal::none) {
        std::cerr << "hodgson-trace: " << exercise.refusal_text(output.language) << '\n';
        return 1;
    }
    // Converts the finished text as a whole, after every substitution, and leaves JSON as it is.
    const auto shown = [&output](const std::string& text) {
        return output.display_form && !output.json ? visual_form(text) : text;
    };
    if (options.questions) {
        const std::string text =
            output.json ? questions_json(exercise, output.language) : shown(questions_text(exercise, output.language));
        return print(text, "the questions") ? 0 : 1;
    }

    const std::optional<std::string> answers = read_answer_file(*options.answers, "the answers");
    if (!answers) return 1;
    const std::vector<std::string> lines = practice::answer_sheet_lines(*answers);
    const Grades grades = grade_answers(exercise, lines, output.language);
    const std::size_t questions = exercise.questions().size();
    std::size_t extra = 0;
    // Counts the lines beyond the last question, leaving out blank ones so that empty lines at the
    // end of a file bring no notice. With 10 questions and 13 lines, the last of them blank, extra
    // is 2; with fewer lines than questions the loop does not run.
    for (std::size_t i = questions; i < lines.size(); ++i) {
        if (!is_blank_field(lines[i])) ++extra;
    }
    const std::string text =
        output.json ? grades_json(exercise, grades) : shown(grades_text(exercise, grades, output.language));
    if (!print(text, "the grades")) return 1;
    // The notice goes to standard error, after the grades, so redirected JSON stays parseable. It
    // does not change the exit status.
    if (extra != 0) {
        std::cerr << "hodgson-trace: " << extra << (extra == 1 ? " line" : " lines") << " after the " << questions
                  << " answers " << (extra == 1 ? "was" : "were") << " not graded\n";
    }
    return grades.score == questions ? 0 : exit_practice_mistakes;
}

}  // namespace hodgson::cli
