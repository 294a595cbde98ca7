// SPDX-License-Identifier: GPL-3.0-or-later

// Practice for the page, as the Practice window walks it: one session at a
// time, kept here between calls. The page keeps the answers typed; a session
// is brought back after a reload by replaying them through the same Session.

#include "answers.h"

#include "hodgson/export/practice_record.h"
#include "hodgson/chart/svg.h"
#include "hodgson/extra_texts.h"
#include "hodgson/practice/practice.h"
#include "hodgson/practice/practice_view.h"
#include "hodgson/steps/step_picture.h"
#include "hodgson/steps/step_svg.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hodgson::web {
namespace {

struct PracticeRun {
    std::unique_ptr<practice::Exercise> exercise;
    std::unique_ptr<practice::Session> session;
    struct LastReply {
        std::size_t question = 0;
        practice::Session::Reply reply;
    };
    std::optional<LastReply> last;
};

std::optional<PracticeRun>& current_run() {
    static std::optional<PracticeRun> run;
    return run;
}

// The session as the window shows it; `seconds` is the time taken, for the
// summary at the end.
std::string state(const PracticeRun& run, Language language, double seconds) {
    const practice::Exercise& exercise = *run.exercise;
    const practice::Session& session = *run.session;
    JsonObject answer;
    answer.boolean("ok", true).boolean("finished", session.finished());
    answer.number("done", static_cast<std::int64_t>(session.done()));
    answer.number("total", static_cast<std::int64_t>(session.total()));
    answer.text("progress", practice::progress_text(session, language));
    answer.text("reply", run.last ? practice::reply_text(exercise, exercise.questions()[run.last->question],
                                                         run.last->reply, language)
                                  : std::string());
    if (session.finished()) {
        const auto taken = std::chrono::seconds(static_cast<std::int64_t>(seconds < 0 ? 0 : seconds));
        answer.text("question", "").text("speech", "");
        answer.text("summary", practice::summary_text(session, taken, language));
        answer.text("picture", practice::outcome_reading(exercise, language));
    } else {
        const practice::Question& question = session.current();
        answer.text("question", exercise.question_text(question, language));
        answer.text("speech", practice::question_speech(exercise, question, language));
        answer.text("summary", "");
        answer.text("picture", practice::picture_reading(exercise, question, language));
    }
    return answer.finish();
}

std::string no_session() { return JsonObject().boolean("ok", false).boolean("no_session", true).finish(); }

// A session on the page's table, refused as the window refuses it (the
// table's first fault as Calculate gives it, or why practice does not take
// the table), with `answers` (the texts typed so far) replayed.
std::string practice_start(const emscripten::val& rows, const std::string& language_name,
                           const emscripten::val& answers) {
    return guarded([&] {
        const Language language = language_of(language_name);
        current_run().reset();
        const CollectResult collected = collect_jobs(fields_of(rows));
        if (collected.warning) return collect_fault_answer(collected, language);
        auto exercise = std::make_unique<practice::Exercise>(collected.jobs);
        if (exercise->refusal() != practice::Refusal::none) {
            return JsonObject().boolean("ok", false).text("message", exercise->refusal_text(language)).finish();
        }
        PracticeRun run;
        run.session = std::make_unique<practice::Session>(*exercise);
        run.exercise = std::move(exercise);
        const auto count = answers["length"].as<std::size_t>();
        for (std::size_t i = 0; i < count; ++i) {
            if (run.session->finished()) break;
            const std::size_t question = run.session->current_index();
            run.last = PracticeRun::LastReply{question, run.session->answer(answers[i].as<std::string>())};
        }
        current_run() = std::move(run);
        return state(*current_run(), language, 0);
    });
}

// An answer typed to the current question: graded, and the session moved on
// as the window moves it.
std::string practice_answer(const std::string& typed, const std::string& language_name, double seconds) {
    return guarded([&] {
        if (!current_run()) return no_session();
        PracticeRun& run = *current_run();
        if (run.session->finished()) return state(run, language_of(language_name), seconds);
        const std::size_t question = run.session->current_index();
        run.last = PracticeRun::LastReply{question, run.session->answer(typed)};
        return state(run, language_of(language_name), seconds);
    });
}

std::string practice_state(const std::string& language_name, double seconds) {
    return guarded([&] {
        if (!current_run()) return no_session();
        return state(*current_run(), language_of(language_name), seconds);
    });
}

std::string_view record_kind_name(RecordLineKind kind) {
    switch (kind) {
        case RecordLineKind::title: return "title";
        case RecordLineKind::detail: return "detail";
        case RecordLineKind::table: return "table";
        case RecordLineKind::heading: return "heading";
        case RecordLineKind::question: return "question";
        case RecordLineKind::right_try: return "right_try";
        case RecordLineKind::wrong_try: return "wrong_try";
        case RecordLineKind::right_answer: return "right_answer";
        case RecordLineKind::not_answered: return "not_answered";
        case RecordLineKind::score: return "score";
        case RecordLineKind::mistake: return "mistake";
    }
    return "detail";
}

// The session's practice record, line for line what the window's saved
// record says, each line with its kind, and the practised jobs in table
// order for the line that marks where the table goes. `date` is the day
// as the window writes it (2026-12-18), `code` the table's exercise code
// or empty.
std::string practice_record(const std::string& language_name, const std::string& name, const std::string& date,
                            const std::string& code, double seconds) {
    return guarded([&] {
        if (!current_run()) return no_session();
        const practice::Session& session = *current_run()->session;
        const auto elapsed = static_cast<std::uint64_t>(seconds > 0 ? seconds : 0);
        const PracticeRecordInput input{name, date, code, session, elapsed};
        std::string lines = "[";
        for (const RecordLine& line : practice_record_lines(input, language_of(language_name))) {
            if (lines.size() > 1) lines += ',';
            lines += JsonObject().text("kind", record_kind_name(line.kind)).text("text", line.text).finish();
        }
        lines += ']';
        const steps::StepModel& model = session.exercise().model();
        std::vector<JobFields> jobs(model.job_count());
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            const Job& job = model.edd_jobs()[i];
            jobs[model.rows()[i]] = {format_number(job.j), format_number(job.tj), format_number(job.dj)};
        }
        return JsonObject().boolean("ok", true).raw("lines", lines).raw("jobs", rows_json(jobs)).finish();
    });
}

