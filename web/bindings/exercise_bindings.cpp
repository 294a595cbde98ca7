// SPDX-License-Identifier: GPL-3.0-or-later

// New Exercise and Check an Answer for the page, as the window's exercise
// dialog and check window do them: the dialog's fields read and checked, a
// code read, the table generated, an answer judged, and every message in
// the chosen language. The page sends the fields' texts as typed.

#include "answers.h"

#include "hodgson/exercises/answer_check.h"
#include "hodgson/exercises/exercise.h"
#include "hodgson/exercises/exercise_messages.h"
#include "hodgson/extra_texts.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hodgson::web {
namespace {

using exercises::ExerciseParameter;
using exercises::ExerciseParameters;

// A verdict names at most this many jobs of a list, as the check window's does.
constexpr std::size_t verdict_jobs_listed = 100;

// What the dialog's fields would hold, or the message for the first field
// that holds no such value, in the order of the fields.
struct FieldsReading {
    std::optional<ExerciseParameters> parameters;
    std::string problem;
    std::string field;  // the page's name of the field at fault
};

std::string out_of_range(Language language, ExtraKey label, std::string_view low, std::string_view high) {
    const ExtraTexts texts;
    return substitute(texts(language, ExtraKey::exercise_out_of_range),
                      {{"parameter", texts(language, label)}, {"low", low}, {"high", high}});
}

std::string text_of(const emscripten::val& fields, const char* name) {
    const emscripten::val value = fields[name];
    return value.isString() ? value.as<std::string>() : std::string();
}

bool flag_of(const emscripten::val& fields, const char* name) {
    const emscripten::val value = fields[name];
    return value.isTrue();
}

// TF and RDD as the dialog shows them, 0.00 to 1.00 with at most two
// decimals (a dot or the Persian decimal separator), in hundredths.
std::optional<std::int64_t> read_hundredths(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    std::string_view whole = text;
    std::string_view decimals;
    for (const std::string_view separator : {std::string_view("."), std::string_view("\u066B")}) {
        if (const std::size_t at = text.find(separator); at != std::string_view::npos) {
            whole = text.substr(0, at);
            decimals = text.substr(at + separator.size());
            break;
        }
    }
    if (whole.empty() && decimals.empty()) return std::nullopt;
    std::int64_t value = 0;
    if (!whole.empty()) {
        const std::optional<std::int64_t> units = parse_whole_number(whole);
        if (!units || *units < 0 || *units > 1 || whole.find_first_of("+-") != std::string_view::npos) return std::nullopt;
        value = *units * exercises::hundredths_in_one;
    }
    if (!decimals.empty()) {
        // One or two digits; parse_whole_number knows the digits of every script.
        const std::optional<std::int64_t> digits = parse_whole_number(decimals);
        if (!digits || *digits < 0 || decimals.find_first_of("+-_ ") != std::string_view::npos) return std::nullopt;
        // A digit of another script takes two or more bytes: count code points.
        std::size_t count = 0;
        for (const char byte : decimals) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
        if (count > 2) return std::nullopt;
        value += count == 1 ? *digits * 10 : *digits;
    }
    return value;
}

std::optional<std::uint64_t> read_seed(std::string_view text) {
    const std::optional<WideWholeNumber> number = parse_wide_whole_number(text);
    if (!number || !number->magnitude || number->magnitude->high() != 0) return std::nullopt;
    if (number->negative && number->magnitude->low() != 0) return std::nullopt;
    return number->magnitude->low();
}

FieldsReading read_fields(const emscripten::val& fields, Language language) {
    ExerciseParameters parameters;
    const auto whole = [&](const char* name, ExtraKey label, std::int64_t low, std::int64_t high,
                           std::int64_t& into) -> std::optional<FieldsReading> {
        const std::optional<std::int64_t> value = parse_whole_number(text_of(fields, name));
        if (value) {
            into = *value;
            return std::nullopt;
        }
        return FieldsReading{std::nullopt, out_of_range(language, label, format_number(low), format_number(high)), name};
    };
    const auto fraction = [&](const char* name, ExtraKey label, std::int64_t& into) -> std::optional<FieldsReading> {
        const std::optional<std::int64_t> value = read_hundredths(text_of(fields, name));
        if (value) {
            into = *value;
            return std::nullopt;
        }
        return FieldsReading{std::nullopt, out_of_range(language, label, "0", "1"), name};
    };
    if (auto fault = whole("jobs", ExtraKey::exercise_jobs, 1, exercises::max_jobs, parameters.jobs)) return *fault;
    if (auto fault = whole("min_time", ExtraKey::exercise_min_time, 1, exercises::max_processing_time,
                           parameters.min_time)) {
        return *fault;
    }
    if (auto fault = whole("max_time", ExtraKey::exercise_max_time, 1, exercises::max_processing_time,
                           parameters.max_time)) {
        return *fault;
    }
    if (auto fault = fraction("tightness", ExtraKey::exercise_tightness, parameters.tightness)) return *fault;
    if (auto fault = fraction("range", ExtraKey::exercise_range, parameters.range)) return *fault;
    if (flag_of(fields, "late")) {
        std::int64_t late = 0;
        if (auto fault = whole("late_jobs", ExtraKey::exercise_late_jobs, 0, std::max<std::int64_t>(parameters.jobs, 0),
                               late)) {
            return *fault;
        }
        parameters.late_jobs = late;
    }
    parameters.distinct_due_dates = flag_of(fields, "distinct");
    const emscripten::val number = fields["number"];
    if (number.isNumber()) parameters.number = static_cast<std::uint64_t>(std::max(1.0, number.as<double>()));

    if (const std::optional<ExerciseParameter> invalid = exercises::first_invalid_parameter(parameters)) {
        exercises::GenerationResult refused;
        refused.status = exercises::GenerationStatus::invalid_parameter;
        refused.invalid = invalid;
        std::string field = "code";
        switch (*invalid) {
            case ExerciseParameter::jobs: field = "jobs"; break;
            case ExerciseParameter::times: field = parameters.min_time < 1 ? "min_time" : "max_time"; break;
            case ExerciseParameter::tightness: field = "tightness"; break;
            case ExerciseParameter::range: field = "range"; break;
            case ExerciseParameter::late_jobs: field = "late_jobs"; break;
            case ExerciseParameter::number: break;
        }
        return {std::nullopt, exercises::generation_message(refused, parameters, language), field};
    }
    const std::optional<std::uint64_t> seed = read_seed(text_of(fields, "seed"));
    if (!seed) {
        return {std::nullopt,
                out_of_range(language, ExtraKey::exercise_seed, "0",
                             std::to_string(std::numeric_limits<std::uint64_t>::max())),
                "seed"};
    }
    parameters.seed = *seed;
    return {parameters, {}, {}};
}

std::string parameters_json(const ExerciseParameters& parameters) {
    const auto hundredths = [](std::int64_t value) {
        const std::string cents = std::to_string(value % exercises::hundredths_in_one);
        return std::to_string(value / exercises::hundredths_in_one) + '.' + (cents.size() == 1 ? "0" : "") + cents;
    };
    return JsonObject()
        .text("jobs", format_number(parameters.jobs))
        .text("min_time", format_number(parameters.min_time))
        .text("max_time", format_number(parameters.max_time))
        .text("tightness", hundredths(parameters.tightness))
        .text("range", hundredths(parameters.range))
        .boolean("late", parameters.late_jobs.has_value())
        .text("late_jobs", parameters.late_jobs ? format_number(*parameters.late_jobs) : std::string())
        .boolean("distinct", parameters.distinct_due_dates)
        .text("seed", std::to_string(parameters.seed))
        .number("number", static_cast<std::int64_t>(parameters.number))
        .finish();
}

// The dialog's fields when it opens: the library's defaults with a new seed.
std::string exercise_defaults() {
    return guarded([] {
        ExerciseParameters parameters;
        parameters.seed = exercises::fresh_seed();
        return JsonObject().boolean("ok", true).raw("fields", parameters_json(parameters)).finish();
    });
}

// The code the fields make, shown as they change; or the first field's fault.
std::string exercise_code_of(const emscripten::val& fields, const std::string& language_name) {
    return guarded([&] {
        const FieldsReading reading = read_fields(fields, language_of(language_name));
        if (!reading.parameters) {
            return JsonObject().boolean("ok", false).text("message", reading.problem).text("field", reading.field).finish();
        }
        return JsonObject().boolean("ok", true).text("code", exercises::exercise_code(*reading.parameters)).finish();
    });
}

// The fields a typed code stands for, so that the dialog shows them; not ok
// while the text is not (yet) a code.
std::string exercise_fields_of(const std::string& code) {
    return guarded([&] {
        const std::optional<ExerciseParameters> parameters = exercises::read_exercise_code(code);
        if (!parameters) return JsonObject().boolean("ok", false).finish();
        return JsonObject().boolean("ok", true).raw("fields", parameters_json(*parameters)).finish();
    });
}

std::string generated(const ExerciseParameters& parameters, Language language) {
    const exercises::GenerationResult result = exercises::generate_exercise(parameters);
    if (!result.ok()) {
        return JsonObject()
            .boolean("ok", false)
            .text("message", exercises::generation_message(result, parameters, language))
            .text("field", "code")
            .finish();
    }
    std::vector<JobFields> rows;
    rows.reserve(result.jobs.size());
    for (const Job& job : result.jobs) rows.push_back({format_number(job.j), format_number(job.tj), format_number(job.dj)});
    const std::string code = exercises::exercise_code(parameters);
    return JsonObject()
        .boolean("ok", true)
        .raw("rows", rows_json(rows))
        .text("code", code)
        .text("message", substitute(ExtraTexts{}(language, ExtraKey::page_exercise_made), {{"code", code}}))
        .finish();
}

// The table of a code, as the dialog makes it from its code field and a
// link to the page opens it: or the message for a text that is no code.
std::string exercise_from_code(const std::string& code, const std::string& language_name) {
    return guarded([&] {
        const Language language = language_of(language_name);
        const std::optional<ExerciseParameters> parameters = exercises::read_exercise_code(code);
        if (!parameters) {
            std::string_view shown = code;
            while (!shown.empty() && (shown.front() == ' ' || shown.front() == '\t')) shown.remove_prefix(1);
            while (!shown.empty() && (shown.back() == ' ' || shown.back() == '\t')) shown.remove_suffix(1);
            return JsonObject()
                .boolean("ok", false)
                .text("message", substitute(ExtraTexts{}(language, ExtraKey::exercise_bad_code), {{"code", shown}}))
                .text("field", "code")
                .finish();
        }
        return generated(*parameters, language);
    });
}

// OK in the dialog: a typed code wins over the fields, as in the window.
std::string new_exercise(const emscripten::val& fields, const std::string& code, const std::string& language_name) {
    return guarded([&] {
        const Language language = language_of(language_name);
        if (code.find_first_not_of(" \t") != std::string::npos) return exercise_from_code(code, language_name);
        const FieldsReading reading = read_fields(fields, language);
        if (!reading.parameters) {
            return JsonObject().boolean("ok", false).text("message", reading.problem).text("field", reading.field).finish();
        }
        return generated(*reading.parameters, language);
    });
}

// Check an Answer on the page's table as it is now: the verdict in words,
// or why the table cannot be checked.
std::string check_answer(const emscripten::val& rows, const std::string& answer, const std::string& language_name) {
    return guarded([&] {
        const Language language = language_of(language_name);
        const CollectResult table = collect_jobs(fields_of(rows));
        if (table.warning) {
            const std::string row = std::to_string(table.row.value_or(0) + 1);
            return JsonObject()
                .boolean("ok", true)
                .text("verdict", "table_fault")
                .text("text", substitute(ExtraTexts{}(language, ExtraKey::check_table_refused),
                                         {{"row", row}, {"warning", Texts{}(language, *table.warning)}}))
                .finish();
        }
        const exercises::AnswerCheck checked = exercises::check_answer(table.jobs, answer);
        return JsonObject()
            .boolean("ok", true)
            .text("verdict", exercises::verdict_name(checked.verdict))
            .text("text", exercises::answer_message(checked, language, verdict_jobs_listed))
            .finish();
    });
}

}  // namespace
}  // namespace hodgson::web

EMSCRIPTEN_BINDINGS(hodgson_exercises) {
    emscripten::function("exerciseDefaults", &hodgson::web::exercise_defaults);
    emscripten::function("exerciseCode", &hodgson::web::exercise_code_of);
    emscripten::function("exerciseFields", &hodgson::web::exercise_fields_of);
    emscripten::function("exerciseFromCode", &hodgson::web::exercise_from_code);
    emscripten::function("newExercise", &hodgson::web::new_exercise);
    emscripten::function("checkAnswer", &hodgson::web::check_answer);
}
