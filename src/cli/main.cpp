// SPDX-License-Identifier: GPL-3.0-or-later

// hodgson-trace: the scheduler's step-by-step trace for a job table given as
// text, for scripts and teaching material. The trace is written while it is
// produced, so memory stays small however long it grows. Saving to a file
// instead builds the whole content first, as the window's results area holds
// it, and hands it to the same writers as the window's save commands. The
// schedule chart is written as SVG by the chart library, which needs no
// widget toolkit, so the plain trace never loads one.

#include "hodgson/chart/schedule.h"
#include "hodgson/chart/svg.h"
#include "hodgson/export/export.h"
#include "hodgson/results_content.h"
#include "hodgson/scheduler.h"
#include "hodgson/table_text.h"
#include "hodgson/version.h"
#include "exercise_options.h"
#include "json_trace.h"
#include "output_block.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int exit_warning = 1;
constexpr int exit_usage = 2;

constexpr std::string_view usage_text =
    "Usage: hodgson-trace [OPTION]... [FILE]\n"
    "Reads a job table from FILE (or standard input when FILE is absent or '-'):\n"
    "one job per line, the job number, processing time and due date separated by\n"
    "commas, tabs or semicolons; UTF-8 with or without a byte-order mark, lines\n"
    "ending in LF or CR LF. Blank lines are skipped, and so is a first line with no\n"
    "digit in it (a header such as \"j,tj,dj\"). A field may be quoted as in CSV.\n"
    "Prints the step-by-step trace of Hodgson's algorithm.\n"
    "\n"
    "With --save-text, --save-pdf or --save-chart nothing is printed. The saved\n"
    "text or PDF holds what the window's results area shows after Calculate in the\n"
    "chosen language (each trace line followed by an empty line, in visual order\n"
    "in Persian), whatever --display-form says.\n"
    "\n"
    "The exit status is 0 on success; 1 when the table is refused (the line of the\n"
    "first faulty row and the window's warning on standard error, as in\n"
    "\"hodgson-trace: line 3: Please enter valid numeric values.\") or a file\n"
    "cannot be read or written; 2 for a wrong option.\n"
    "\n"
    "Options:\n"
    "  --language LANG   English (the default) or Persian\n"
    "  --display-form    shape Arabic letters and put each line in visual order\n"
    "  --format FORMAT   text (the default): the trace line by line; json: the\n"
    "                    calculation as one JSON document (language, initial\n"
    "                    sequence, every step with its kind, job, table row, tj,\n"
    "                    dj and cumulative time, final sequence, delayed jobs)\n"
    "  --save-text OUT   save the result as the window does, as a UTF-8 text file\n"
    "  --save-pdf OUT    save the result as the window does, as a PDF; in Persian\n"
    "                    with the font Vazir.ttf when it is in the working directory\n"
    "  --save-chart OUT  save the schedule chart as SVG: the jobs in due-date order\n"
    "                    and in Hodgson's schedule on one time axis, late jobs\n"
    "                    marked; its texts are in the chosen language, Persian in\n"
    "                    logical order for the viewer to shape\n"
    "  --help            show this text and exit\n"
    "  --version         show the version and exit\n";

struct Options {
    hodgson::Language language = hodgson::Language::english;
    bool display_form = false;
    bool json = false;
    std::string input = "-";
    std::optional<std::string> save_text;
    std::optional<std::string> save_pdf;
    std::optional<std::string> save_chart;
    hodgson::cli::ExerciseOptions exercises;

    bool saving() const { return save_text || save_pdf || save_chart; }
};

struct UsageError {
    std::string message;
};

// The value of "--name VALUE" or "--name=VALUE"; nullopt when `arg` is another
// option. A missing value is reported through `error`.
std::optional<std::string_view> option_value(std::string_view name, int argc, char** argv, int& i,
                                             UsageError& error) {
    const std::string_view arg = argv[i];
    if (arg == name) {
        if (i + 1 >= argc) {
            error.message = std::string(name) + " needs a value";
            return std::string_view();
        }
        return std::string_view(argv[++i]);
    }
    if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
        return arg.substr(name.size() + 1);
    }
    return std::nullopt;
}