// The picture of the question at hand, drawn `width` pixels wide (at least
// the width Step by Step's picture takes on the page): Step by Step's
// picture of its step less what the question asks; at the end, the outcome
// in full. The reading (practiceState's "picture") says the same in words.
std::string practice_picture(const std::string& language_name, double width) {
    return guarded([&] {
        if (!current_run()) return no_session();
        const Language language = language_of(language_name);
        const PracticeRun& run = *current_run();
        const steps::StepModel& model = run.exercise->model();
        practice::QuestionPicture shown{model.step_count() - 1, {}};
        if (!run.session->finished()) shown = practice::question_picture(run.session->current());
        const chart::SvgTextMeasure measure;
        constexpr double least_width = 600;
        constexpr double height = 460;
        const steps::StepPicture picture =
            steps::lay_out_step(model, model.state(shown.step), std::string(), language,
                                std::max({width, steps::step_picture_min_width, least_width}), height, measure,
                                shown.withheld);
        return JsonObject()
            .boolean("ok", true)
            .text("svg", steps::step_svg(picture, ExtraTexts{}(language, ExtraKey::practice_picture_name), {},
                                         "practice-late-hatch"))
            .finish();
    });
}

}  // namespace
}  // namespace hodgson::web

EMSCRIPTEN_BINDINGS(hodgson_practice) {
    emscripten::function("practiceStart", &hodgson::web::practice_start);
    emscripten::function("practiceAnswer", &hodgson::web::practice_answer);
    emscripten::function("practiceState", &hodgson::web::practice_state);
    emscripten::function("practiceRecord", &hodgson::web::practice_record);
    emscripten::function("practicePicture", &hodgson::web::practice_picture);
}
