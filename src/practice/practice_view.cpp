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

// Takes the question's own step and hides what would answer it. Each new kind of question needs a
// case here, or its picture could show the answer.
QuestionPicture question_picture(const Question& question) {
    QuestionPicture picture{question.step, {}};
    steps::Withheld& withheld = picture.withheld;
    // Set ahead of the switch because it holds for every kind.
    withheld.totals = true;
    switch (question.kind) {
    case QuestionKind::order:
        // The jobs drawn in EDD order would be the answer.
        withheld.table_order = true;
        break;
    case QuestionKind::finish:
        withheld.completion_of = question.job;
        break;
    case QuestionKind::on_time:
        // The completion time may stay in the picture, as the finish question just before has
        // settled it. Only whether the job is late is held back.
        withheld.lateness_of = question.job;
        break;
    case QuestionKind::goes:
        // The step is the one the late job's on-time question used; this alone keeps the answer
        // out of the picture.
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

// Both picture_reading() and question_speech() get their jobs through here, so what is withheld
// from the picture is withheld from the spoken texts as well.
steps::ShownStep question_shown(const Exercise& exercise, const Question& question) {
    const QuestionPicture picture = question_picture(question);
    const steps::StepModel& model = exercise.model();
    return steps::shown_step(model, model.state(picture.step), picture.withheld);
}

namespace {

std::string lines_joined(const std::string& first, const std::vector<std::string>& lines) {
    std::string text = first;
    for (const std::string& line : lines) {
        // Puts a line break only between lines. With an empty first, as outcome_reading() passes,
        // the text begins with the first line and not with a blank one.
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

}  // namespace

std::string picture_reading(const Exercise& exercise, const Question& question, Language language) {
    return lines_joined(exercise.question_text(question, language),
                        steps::shown_step_lines(exercise.model(), question_shown(exercise, question), language));
}

std::string outcome_reading(const Exercise& exercise, Language language) {
    const steps::StepModel& model = exercise.model();
    // The last step holds the finished result. It is shown with a default Withheld, not one from
    // question_picture(), as no question is left to protect.
    const steps::StepState state = model.state(model.step_count() - 1);
    return lines_joined({}, steps::shown_step_lines(model, steps::shown_step(model, state, {}), language));
}

std::string question_speech(const Exercise& exercise, const Question& question, Language language) {
    const std::vector<Job>& jobs = exercise.model().edd_jobs();
    // Takes an EDD index and does not check it, unlike Exercise::number_of().
    const auto number = [&jobs](std::size_t job) { return format_number(jobs[job].j); };
    const std::string_view separator = ExtraTexts{}(language, ExtraKey::speech_list_separator);
    // Stays empty for the final questions, and then the question is said alone.
    std::string needs;
    switch (question.kind) {
    case QuestionKind::finish:
        needs = fill(language, ExtraKey::practice_needs_finish,
                     {{"job", number(*question.job)}, {"tj", format_number(jobs[*question.job].tj)}});
        break;
    case QuestionKind::on_time:
        needs = fill(language, ExtraKey::practice_needs_on_time,
                     {{"job", number(*question.job)},
                      {"completion", format_number(question.finish)},
                      {"dj", format_number(jobs[*question.job].dj)}});
        break;
    case QuestionKind::goes: {
        std::string list;
        // Goes by the row of the picture, so the jobs are heard in the order they are seen. Jobs
        // not placed are left out.
        for (const steps::ShownJob& shown : question_shown(exercise, question).row) {
            if (!shown.placed) continue;
            if (!list.empty()) list += separator;
            list += fill(language, ExtraKey::practice_needs_job_time,
                         {{"job", number(shown.job)}, {"tj", format_number(jobs[shown.job].tj)}});
        }
        needs = fill(language, ExtraKey::practice_needs_goes, {{"list", list}});
        break;
    }
    case QuestionKind::order: {
        std::string list;
        // question_picture() asks for table order here, so the list does not give away the
        // due-date order asked for.
        for (const steps::ShownJob& shown : question_shown(exercise, question).row) {
            if (!list.empty()) list += separator;
            list += fill(language, ExtraKey::practice_needs_job_due,
                         {{"job", number(shown.job)}, {"dj", format_number(jobs[shown.job].dj)}});
        }
        needs = fill(language, ExtraKey::practice_needs_order, {{"list", list}});
        break;
    }
    case QuestionKind::final_on_time:
    case QuestionKind::final_late: break;
    }
    const std::string asked = exercise.question_text(question, language);
    return needs.empty() ? asked : asked + ' ' + needs;
}

std::string reply_text(const Exercise& exercise, const Question& asked, const Session::Reply& reply,
                       Language language) {
    // Must come before the outcome is looked at: a second wrong answer also has the outcome wrong
    // and would otherwise get only a hint. asked has to be the question answered, not
    // session.current(), which has moved on by then.
    if (reply.revealed) {
        // Said under the next question, so it names its own.
        return fill(language, ExtraKey::practice_revealed,
                    {{"question", exercise.question_text(asked, language)}, {"answer", exercise.answer_text(asked, language)}});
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
    // Worked out once, as each call to mistakes() goes through all the records.
    const auto mistakes = session.mistakes();
    const auto of = [&mistakes](MistakeKind kind) { return count(mistakes[static_cast<std::size_t>(kind)]); };
    // A negative time, as a clock set back could give, is shown as 0.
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
