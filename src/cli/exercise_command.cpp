// SPDX-License-Identifier: GPL-3.0-or-later

// --generate and --sheets: generated tables printed, or written with their
// worksheets and answer keys for a whole class; and --check of a code's table.

#include "exercise_options.h"
#include "json_text.h"
#include "standard_output.h"

#include "hodgson/exercises/exercise_messages.h"
#include "hodgson/export/exercise_sheets.h"
#include "hodgson/export/export.h"
#include "hodgson/table_text.h"

#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

namespace hodgson::cli {
namespace {

// Turns the options into exercise parameters, draws the table they describe, and then prints it,
// checks an answer to it, or saves it with its sheets. The three paths share parameters_of and
// generated; the latter reports a failed draw itself, so its callers only return the failure
// status. Values are not judged again here, so the options must already have passed
// read_exercise_option and exercise_options_conflict.
constexpr int exit_failure = 1;

// A code settles every parameter, and the other options are then not looked at. Without --seed or
// --code each call asks for a fresh seed, so a caller must call this once and keep the result.
exercises::ExerciseParameters parameters_of(const ExerciseOptions& options) {
    // Dereferenced unchecked: read_exercise_option stores a code only after read_exercise_code has
    // accepted it.
    if (options.code) return *exercises::read_exercise_code(*options.code);
    exercises::ExerciseParameters parameters;
    if (options.jobs) parameters.jobs = *options.jobs;
    if (options.times) {
        parameters.min_time = options.times->first;
        parameters.max_time = options.times->second;
    }
    if (options.tightness) parameters.tightness = *options.tightness;
    if (options.range) parameters.range = *options.range;
    parameters.late_jobs = options.late;
    parameters.distinct_due_dates = options.distinct_due_dates;
    parameters.seed = options.seed ? *options.seed : exercises::fresh_seed();
    return parameters;
}

// Nothing means that the reason has been printed. The message starts with the exercise code, which
// tells the seed of a failed draw even when it was random.
std::optional<std::vector<Job>> generated(const exercises::ExerciseParameters& parameters, Language language) {
    exercises::GenerationResult result = exercises::generate_exercise(parameters);
    if (!result.ok()) {
        std::cerr << "hodgson-trace: " << exercises::exercise_code(parameters) << ": "
                  << exercises::generation_message(result, parameters, language) << '\n';
        return std::nullopt;
    }
    return std::move(result.jobs);
}

std::string csv(const std::vector<Job>& jobs) {
    std::vector<JobFields> rows;
    rows.reserve(jobs.size());
    for (const Job& job : jobs) rows.push_back({format_number(job.j), format_number(job.tj), format_number(job.dj)});
    return format_table(rows, ',');
}

std::string json_table(const std::string& code, const std::vector<Job>& jobs) {
    std::string out = "{\"code\": ";
    append_json_string(out, code);
    out += ", \"jobs\": [";
    for (std::size_t k = 0; k < jobs.size(); ++k) {
        out += k == 0 ? "\n  " : ",\n  ";
        out += "{\"j\": " + format_number(jobs[k].j) + ", \"tj\": " + format_number(jobs[k].tj) +
               ", \"dj\": " + format_number(jobs[k].dj) + "}";
    }
    out += "]}\n";
    return out;
}

int print_table(const ExerciseOptions& options, const ExerciseOutput& output) {
    const exercises::ExerciseParameters parameters = parameters_of(options);
    const auto jobs = generated(parameters, output.language);
    if (!jobs) return exit_failure;
    // Built from the parameters instead of taken from the options, so that it holds a seed drawn
    // at random too.
    const std::string code = exercises::exercise_code(parameters);
    // A seed drawn at random is lost unless it is told.
    if (!options.seed && !options.code) std::cerr << "hodgson-trace: exercise code " << code << '\n';
    return print(output.json ? json_table(code, *jobs) : csv(*jobs), "the table") ? 0 : exit_failure;
}

// "07" for 7 of up to 99 exercises, "007" for up to 999.
std::string file_number(std::uint64_t number, std::uint64_t last) {
    const std::size_t width = std::max<std::size_t>(2, std::to_string(last).size());
    std::string text = std::to_string(number);
    // The std::min keeps the unsigned subtraction from wrapping when the number has more digits
    // than the width.
    return std::string(width - std::min(width, text.size()), '0') + text;
}

// Hands the outcome on after telling a failure, so that the saves in write_sheets can be joined
// with || and stop at the first that fails.
bool saved(const ExportResult& result, const std::filesystem::path& path) {
    if (!result) std::cerr << "hodgson-trace: cannot save '" << path.string() << "': " << result.message << '\n';
    return result.ok();
}

// The index is saved last, so a run that stops on a failure leaves the files of the exercises
// before it, but writes no index.
int write_sheets(const ExerciseOptions& options, const ExerciseOutput& output) {
    const std::filesystem::path folder(*options.sheets);
    std::error_code error;
    // Makes missing parent folders too; a folder that is already there is no error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << "hodgson-trace: cannot make the folder '" << folder.string() << "': " << error.message() << '\n';
        return exit_failure;
    }
    // Read once for the whole series: the exercises share one seed, given or random, and differ in
    // their number alone.
    exercises::ExerciseParameters parameters = parameters_of(options);
    const std::uint64_t first = parameters.number;
    const std::uint64_t count = options.count.value_or(1);
    std::string index = "number,code\n";
    for (std::uint64_t k = 0; k < count; ++k) {
        // A code numbered 5 with a count of 3 gives 5, 6 and 7. The sum cannot wrap for a code,
        // since exercise_options_conflict refuses a count that passes the last number.
        parameters.number = first + k;
        const auto jobs = generated(parameters, output.language);
        if (!jobs) return exit_failure;
        const std::string name = file_number(parameters.number, first + count - 1);
        const std::filesystem::path table = folder / (name + ".csv");
        const std::filesystem::path worksheet = folder / (name + "-worksheet.pdf");
        const std::filesystem::path key = folder / (name + "-key.pdf");
        // A key too long to save is known from the table: none of its files is made.
        if (auto refused = answer_key_refused(*jobs)) {
            saved(*refused, key);
            return exit_failure;
        }
        const ExerciseSheet sheet = exercise_sheet(*jobs, exercises::exercise_code(parameters), output.language);
        if (!saved(save_file(csv(sheet.jobs), table), table) ||
            !saved(save_worksheet(sheet, output.language, worksheet), worksheet) ||
            !saved(save_answer_key(sheet, output.language, key), key)) {
            return exit_failure;
        }
        // Added only after the three files are saved.
        index += std::to_string(parameters.number) + "," + sheet.code + "\n";
    }
    const std::filesystem::path index_file = folder / "index.csv";
    return saved(save_file(index, index_file), index_file) ? 0 : exit_failure;
}

// A table that cannot be drawn gives 1 before the answer is read; otherwise the status is
// run_check's own.
int check_code(const ExerciseOptions& options, const ExerciseOutput& output) {
    const auto jobs = generated(parameters_of(options), output.language);
    if (!jobs) return exit_failure;
    return run_check(options, *jobs, output);
}

}  // namespace

// --generate and --sheets may be given together: --sheets is asked first, so the tables are then
// saved and not printed.
int run_exercise_command(const ExerciseOptions& options, const ExerciseOutput& output) {
    if (options.check_of_code()) return check_code(options, output);
    if (options.sheets) return write_sheets(options, output);
    return print_table(options, output);
}

}  // namespace hodgson::cli