// The options that name a file to save to.
struct SaveOption {
    std::string_view name;
    std::optional<std::string> Options::*path;
};
constexpr SaveOption save_options[] = {
    {"--save-text", &Options::save_text},
    {"--save-pdf", &Options::save_pdf},
    {"--save-chart", &Options::save_chart},
};

// Reads "--save-... FILE" into `options`; false when `argv[i]` is no such
// option. A missing or empty file name is reported through `error`.
bool read_save_option(int argc, char** argv, int& i, Options& options, UsageError& error) {
    for (const SaveOption& option : save_options) {
        const auto path = option_value(option.name, argc, argv, i, error);
        if (!path) continue;
        if (error.message.empty() && path->empty()) error.message = std::string(option.name) + " needs a file name";
        if (error.message.empty()) options.*option.path = std::string(*path);
        return true;
    }
    return false;
}

std::optional<Options> parse_options(int argc, char** argv, UsageError& error) {
    Options options;
    bool have_input = false;
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!options_ended && arg == "--") {
            options_ended = true;
        } else if (const auto value = options_ended ? std::nullopt
                                                    : option_value("--language", argc, argv, i, error)) {
            if (!error.message.empty()) return std::nullopt;
            const auto language = hodgson::language_from_name(*value);
            if (!language) {
                error.message = "unknown language '" + std::string(*value) + "'";
                return std::nullopt;
            }
            options.language = *language;
        } else if (!options_ended && arg == "--display-form") {
            options.display_form = true;
        } else if (const auto format = options_ended ? std::nullopt : option_value("--format", argc, argv, i, error)) {
            if (!error.message.empty()) return std::nullopt;
            if (*format != "text" && *format != "json") {
                error.message = "unknown format '" + std::string(*format) + "'";
                return std::nullopt;
            }
            options.json = *format == "json";
        } else if (!options_ended && read_save_option(argc, argv, i, options, error)) {
            if (!error.message.empty()) return std::nullopt;
        } else if (!options_ended && hodgson::cli::read_exercise_option(argc, argv, i, options.exercises, error.message)) {
            if (!error.message.empty()) return std::nullopt;
        } else if (!options_ended && arg.size() > 1 && arg.front() == '-') {
            error.message = "unknown option '" + std::string(arg) + "'";
            return std::nullopt;
        } else if (have_input) {
            error.message = "only one input file may be given";
            return std::nullopt;
        } else {
            options.input = arg;
            have_input = true;
        }
    }
    if (auto conflict = hodgson::cli::exercise_options_conflict(options.exercises, options.saving(), have_input)) {
        error.message = std::move(*conflict);
        return std::nullopt;
    }
    return options;
}

// Trace lines are built right in the output block, or first in a line of
// their own when they are to be converted to display form.
class TraceOutput final : public hodgson::TraceWriter {
public:
    TraceOutput(hodgson::cli::OutputBlock& out, bool display_form) : out_(out), display_form_(display_form) {}

    std::string& begin_line() override {
        if (!display_form_) return out_.text();
        logical_line_.clear();
        return logical_line_;
    }

    void end_line() override {
        if (display_form_) converter_.append(logical_line_, out_.text());
        out_.text() += '\n';
        out_.written();
    }

    void write_line(std::string_view line) {
        begin_line() += line;
        end_line();
    }

private:
    hodgson::cli::OutputBlock& out_;
    bool display_form_;
    std::string logical_line_;
    hodgson::VisualFormConverter converter_;
};

// The chart is drawn from the jobs in table order, so that its bars name their rows.
bool save_chart(const std::string& path, const std::vector<hodgson::Job>& table, hodgson::Language language) {
    std::string svg;
    try {
        svg = hodgson::chart::chart_svg(hodgson::chart::Schedule(table), language);
    } catch (const std::exception& error) {
        std::cerr << "hodgson-trace: cannot draw the chart: " << error.what() << '\n';
        return false;
    }
    const hodgson::ExportResult saved = hodgson::save_file(svg, path);
    if (!saved) std::cerr << "hodgson-trace: cannot save '" << path << "': " << saved.message << '\n';
    return saved.ok();
}

