// SPDX-License-Identifier: GPL-3.0-or-later

#include "exercise_options.h"

#include "option_value.h"

#include <charconv>

namespace hodgson::cli {

const std::string_view exercise_usage =
    "\n"
    "Exercises:\n"
    "  --generate        print a generated job table as CSV (header j,tj,dj, jobs\n"
    "                    1 to N); with --format json as {\"code\": ..., \"jobs\":\n"
    "                    [{\"j\": ..., \"tj\": ..., \"dj\": ...}, ...]}\n"
    "  --jobs N          the number of jobs, 1 to 1000 (default 10)\n"
    "  --times MIN-MAX   the range of processing times, 1 to 1000000 (default 1-10)\n"
    "  --tightness TF    how tight the due dates are, 0 to 1 (default 0.5)\n"
    "  --range RDD       how widely the due dates spread, 0 to 1 (default 0.5);\n"
    "                    each due date is drawn from [P(1-TF-RDD/2), P(1-TF+RDD/2)]\n"
    "                    with P the sum of the processing times, ends rounded,\n"
    "                    at least 1; TF and RDD take at most two decimals\n"
    "  --late K          draw tables until Hodgson's algorithm drops exactly K jobs\n"
    "  --distinct-due-dates  no two jobs share a due date\n"
    "  --seed S          the seed, 0 to 18446744073709551615 (default: chosen at\n"
    "                    random and told on standard error)\n"
    "  --code CODE       the table of an exercise code (as J10-P1.10-T50-R50-S42)\n"
    "                    instead of the options above\n"
    "  --count C         with --sheets: C exercises, numbered from 1 (from the\n"
    "                    code's number with --code), each with its own code\n"
    "  --sheets DIR      write DIR/NN.csv, DIR/NN-worksheet.pdf, DIR/NN-key.pdf\n"
    "                    for each exercise and DIR/index.csv with the number and\n"
    "                    code of each, in the chosen --language\n"
    "  --check ANSWER    check an answer to the table of FILE (or of --code): the\n"
    "                    on-time jobs in order, separated by commas or spaces\n"
    "                    (Persian digits and the Persian comma too; empty for no\n"
    "                    job on time); prints the verdict and its reason, with\n"
    "                    --format json as {\"verdict\", \"late_in_answer\",\n"
    "                    \"fewest_late\", \"first_late\", \"could_add\", \"message\"}\n"
    "\n"
    "--check exits with 0 for an optimal answer, 3 when fewer jobs can be late,\n"
    "4 when a named job is late, 5 for an answer or table that cannot be checked.\n"
    "A bad exercise parameter exits with 2; a table with K late jobs that is not\n"
    "found in 10000 draws (fewer beyond 200 jobs), or sheets that cannot be\n"
    "written, with 1.\n";

namespace {

std::optional<std::uint64_t> unsigned_number(std::string_view text) {
    std::uint64_t value = 0;
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (problem != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::int64_t> bounded(std::string_view text, std::int64_t low, std::int64_t high) {
    const auto value = unsigned_number(text);
    if (!value || *value > static_cast<std::uint64_t>(high)) return std::nullopt;
    const auto number = static_cast<std::int64_t>(*value);
    if (number < low) return std::nullopt;
    return number;
}

// "0.35", ".5", "1", "1.00": hundredths from 0 to 100.
std::optional<std::int64_t> hundredths(std::string_view text) {
    const std::size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    if ((whole.empty() && fraction.empty()) || fraction.size() > 2) return std::nullopt;
    if (dot != std::string_view::npos && fraction.empty()) return std::nullopt;
    const auto units = whole.empty() ? std::optional<std::uint64_t>(0) : unsigned_number(whole);
    auto parts = fraction.empty() ? std::optional<std::uint64_t>(0) : unsigned_number(fraction);
    if (!units || !parts || *units > 1) return std::nullopt;
    if (fraction.size() == 1) *parts *= 10;
    const auto value = static_cast<std::int64_t>(*units * 100 + *parts);
    if (value > exercises::hundredths_in_one) return std::nullopt;
    return value;
}

std::string max_text(std::int64_t value) { return std::to_string(value); }

}  // namespace

bool read_exercise_option(int argc, char** argv, int& i, ExerciseOptions& options, std::string& error) {
    const std::string_view arg = argv[i];
    if (arg == "--generate") {
        options.generate = true;
        return true;
    }
    if (arg == "--distinct-due-dates") {
        options.distinct_due_dates = true;
        if (options.first_parameter.empty()) options.first_parameter = arg;
        return true;
    }
    // Each option's value is read at once, so that the message names it.
    const auto parameter = [&](std::string_view name) {
        if (options.first_parameter.empty()) options.first_parameter = name;
    };
    if (const auto value = option_value("--jobs", argc, argv, i, error)) {
        parameter("--jobs");
        if (error.empty()) {
            options.jobs = bounded(*value, 1, exercises::max_jobs);
            if (!options.jobs) error = "--jobs: N must be a whole number from 1 to " + max_text(exercises::max_jobs);
        }
        return true;
    }
    if (const auto value = option_value("--times", argc, argv, i, error)) {
        parameter("--times");
        if (!error.empty()) return true;
        const std::size_t dash = value->find('-');
        const auto part = [&](std::size_t from, std::size_t length) {
            return dash == std::string_view::npos
                       ? std::nullopt
                       : bounded(value->substr(from, length), 1, exercises::max_processing_time);
        };
        const auto low = part(0, dash);
        const auto high = part(dash + 1, std::string_view::npos);
        if (!low || !high) {
            error = "--times: MIN-MAX must be two whole numbers from 1 to " + max_text(exercises::max_processing_time) +
                    ", such as 1-10";
        } else if (*low > *high) {
            error = "--times: MIN is above MAX";
        } else {
            options.times = std::pair{*low, *high};
        }
        return true;
    }
    if (const auto value = option_value("--tightness", argc, argv, i, error)) {
        parameter("--tightness");
        if (error.empty()) {
            options.tightness = hundredths(*value);
            if (!options.tightness) error = "--tightness: TF must be a number from 0 to 1 with at most two decimals";
        }
        return true;
    }
    if (const auto value = option_value("--range", argc, argv, i, error)) {
        parameter("--range");
        if (error.empty()) {
            options.range = hundredths(*value);
            if (!options.range) error = "--range: RDD must be a number from 0 to 1 with at most two decimals";
        }
        return true;
    }
    if (const auto value = option_value("--late", argc, argv, i, error)) {
        parameter("--late");
        if (error.empty()) {
            options.late = bounded(*value, 0, exercises::max_jobs);
            if (!options.late) error = "--late: K must be a whole number from 0 to the number of jobs";
        }
        return true;
    }
    if (const auto value = option_value("--seed", argc, argv, i, error)) {
        parameter("--seed");
        if (error.empty()) {
            options.seed = unsigned_number(*value);
            if (!options.seed) error = "--seed: S must be a whole number from 0 to 18446744073709551615";
        }
        return true;
    }
    if (const auto value = option_value("--code", argc, argv, i, error)) {
        if (error.empty()) {
            if (exercises::read_exercise_code(*value)) {
                options.code = std::string(*value);
            } else {
                error = "--code: '" + std::string(*value) + "' is not an exercise code (such as J10-P1.10-T50-R50-S42)";
            }
        }
        return true;
    }
    if (const auto value = option_value("--count", argc, argv, i, error)) {
        if (error.empty()) {
            options.count = unsigned_number(*value);
            if (!options.count || *options.count < 1 || *options.count > 100'000) {
                error = "--count: C must be a whole number from 1 to 100000";
            }
        }
        return true;
    }
    if (const auto value = option_value("--sheets", argc, argv, i, error)) {
        if (error.empty() && value->empty()) error = "--sheets needs a folder name";
        if (error.empty()) options.sheets = std::string(*value);
        return true;
    }
    if (const auto value = option_value("--check", argc, argv, i, error)) {
        if (error.empty()) options.check = std::string(*value);
        return true;
    }
    return false;
}

std::optional<std::string> exercise_options_conflict(const ExerciseOptions& options, bool saving, bool input_named) {
    const bool parameters = !options.first_parameter.empty();
    if (options.check && options.makes_tables()) {
        return std::string("--check cannot be combined with ") + (options.generate ? "--generate" : "--sheets");
    }
    if (options.count && !options.sheets) return std::string("--count needs --sheets");
    if (options.code && parameters) return "--code cannot be combined with " + options.first_parameter;
    if (parameters && !options.makes_tables()) return options.first_parameter + " needs --generate or --sheets";
    if (options.code && !options.makes_tables() && !options.check) {
        return std::string("--code needs --generate, --sheets or --check");
    }
    if ((options.makes_tables() || options.check) && saving) {
        return std::string("--save-text, --save-pdf and --save-chart cannot be combined with ") +
               (options.check ? "--check" : options.generate ? "--generate" : "--sheets");
    }
    if ((options.makes_tables() || options.check_of_code()) && input_named) {
        return std::string("a table file cannot be combined with ") +
               (options.check ? "--code" : options.generate ? "--generate" : "--sheets");
    }
    if (options.late && options.late > options.jobs.value_or(exercises::ExerciseParameters{}.jobs)) {
        return "--late: K must not be above the number of jobs (" +
               std::to_string(options.jobs.value_or(exercises::ExerciseParameters{}.jobs)) + ")";
    }
    return std::nullopt;
}

}  // namespace hodgson::cli
