// SPDX-License-Identifier: GPL-3.0-or-later

// The chart and Step by Step for the page, as the desktop's Chart and Step by
// Step windows show them, from the same libraries: the chart is the SVG the
// companion saves with --save-chart; a step is its laid-out picture as SVG
// with its sentence, the line under it at a drop and what a screen reader
// reads and hears of it. The steps of the last table handed over are kept
// here between calls, as the window keeps them.

#include "answers.h"

#include "hodgson/chart/chart_texts.h"
#include "hodgson/chart/schedule.h"
#include "hodgson/chart/svg.h"
#include "hodgson/extra_texts.h"
#include "hodgson/steps/drop_explanation.h"
#include "hodgson/steps/optimality.h"
#include "hodgson/steps/step_model.h"
#include "hodgson/steps/step_picture.h"
#include "hodgson/steps/step_speech.h"
#include "hodgson/steps/step_svg.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hodgson::web {
namespace {

// The Step by Step window's speeds, steps per second, and its first choice.
constexpr std::array<double, 6> step_speeds{0.5, 1, 1.5, 2, 3, 4};
constexpr std::size_t default_speed = 1;
constexpr double step_interval_ms = 1000;
// The picture's height; its width is the page's, but not below a width at
// which the step number and the counts on the first line stay apart (the
// layout's own least width leaves them touching with the SVG's text widths);
// a narrower page scrolls the picture.
constexpr double picture_height = 460;
constexpr double picture_min_width = 600;

std::string speed_number(double speed) {
    // 0.5, 1, 1.5: no trailing zeros, as the window writes them.
    std::array<char, 16> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%g", speed);
    return buffer.data();
}

// A chart's bars and due marks to a part: a part is written, parsed and
// laid out by the page in a few milliseconds, and the page puts in as many
// in one go as fit its time for a task.
constexpr std::size_t chart_children_per_part = 250;

std::string strip_xml_declaration(std::string svg) {
    // Inside the page the document stands without its XML declaration.
    if (svg.starts_with("<?xml")) svg.erase(0, svg.find('\n') + 1);
    return svg;
}

struct ChartRun {
    std::unique_ptr<chart::Schedule> schedule;
    Language language = Language::english;
    std::unique_ptr<chart::ChartInParts> parts;  // once laid out
};

std::optional<ChartRun>& current_chart() {
    static std::optional<ChartRun> run;
    return run;
}

// The chart of the page's table as Calculate reads it, the companion's
// --save-chart document, comes in three steps, each a task of its own in the
// page, none long even for thousands of jobs: chartStart reads the table and
// works out the two schedules, and answers the chart's title and its
// summary for a screen reader; chartDocument lays the chart out and answers
// the document with the lanes' bars and due marks still to come
// (chart::ChartInParts) and how many parts bring them; chartPart answers
// each part.
std::string chart_start(const emscripten::val& rows, const std::string& language_name) {
    return guarded([&] {
        const Language language = language_of(language_name);
        current_chart().reset();
        const CollectResult collected = collect_jobs(fields_of(rows));
        if (collected.warning) return collect_fault_answer(collected, language);
        ChartRun run;
        run.schedule = std::make_unique<chart::Schedule>(collected.jobs);
        run.language = language;
        const chart::Schedule& schedule = *run.schedule;
        std::string answer =
            JsonObject()
                .boolean("ok", true)
                .text("title", ExtraTexts{}(language, ExtraKey::chart_title))
                .text("summary", schedule.empty() ? std::string(ExtraTexts{}(language, ExtraKey::page_chart_empty_note))
                                                  : chart::summary_text(schedule, language))
                .finish();
        current_chart() = std::move(run);
        return answer;
    });
}

std::string chart_document() {
    return guarded([&] {
        auto& run = current_chart();
        if (!run) return JsonObject().boolean("ok", false).finish();
        run->parts = std::make_unique<chart::ChartInParts>(*run->schedule, run->language, chart_children_per_part);
        return JsonObject()
            .boolean("ok", true)
            .text("svg", strip_xml_declaration(run->parts->document()))
            .number("parts", static_cast<std::int64_t>(run->parts->part_count()))
            .finish();
    });
}

// Part `index` (from 0) of the chart chartDocument laid out: where it goes
// in the document and its markup.
std::string chart_part(double index) {
    return guarded([&] {
        const auto& run = current_chart();
        if (!run || !run->parts || index < 0 || index >= static_cast<double>(run->parts->part_count())) {
            return JsonObject().boolean("ok", false).finish();
        }
        const chart::ChartInParts::Part part = run->parts->part(static_cast<std::size_t>(index));
        return JsonObject().boolean("ok", true).text("into", part.into).text("svg", part.markup).finish();
    });
}

struct StepsRun {
    std::unique_ptr<steps::StepModel> model;
    std::optional<std::size_t> fewest_late;  // the dynamic program's count, once worked out
};

std::optional<StepsRun>& current_steps() {
    static std::optional<StepsRun> run;
    return run;
}

std::string no_steps() { return JsonObject().boolean("ok", false).boolean("no_steps", true).finish(); }

// The steps of the page's table as Calculate reads it: how many there are,
// the delay steps (the timeline's marks), and the speeds to choose from.
std::string steps_start(const emscripten::val& rows, const std::string& language_name) {
    return guarded([&] {
        const Language language = language_of(language_name);
        current_steps().reset();
        const CollectResult collected = collect_jobs(fields_of(rows));
        if (collected.warning) return collect_fault_answer(collected, language);
        JsonObject answer;
        answer.boolean("ok", true).number("jobs", static_cast<std::int64_t>(collected.jobs.size()));
        if (collected.jobs.empty()) {
            return answer.number("steps", 0)
                    .text("note", ExtraTexts{}(language, ExtraKey::page_steps_empty_note))
                    .finish();
        }
        StepsRun run;
        run.model = std::make_unique<steps::StepModel>(collected.jobs);
        const steps::StepModel& model = *run.model;
        answer.number("steps", static_cast<std::int64_t>(model.step_count()));
        std::vector<std::int64_t> drops;
        for (const std::size_t step : model.drop_steps()) drops.push_back(static_cast<std::int64_t>(step));
        answer.numbers("drops", drops);
        std::string speeds = "[";
        for (std::size_t i = 0; i < step_speeds.size(); ++i) {
            if (i > 0) speeds += ',';
            JsonObject speed;
            speed.raw("interval", speed_number(step_interval_ms / step_speeds[i]));
            speed.text("label", substitute(ExtraTexts{}(language, ExtraKey::steps_speed_value),
                                           {{"speed", speed_number(step_speeds[i])}}));
            speeds += speed.finish();
        }
        speeds += ']';
        answer.raw("speeds", speeds).number("default_speed", static_cast<std::int64_t>(default_speed));
        current_steps() = std::move(run);
        return answer.finish();
    });
}

// Step `step` (from 0) of the steps kept, drawn `width` pixels wide (at
// least the picture's least width), with its words.
std::string steps_show(double step_number, const std::string& language_name, double width) {
    return guarded([&] {
        if (!current_steps()) return no_steps();
        const Language language = language_of(language_name);
        const steps::StepModel& model = *current_steps()->model;
        const std::size_t count = model.step_count();
        const std::size_t step =
            step_number <= 0 ? 0 : std::min(static_cast<std::size_t>(step_number), count - 1);
        const steps::StepState state = model.state(step);
        const std::string sentence = model.sentence(step, language);
        const std::string explanation = steps::drop_explanation(model, step, language);
        const std::string said = steps::step_state_text(model, state, language);
        const std::string reading =
            steps::step_reading(sentence, said, steps::step_details_text(model, state, language));
        const chart::SvgTextMeasure measure;
        const steps::StepPicture picture =
            steps::lay_out_step(model, state, sentence, language, std::max({width, steps::step_picture_min_width, picture_min_width}),
                                picture_height, measure);
        JsonObject answer;
        answer.boolean("ok", true);
        answer.number("step", static_cast<std::int64_t>(step)).number("steps", static_cast<std::int64_t>(count));
        answer.text("position", substitute(ExtraTexts{}(language, ExtraKey::steps_step),
                                           {{"step", std::to_string(step + 1)}, {"steps", std::to_string(count)}}));
        answer.text("sentence", sentence).text("explanation", explanation);
        answer.text("speech", steps::step_speech(sentence, said)).text("reading", reading);
        const std::optional<std::size_t> previous = model.previous_drop(step);
        const std::optional<std::size_t> next = model.next_drop(step);
        if (previous) answer.number("previous_drop", static_cast<std::int64_t>(*previous));
        else answer.null("previous_drop");
        if (next) answer.number("next_drop", static_cast<std::int64_t>(*next));
        else answer.null("next_drop");
        // No description inside the picture: the page describes it by the
        // reading, which holds the sentence too, once.
        answer.text("svg", steps::step_svg(picture, ExtraTexts{}(language, ExtraKey::steps_picture_name), {}));
        return answer.finish();
    });
}

// Why no order has fewer late jobs, line by line, as the window's argument
// and the companion's --explain give it. The dynamic program behind its
// check runs once per table.
std::string steps_argument(const std::string& language_name) {
    return guarded([&] {
        if (!current_steps()) return no_steps();
        StepsRun& run = *current_steps();
        const steps::OptimalityArgument argument =
            run.fewest_late ? steps::optimality_argument(*run.model, *run.fewest_late)
                            : steps::optimality_argument(*run.model);
        run.fewest_late = argument.fewest_late;
        const std::vector<std::string> lines =
            steps::argument_lines(argument, run.model->edd_jobs(), language_of(language_name));
        return JsonObject().boolean("ok", true).texts("lines", lines).finish();
    });
}

// The window's commands with their labels and the hints that name their
// keys, as the Step by Step window's tooltips do: Back and Forward follow
// the reading direction, Left and Right swapped in Persian. The keys are
// named as the window prints them, in both languages.
std::string steps_commands(const std::string& language_name) {
    return guarded([&] {
        const Language language = language_of(language_name);
        const bool persian = language == Language::persian;
        struct Command {
            std::string_view name;
            ExtraKey label;
            std::string_view keys;
        };
        const std::array<Command, 11> commands{{
            {"to_start", ExtraKey::steps_to_start, "Home"},
            {"back", ExtraKey::steps_back, persian ? "Right" : "Left"},
            {"play", ExtraKey::steps_play, "Space"},
            {"pause", ExtraKey::steps_pause, "Space"},
            {"forward", ExtraKey::steps_forward, persian ? "Left" : "Right"},
            {"to_end", ExtraKey::steps_to_end, "End"},
            {"previous_drop", ExtraKey::steps_previous_drop, "PgUp"},
            {"next_drop", ExtraKey::steps_next_drop, "PgDown"},
            {"speed", ExtraKey::steps_speed, "+, =, -"},
            {"timeline", ExtraKey::steps_timeline, persian ? "Right, Left, Home, End, PgUp, PgDown"
                                                           : "Left, Right, Home, End, PgUp, PgDown"},
            {"picture", ExtraKey::steps_picture_name, ""},
        }};
        JsonObject answer;
        answer.boolean("ok", true);
        for (const Command& command : commands) {
            const std::string_view label = ExtraTexts{}(language, command.label);
            std::string keys(command.keys);
            // The key names stay left to right inside a Persian hint.
            if (persian && !keys.empty()) keys = "\u2066" + keys + "\u2069";
            JsonObject entry;
            entry.text("label", label);
            entry.text("hint", keys.empty() ? std::string(label)
                                            : substitute(ExtraTexts{}(language, ExtraKey::steps_control_hint),
                                                         {{"command", label}, {"keys", keys}}));
            answer.raw(command.name, entry.finish());
        }
        return answer.finish();
    });
}

}  // namespace
}  // namespace hodgson::web

EMSCRIPTEN_BINDINGS(hodgson_views) {
    emscripten::function("chartStart", &hodgson::web::chart_start);
    emscripten::function("chartDocument", &hodgson::web::chart_document);
    emscripten::function("chartPart", &hodgson::web::chart_part);
    emscripten::function("stepsStart", &hodgson::web::steps_start);
    emscripten::function("stepsShow", &hodgson::web::steps_show);
    emscripten::function("stepsArgument", &hodgson::web::steps_argument);
    emscripten::function("stepsCommands", &hodgson::web::steps_commands);
}