int save(const Options& options, std::vector<hodgson::Job>& jobs) {
    if (options.save_chart && !save_chart(*options.save_chart, jobs, options.language)) return exit_warning;
    if (!options.save_text && !options.save_pdf) return 0;
    std::string content;
    try {
        content = hodgson::results_content(jobs, options.language);
    } catch (const std::exception& error) {
        std::cerr << "hodgson-trace: cannot build the result: " << error.what() << '\n';
        return exit_warning;
    }
    const auto report = [](const std::string& path, const hodgson::ExportResult& result) {
        if (result) return true;
        std::cerr << "hodgson-trace: cannot save '" << path << "': " << result.message << '\n';
        return false;
    };
    if (options.save_text &&
        !report(*options.save_text, hodgson::save_text(content, options.language, *options.save_text))) {
        return exit_warning;
    }
    if (options.save_pdf &&
        !report(*options.save_pdf, hodgson::save_pdf(content, options.language, *options.save_pdf))) {
        return exit_warning;
    }
    return 0;
}

int run(const Options& options) {
    hodgson::TableReadResult table;
    if (options.input == "-") {
        table = hodgson::read_table(std::cin);
    } else {
        std::ifstream file(options.input, std::ios::binary);
        if (!file) {
            std::cerr << "hodgson-trace: cannot open '" << options.input << "': " << std::strerror(errno) << '\n';
            return exit_warning;
        }
        table = hodgson::read_table(file);
        if (file.bad()) {
            std::cerr << "hodgson-trace: cannot read '" << options.input << "': " << std::strerror(errno) << '\n';
            return exit_warning;
        }
    }
    if (table.malformed_line) {
        std::cerr << "hodgson-trace: line " << *table.malformed_line << " is not valid UTF-8\n";
        return exit_warning;
    }

    const hodgson::Texts texts;
    hodgson::CollectResult collected = hodgson::collect_table_jobs(table.rows);
    if (collected.warning) {
        std::cerr << "hodgson-trace: line " << table.rows[*collected.row].line << ": "
                  << texts(options.language, *collected.warning) << '\n';
        return exit_warning;
    }

    if (options.exercises.check) {
        return hodgson::cli::run_check(*options.exercises.check, collected.jobs,
                                       {options.language, options.json, options.display_form});
    }
    if (options.saving()) return save(options, collected.jobs);

    hodgson::cli::OutputBlock out(stdout);
    try {
        if (options.json) {
            hodgson::cli::write_json_trace(collected.jobs, options.language, out);
        } else if (collected.jobs.empty()) {
            TraceOutput(out, options.display_form).write_line(texts(options.language, hodgson::MessageKey::no_data));
        } else {
            TraceOutput trace(out, options.display_form);
            hodgson::trace_schedule(collected.jobs, options.language, trace);
        }
    } catch (const std::exception& error) {
        out.finish();
        std::cerr << "hodgson-trace: cannot write the trace: " << error.what() << '\n';
        return exit_warning;
    }
    if (!out.finish()) {
        std::cerr << "hodgson-trace: cannot write the trace: " << std::strerror(errno) << '\n';
        return exit_warning;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // These two answer whatever else is given, as long as they come before "--".
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") break;
        if (arg == "--help") {
            std::cout << usage_text << hodgson::cli::exercise_usage;
            return std::cout.flush() ? 0 : exit_warning;
        }
        if (arg == "--version") {
            std::cout << "hodgson-trace " << hodgson::version << '\n' << hodgson::version_notice;
            return std::cout.flush() ? 0 : exit_warning;
        }
    }
    UsageError error;
    const auto options = parse_options(argc, argv, error);
    if (!options) {
        std::cerr << "hodgson-trace: " << error.message << "\n\n" << usage_text;
        return exit_usage;
    }
    if (options->exercises.makes_tables() || options->exercises.check_of_code()) {
        return hodgson::cli::run_exercise_command(options->exercises,
                                                  {options->language, options->json, options->display_form});
    }
    return run(*options);
}
