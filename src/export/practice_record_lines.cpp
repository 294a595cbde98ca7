// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/export/practice_record.h"

#include "hodgson/extra_texts.h"

#include <array>

namespace hodgson {
namespace {

// Turns a practice session into the ordered, translated lines of its record, each tagged with a
// kind that tells whoever draws it how it should look. The texts come from ExtraTexts by language
// and key, with named placeholders filled in. The lines run from title and details through the
// table's place and the questions with their tries to the score, the mistakes and the time.
// Nothing is drawn here, and the session is only read.
std::string fill(Language language, ExtraKey key, std::initializer_list<Placeholder> values) {
    return substitute(ExtraTexts{}(language, key), values);
}

std::string number(std::size_t value) { return format_number(static_cast<std::int64_t>(value)); }

// Pads to two places: 7 gives "07" and 42 gives "42".
std::string two_digits(std::uint64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// The keys of the mistakes, in the order of practice::MistakeKind.
constexpr std::array<ExtraKey, practice::mistake_kind_count> mistake_keys{
    ExtraKey::record_mistakes_order, ExtraKey::record_mistakes_finish, ExtraKey::record_mistakes_on_time,
    ExtraKey::record_mistakes_goes, ExtraKey::record_mistakes_final};

}  // namespace

// Hours appear only when there are some, and minutes are padded only after hours: 65 seconds give
// "1:05", 3725 give "1:02:05" and 0 gives "0:00".
std::string elapsed_text(std::uint64_t seconds) {
    const std::uint64_t hours = seconds / 3600;
    const std::uint64_t minutes = seconds / 60 % 60;
    if (hours == 0) return std::to_string(minutes) + ":" + two_digits(seconds % 60);
    return std::to_string(hours) + ":" + two_digits(minutes) + ":" + two_digits(seconds % 60);
}

std::vector<RecordLine> practice_record_lines(const PracticeRecordInput& input, Language language) {
    using enum RecordLineKind;
    const practice::Session& session = input.session;
    const practice::Exercise& exercise = session.exercise();
    std::vector<RecordLine> lines;
    lines.push_back({title, std::string(ExtraTexts{}(language, ExtraKey::record_title))});
    // A line for an empty name or code is left out, rather than printed with a blank value.
    if (!input.name.empty()) lines.push_back({detail, fill(language, ExtraKey::record_name, {{"name", input.name}})});
    // Digits after Persian letters are Arabic numbers to the bidirectional
    // algorithm, and a hyphen does not join those: unembedded, "2026-12-18"
    // would read "18-12-2026". (An isolate would do as well on screen, but
    // the PDF's fonts have no glyph for it.)
    const std::string date = language == Language::persian ? "\u202A" + input.date + "\u202C" : input.date;
    lines.push_back({detail, fill(language, ExtraKey::record_date, {{"date", date}})});
    if (!input.code.empty()) lines.push_back({detail, fill(language, ExtraKey::sheet_code, {{"code", input.code}})});
    // This line has no text; it only marks where the job table goes, and the table's content comes
    // from the exercise when the record is drawn.
    lines.push_back({table, {}});

    lines.push_back({heading, std::string(ExtraTexts{}(language, ExtraKey::record_questions))});
    const std::vector<practice::Question>& questions = exercise.questions();
    const std::vector<practice::AnswerRecord>& records = session.records();
    // Stands in for questions that have no record yet: its list of answers is empty, so they show
    // no tries. It is declared outside the loop because `record` may refer to it.
    const practice::AnswerRecord not_reached;
    for (std::size_t q = 0; q < questions.size(); ++q) {
        const practice::Question& question = questions[q];
        // The kind is written out in full because the local variable `question` hides the
        // enumerator of that name.
        lines.push_back({RecordLineKind::question,
                         fill(language, ExtraKey::record_question,
                              {{"number", number(q + 1)}, {"question", exercise.question_text(question, language)}})});
        const practice::AnswerRecord& record = q < records.size() ? records[q] : not_reached;
        // A question behind the current one was answered right at its last
        // try, or twice wrong and revealed.
        const bool done = q < session.done();
        for (std::size_t k = 0; k < record.given.size(); ++k) {
            // Only the last try of a finished question that was not revealed can be right. With
            // two answers given, the first is wrong and the second right; if the question was
            // revealed, both are wrong.
            const bool right = done && !record.revealed && k + 1 == record.given.size();
            lines.push_back({right ? right_try : wrong_try,
                             fill(language, right ? ExtraKey::record_try_right : ExtraKey::record_try_wrong,
                                  {{"try", number(k + 1)}, {"answer", record.given[k]}})});
        }
        // The current question can already have a wrong try listed above and still get the "not
        // answered" line. The right answer is shown only for a revealed question, so the record
        // does not give away one that is still open.
        if (!done) {
            lines.push_back({not_answered, std::string(ExtraTexts{}(language, ExtraKey::record_not_answered))});
        } else if (record.revealed) {
            lines.push_back({right_answer, fill(language, ExtraKey::record_right_answer,
                                                {{"answer", exercise.answer_text(question, language)}})});
        }
    }

    lines.push_back({heading, std::string(ExtraTexts{}(language, ExtraKey::record_score))});
    lines.push_back({score, fill(language, ExtraKey::record_first_try,
                                 {{"right", number(session.score())}, {"total", number(session.total())}})});
    // A finished session has answered everything, so the count of answered questions is added only
    // for one that was broken off.
    if (!session.finished()) {
        lines.push_back({score, fill(language, ExtraKey::record_answered,
                                     {{"done", number(session.done())}, {"total", number(session.total())}})});
    }
    lines.push_back({score, std::string(ExtraTexts{}(language, ExtraKey::record_mistakes))});
    const std::array<std::size_t, practice::mistake_kind_count> mistakes = session.mistakes();
    for (std::size_t kind = 0; kind < mistakes.size(); ++kind) {
        // The kind's number is the index into both arrays, so mistake_keys must keep the order of
        // practice::MistakeKind; a different order would put counts beside the wrong texts. Kinds
        // with a count of zero are listed too.
        lines.push_back({mistake, fill(language, mistake_keys[kind], {{"count", number(mistakes[kind])}})});
    }
    lines.push_back({score, fill(language, ExtraKey::record_time, {{"time", elapsed_text(input.elapsed_seconds)}})});
    return lines;
}

}  // namespace hodgson
