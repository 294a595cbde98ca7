// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/practice/practice_view.h"

#include "hodgson/extra_texts.h"

namespace hodgson::practice {
namespace {

std::string fill(Language language, ExtraKey key, std::initializer_list<Placeholder> values) {
    return substitute(ExtraTexts{}(language, key), values);
}

std::string count(std::size_t value) { return std::to_string(value); }

}  // namespace

QuestionPicture question_picture(const Question& question) {
    QuestionPicture picture{question.step, {}};
    steps::Withheld& withheld = picture.withheld;
    withheld.totals = true;
    switch (question.kind) {
    case QuestionKind::order:
        withheld.table_order = true;
        break;
    case QuestionKind::finish:
        withheld.completion_of = question.job;
        break;
    case QuestionKind::on_time:
        withheld.lateness_of = question.job;
        break;
    case QuestionKind::goes:
        withheld.goes = true;
        break;
    case QuestionKind::final_on_time:
    case QuestionKind::final_late:
        // The state at the end is the answer itself: the jobs are shown as
        // they were before the first pass, in table order.
        picture.step = 0;
        withheld.table_order = true;
        withheld.passes = true;
        break;
    }
    return picture;
}

std::string reply_text(const Exercise& exercise, const Question& asked, const Session::Reply& reply,
                       Language language) {
    if (reply.revealed) {
        return fill(language, ExtraKey::practice_revealed, {{"answer", exercise.answer_text(asked, language)}});
    }
    switch (reply.grade.outcome) {
    case Outcome::right:
        return std::string(ExtraTexts{}(language, ExtraKey::practice_right));
    case Outcome::wrong:
        return fill(language, ExtraKey::practice_wrong, {{"hint", exercise.hint_text(asked, reply.grade, language)}});
    case Outcome::unreadable:
        break;
    }
    // Asked again without a try counted.
    return fill(language, ExtraKey::practice_unreadable, {{"hint", exercise.hint_text(asked, reply.grade, language)}});
}

std::string progress_text(const Session& session, Language language) {
    return fill(language, ExtraKey::practice_progress, {{"done", count(session.done())}, {"total", count(session.total())}});
}

std::string summary_text(const Session& session, std::chrono::seconds taken, Language language) {
    const auto mistakes = session.mistakes();
    const auto of = [&mistakes](MistakeKind kind) { return count(mistakes[static_cast<std::size_t>(kind)]); };
    const auto seconds = taken.count() < 0 ? 0 : taken.count();
    return fill(language, ExtraKey::practice_score, {{"right", count(session.score())}, {"total", count(session.total())}}) +
           '\n' +
           fill(language, ExtraKey::practice_mistakes,
                {{"order", of(MistakeKind::order)},
                 {"completion", of(MistakeKind::completion_time)},
                 {"on_time", of(MistakeKind::on_time_or_late)},
                 {"goes", of(MistakeKind::job_that_goes)},
                 {"final", of(MistakeKind::final_answer)}}) +
           '\n' +
           fill(language, ExtraKey::practice_time,
                {{"minutes", std::to_string(seconds / 60)}, {"seconds", std::to_string(seconds % 60)}});
}

}  // namespace hodgson::practice
