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
#include "hodgson/extra_texts.h"
#include "hodgson/results_content.h"
#include "hodgson/scheduler.h"
#include "hodgson/table_text.h"
#include "hodgson/version.h"
#include "exercise_options.h"
#include "explain.h"
#include "json_trace.h"
#include "option_value.h"
#include "output_block.h"
#include "practice_command.h"
#include "standard_output.h"
#include "summary.h"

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

// Turns the command line into an Options, reads and checks the job table, and passes the jobs on
// to be traced, summarised, saved, checked or practised with. main() answers --help and --version
// first, then parse_options() fills the Options, which the later functions only read. Runs that
// make tables or check an answer against a code leave before any table is read; run() does the
// rest, trying practice, checking, saving and printing in that order. Failures in run() and save()
// are reported on standard error where they are met and come back as the exit status.
constexpr int exit_warning = 1;
constexpr int exit_usage = 2;

// Only the first part of the help: main() adds the exercise and practice parts for --help, but
// prints this part alone after a wrong option.
constexpr std::string_view usage_text =
    "Usage: hodgson-trace [OPTION]... [FILE]\n"
    "Reads a job table from FILE (or standard input when FILE is absent or '-'):\n"
    "one job per line, the job number, processing time and due date separated by\n"
    "commas, tabs or semicolons; UTF-8 with or without a byte-order mark, lines\n"
    "ending in CR, LF or CR LF. Blank lines and empty rows (such as \",,\") are\n"
    "skipped, and so is a first row with no digit in it (a header such as\n"
    "\"j,tj,dj\"). A field may be quoted as in CSV.\n"
    "Prints the step-by-step trace of Hodgson's algorithm.\n"
    "\n"
    "With --save-text, --save-pdf or --save-chart nothing is printed. The saved\n"
    "text or PDF holds what the window's results area shows after Calculate in the\n"
    "chosen language (each trace line followed by an empty line, in visual order\n"
    "in Persian), whatever --display-form says.\n"
    "\n"
    "The exit status is 0 on success; 1 when the table is refused or a file cannot\n"
    "be read or written; 2 for a wrong option. A table is refused as the window\n"
    "refuses it, on standard error: a line that is not UTF-8 or does not have\n"
    "three fields as the window's Open names it (\"hodgson-trace: jobs.csv, line 3:\n"
    "each line of a job table has three fields ...\"), a faulty value with the line\n"
    "of its row and the warning of Calculate (\"hodgson-trace: line 3: Please\n"
    "enter valid numeric values.\").\n"
    "\n"
    "Options:\n"
    "  --language LANG   English (the default) or Persian\n"
    "  --display-form    shape Arabic letters and put each line in visual order\n"
    "  --format FORMAT   text (the default): the trace line by line; json: the\n"
    "                    calculation as one JSON document (language, initial\n"
    "                    sequence, every step with its kind, job, table row, tj,\n"
    "                    dj and cumulative time, at a drop also the job that\n"
    "                    finished late and its row, final sequence, delayed jobs,\n"
    "                    the late jobs' places in the initial sequence, and the\n"
    "                    fewest late jobs possible by a dynamic program, which takes\n"
    "                    time growing with the square of the number of jobs)\n"
    "  --explain         after the trace, an empty line and why no order of the\n"
    "                    jobs has fewer late jobs: for each drop the jobs up to the\n"
    "                    late one in due-date order, the late job and the dropped\n"
    "                    one, checked by a dynamic program without Hodgson's\n"
    "                    algorithm (time growing with the square of the number of\n"
    "                    jobs); in display form with --display-form; with json as\n"
    "                    \"explanation\", a list of lines; with --save-text or\n"
    "                    --save-pdf after the trace in the saved result\n"
    "  --summary         instead of the trace, only its outcome: the final sequence,\n"
    "                    the delayed jobs, and the number of jobs, of late jobs in\n"
    "                    due-date order and of late jobs in Hodgson's schedule;\n"
    "                    with json as {\"language\", \"final_sequence\",\n"
    "                    \"delayed_jobs\", \"late_positions\", \"job_count\",\n"
    "                    \"late_in_edd_order\", \"late_count\"}. It takes time\n"
    "                    growing as n log n, for tables whose trace is too long\n"
    "                    to want (a million jobs in seconds)\n"
    "  --save-text OUT   save the result as the window does, as a UTF-8 text file\n"
    "  --save-pdf OUT    save the result as the window does, as a PDF; in Persian\n"
    "                    with the font Vazir.ttf when it is in the working directory\n"
    "  --save-chart OUT  save the schedule chart as SVG: the jobs in due-date order\n"
    "                    and in Hodgson's schedule on one time axis, late jobs\n"
    "                    marked; its texts are in the chosen language, Persian in\n"
    "                    logical order for the viewer to shape\n"
    "  --help            show this text and exit\n"
    "  --version         show the version and exit\n";

// The initial values are the defaults of options not given. When --language, --format or a save
// option is repeated, the last value replaces the earlier ones.
struct Options {
    hodgson::Language language = hodgson::Language::english;
    bool display_form = false;
    bool json = false;
    bool explain = false;
    bool summary = false;
    // Means standard input, both as the default and when typed. Only have_input in parse_options()
    // tells the two apart.
    std::string input = "-";
    std::optional<std::string> save_text;
    std::optional<std::string> save_pdf;
    std::optional<std::string> save_chart;
    hodgson::cli::ExerciseOptions exercises;
    hodgson::cli::PracticeOptions practice;

    bool saving() const { return save_text || save_pdf || save_chart; }
};

// An empty message means that nothing is wrong so far. The option readers' results tell only
// whether an argument was theirs; whether its value was good is told by the message, so callers
// must look at both.
struct UsageError {
    std::string message;
};

using hodgson::cli::option_value;

// The options that name a file to save to.
struct SaveOption {
    std::string_view name;
    std::optional<std::string> Options::*path;
};
// The table lets one loop read these options and another find them in a conflict. saving() and
// save() name the three fields themselves, so a further save option needs a change there too.
constexpr SaveOption save_options[] = {
    {"--save-text", &Options::save_text},
    {"--save-pdf", &Options::save_pdf},
    {"--save-chart", &Options::save_chart},
};

// Reads "--save-... FILE" into `options`; false when `argv[i]` is no such
// option. A missing or empty file name is reported through `error`.
bool read_save_option(int argc, char** argv, int& i, Options& options, UsageError& error) {
    for (const SaveOption& option : save_options) {
        const auto path = option_value(option.name, argc, argv, i, error.message);
        // No value means that argv[i] is not this option. A recognised option with a wrong value
        // still ends in true below, so that the caller stops at the message instead of trying the
        // argument as something else.
        if (!path) continue;
        // A message already set by option_value() is kept; this adds the case of a name that is
        // given but empty, as in --save-text "".
        if (error.message.empty() && path->empty()) error.message = std::string(option.name) + " needs a file name";
        if (error.message.empty()) options.*option.path = std::string(*path);
        return true;
    }
    return false;
}

// The first option that asks for the trace or what is worked out with it: an
// explanation, a saved file, exercises. --summary and the practice options
// are there to leave those out.
std::optional<std::string> other_output_option(const Options& options) {
    // The order of the tests decides which option a message names: with both --explain and
    // --save-pdf given, it is --explain.
    if (options.explain) return std::string(hodgson::cli::explain_option);
    for (const SaveOption& option : save_options) {
        if (options.*option.path) return std::string(option.name);
    }
    if (options.exercises.checks()) return std::string(options.exercises.check_option());
    if (options.exercises.generate) return "--generate";
    if (options.exercises.sheets) return "--sheets";
    return std::nullopt;
}

// The message of the first option that --summary leaves no room for.
std::optional<std::string> summary_conflict(const Options& options) {
    // --format json is no conflict, as run() has a JSON form of the summary.
    if (!options.summary) return std::nullopt;
    const std::optional<std::string> other = other_output_option(options);
    if (!other) return std::nullopt;
    return std::string(hodgson::cli::summary_option) + " cannot be combined with " + *other;
}

// Practice keys and grades a table read as for the trace, and nothing else.
std::optional<std::string> practice_conflict(const Options& options) {
    // The summary is tested apart because other_output_option() does not look at it. The practice
    // options' own rules come last, and are told whether the table is to come from standard input,
    // since "-" covers both ways of asking for it.
    if (!options.practice.any()) return std::nullopt;
    const std::string prefix = std::string(options.practice.name()) + " cannot be combined with ";
    if (options.summary) return prefix + std::string(hodgson::cli::summary_option);
    if (const std::optional<std::string> other = other_output_option(options)) return prefix + *other;
    return hodgson::cli::practice_options_conflict(options.practice, options.input == "-");
}

// Reads the arguments from left to right and stops at the first wrong one, returning nothing with
// the message set. Combinations are checked only after the loop, so a conflict is found in
// whatever order the options were given.
std::optional<Options> parse_options(int argc, char** argv, UsageError& error) {
    Options options;
    bool have_input = false;
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!options_ended && arg == "--") {
            // From here on every argument is taken as a file name: "-- --explain" reads a file
            // called --explain, and so would a second "--". The readers below are then not called
            // at all, which leaves i and the message untouched.
            options_ended = true;
        } else if (const auto value = options_ended ? std::nullopt
                                                    : option_value("--language", argc, argv, i, error.message)) {
            // A recognised option with a wrong value enters its branch too, so the message must be
            // tested before the value is used.
            if (!error.message.empty()) return std::nullopt;
            const auto language = hodgson::language_from_name(*value);
            if (!language) {
                error.message = "unknown language '" + std::string(*value) + "'";
                return std::nullopt;
            }
            options.language = *language;
        } else if (!options_ended && arg == "--display-form") {
            options.display_form = true;
        } else if (!options_ended && arg == hodgson::cli::explain_option) {
            options.explain = true;
        } else if (!options_ended && arg == hodgson::cli::summary_option) {
            options.summary = true;
        } else if (const auto format =
                       options_ended ? std::nullopt : option_value("--format", argc, argv, i, error.message)) {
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
        } else if (!options_ended && hodgson::cli::read_practice_option(argc, argv, i, options.practice, error.message)) {
            if (!error.message.empty()) return std::nullopt;
        } else if (!options_ended && arg.size() > 1 && arg.front() == '-') {
            // Reached only when no reader above took the argument. A lone "-" is one character
            // long, so it passes this test and becomes the input name.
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
    // have_input is passed beside the test for "-" because they differ: without a FILE the table
    // comes from standard input and no input is named, while a typed "-" counts as both.
    if (auto conflict = hodgson::cli::exercise_options_conflict(options.exercises, options.saving(), have_input,
                                                                 options.input == "-")) {
        error.message = std::move(*conflict);
        return std::nullopt;
    }
    // Comes before the summary's check, so --summary together with a practice option is reported
    // in a message that starts with the practice option.
    if (auto conflict = practice_conflict(options)) {
        error.message = std::move(*conflict);
        return std::nullopt;
    }
    if (auto conflict = summary_conflict(options)) {
        error.message = std::move(*conflict);
        return std::nullopt;
    }
    return options;
}

// Trace lines are built right in the output block, or first in a line of
// their own when they are to be converted to display form.
class TraceOutput final : public hodgson::TraceWriter {
public:
    // Holds a reference to the block, which must outlive this object.
    TraceOutput(hodgson::cli::OutputBlock& out, bool display_form) : out_(out), display_form_(display_form) {}

    // Returns the string that the caller appends the line to, so each call must be followed by
    // end_line() before the next. In display form a second call without it would clear the line
    // begun before.
    std::string& begin_line() override {
        if (!display_form_) return out_.text();
        logical_line_.clear();
        return logical_line_;
    }

    void end_line() override {
        // Visual order can move the end of a line to its front, so the conversion waits until the
        // line is complete. Without display form the text is already in the block and only the
        // line end is missing.
        if (display_form_) converter_.append(logical_line_, out_.text());
        out_.text() += '\n';
        out_.written();
    }

    // For a line that exists already, such as one of the explanation. It takes the same way as the
    // trace's own lines, so display form applies to it as well.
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
    // Drawing reports failure by an exception and writing by its result. Both end here as a
    // message and false, so the caller has only the status to choose.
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

// Saves the chart, the text and the PDF in that order and stops at the first failure. Files saved
// before it stay: if the PDF fails, the chart and the text are already written.
int save(const Options& options, std::vector<hodgson::Job>& jobs) {
    // The chart comes first, while the jobs are still in table order, which its row names depend
    // on.
    if (options.save_chart && !save_chart(*options.save_chart, jobs, options.language)) return exit_warning;
    if (!options.save_text && !options.save_pdf) return 0;
    // With --explain the argument follows the trace in the saved file, as
    // the results area would hold it.
    std::string explanation;
    try {
        // Also made from the jobs in table order, so before any content is built from them.
        // Without --explain the string stays empty, and adding it to the text below changes
        // nothing.
        if (options.explain) explanation = hodgson::cli::Explanation(jobs, options.language).saved_content();
    } catch (const std::exception& error) {
        std::cerr << "hodgson-trace: cannot build the result: " << error.what() << '\n';
        return exit_warning;
    }
    // Shared by both writers so that their failures read alike; it returns false after printing,
    // and the caller returns the status.
    const auto report = [](const std::string& path, const hodgson::ExportResult& result) {
        if (result) return true;
        std::cerr << "hodgson-trace: cannot save '" << path << "': " << result.message << '\n';
        return false;
    };
    if (options.save_text) {
        std::string content;
        try {
            content = hodgson::results_content(jobs, options.language) + explanation;
        } catch (const std::exception& error) {
            std::cerr << "hodgson-trace: cannot build the result: " << error.what() << '\n';
            return exit_warning;
        }
        if (!report(*options.save_text, hodgson::save_text(content, options.language, *options.save_text))) {
            return exit_warning;
        }
    }
    // The PDF writer takes the content as the window's results area hands
    // it over, in pieces, so that it is never held whole beside the document.
    if (options.save_pdf) {
        // next_part holds this object, the flag and the explanation by reference, so all of them
        // must live until save_pdf() returns.
        hodgson::ResultsContentPieces pieces(jobs, options.language);
        // Starts as true when there is nothing to add, so that next_part simply passes on the
        // pieces.
        bool explained = explanation.empty();
        const auto next_part = [&]() -> std::string_view {
            // An empty piece marks the end. With pieces "a" and "b" the writer gets "a", "b", the
            // explanation and then an empty view: the first empty piece is exchanged for the
            // explanation, the next one is passed on. This needs pieces.next() to go on returning
            // empty views after its end.
            const std::string_view piece = pieces.next();
            if (!piece.empty() || explained) return piece;
            explained = true;
            return explanation;
        };
        if (!report(*options.save_pdf, hodgson::save_pdf(next_part, options.language, *options.save_pdf))) {
            return exit_warning;
        }
    }
    return 0;
}

// A table that the window would not open: its name, the line and the fault,
// in the window's words.
int refuse_table(const Options& options, hodgson::ExtraKey fault, std::size_t line) {
    const hodgson::ExtraTexts texts;
    // Standard input has no file name, so a name for it is taken from the texts in the chosen
    // language, like the message it is put into.
    const std::string name =
        options.input == "-" ? std::string(texts(options.language, hodgson::ExtraKey::standard_input)) : options.input;
    std::cerr << "hodgson-trace: "
              << hodgson::substitute(texts(options.language, fault), {{"file", name}, {"line", std::to_string(line)}})
              << '\n';
    return exit_warning;
}

// Reads the table, refuses it if it is faulty, and only then looks at what is wanted. Each later
// stage can thus count on jobs that were collected without a warning.
int run(const Options& options) {
    hodgson::TableReadResult table;
    if (options.input == "-") {
        // Cleared so that the reason printed below is not one left by an earlier call, as a stream
        // can fail without setting errno.
        errno = 0;
        table = hodgson::read_table(std::cin);
        // A closed or unreadable standard input is no empty table.
        if (std::cin.bad()) {
            std::cerr << "hodgson-trace: cannot read standard input: " << hodgson::cli::failure_reason(errno) << '\n';
            return exit_warning;
        }
    } else {
        // Binary mode hands over the bytes as they are, so that line ends and a byte-order mark
        // are dealt with by read_table() in the same way on each platform.
        std::ifstream file(options.input, std::ios::binary);
        if (!file) {
            std::cerr << "hodgson-trace: cannot open '" << options.input << "': " << std::strerror(errno) << '\n';
            return exit_warning;
        }
        table = hodgson::read_table(file);
        // Reaching the end of a file sets the eof flag and often the fail flag as well. Only bad()
        // tells of a read that went wrong, so the other flags are not taken for an error.
        if (file.bad()) {
            std::cerr << "hodgson-trace: cannot read '" << options.input << "': " << std::strerror(errno) << '\n';
            return exit_warning;
        }
    }
    // The window refuses to open such a table; the same words name the fault.
    if (table.malformed_line) return refuse_table(options, hodgson::ExtraKey::file_not_utf8, *table.malformed_line);
    // Comes after the test for UTF-8, so a table with both faults is refused for its encoding,
    // whichever line comes first.
    if (const auto line = hodgson::first_line_without_three_fields(table.rows)) {
        return refuse_table(options, hodgson::ExtraKey::file_field_count, *line);
    }

    const hodgson::Texts texts;
    hodgson::CollectResult collected = hodgson::collect_table_jobs(table.rows);
    if (collected.warning) {
        // The row is an index into the rows that were read, not a line number, so the line kept
        // with that row is printed. It is set whenever there is a warning, which is why it is used
        // without a test.
        std::cerr << "hodgson-trace: line " << table.rows[*collected.row].line << ": "
                  << texts(options.language, *collected.warning) << '\n';
        return exit_warning;
    }

    // Practice and checking are given the jobs and the output choices and return their own exit
    // status, so they come before the block for standard output is made.
    if (options.practice.any()) {
        return hodgson::cli::run_practice(options.practice, collected.jobs,
                                          {options.language, options.json, options.display_form});
    }
    if (options.exercises.checks()) {
        return hodgson::cli::run_check(options.exercises, collected.jobs,
                                       {options.language, options.json, options.display_form});
    }
    // Returns here, so nothing of the trace is printed when a file is saved.
    if (options.saving()) return save(options, collected.jobs);

    hodgson::cli::OutputBlock out(stdout);
    // Names what was being written in both failure messages below.
    const std::string_view written = options.summary ? "the summary" : "the trace";
    try {
        // JSON and summary can be asked for together, so the pair is tested before either alone.
        // Both JSON forms come before the test for an empty table, which therefore still gives a
        // JSON document and not the message for no data.
        if (options.json && options.summary) {
            hodgson::cli::write_json_summary(collected.jobs, options.language, out);
        } else if (options.json) {
            hodgson::cli::write_json_trace(collected.jobs, options.language, out, options.explain);
        } else if (collected.jobs.empty()) {
            TraceOutput(out, options.display_form).write_line(texts(options.language, hodgson::MessageKey::no_data));
        } else if (options.summary) {
            TraceOutput summary(out, options.display_form);
            for (const std::string& line : hodgson::cli::summary_lines(collected.jobs, options.language)) {
                summary.write_line(line);
            }
        } else {
            // Worked out before the trace sorts the jobs.
            const std::optional<hodgson::cli::Explanation> explanation =
                options.explain ? std::optional<hodgson::cli::Explanation>(std::in_place, collected.jobs, options.language)
                                : std::nullopt;
            // Made after the explanation, so that a failure in working that out happens before any
            // trace line is written.
            TraceOutput trace(out, options.display_form);
            hodgson::trace_schedule(collected.jobs, options.language, trace);
            if (explanation) {
                // This line and the explanation go through the same TraceOutput as the trace, so
                // they follow it in the block and take the same form.
                trace.write_line("");
                for (std::size_t i = 0; i < explanation->line_count(); ++i) trace.write_line(explanation->line(i));
            }
        }
    } catch (const std::exception& error) {
        // The result is not looked at, as the run has failed already and the status is the same
        // either way.
        out.finish();
        std::cerr << "hodgson-trace: cannot write " << written << ": " << error.what() << '\n';
        return exit_warning;
    }
    // Writing can fail without an exception, for example on a full disk, so success is reported
    // only once finish() has confirmed it.
    if (!out.finish()) {
        hodgson::cli::report_write_failure(written, out.error());
        return exit_warning;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before the first use of the standard streams. It lets std::cin buffer its input by
    // itself, after which C++ and C output to the same stream may no longer be mixed freely; the
    // trace goes out through stdout, not std::cout.
    std::ios::sync_with_stdio(false);
    // These two answer whatever else is given, as long as they come before "--".
    for (int i = 1; i < argc; ++i) {
        // This looks at each argument without regard to its place, so "--format wrong --help"
        // shows the help and no error, and in "--save-text --help" the second word is not taken as
        // a file name.
        const std::string_view arg = argv[i];
        if (arg == "--") break;
        if (arg == "--help") {
            const std::string help = std::string(usage_text) + std::string(hodgson::cli::exercise_usage) +
                                     std::string(hodgson::cli::practice_usage);
            // A failure to print counts as a file that cannot be written, so the status is then 1
            // and not 0.
            return hodgson::cli::print(help, "the help") ? 0 : exit_warning;
        }
        if (arg == "--version") {
            const std::string version =
                "hodgson-trace " + std::string(hodgson::version) + '\n' + std::string(hodgson::version_notice);
            return hodgson::cli::print(version, "the version") ? 0 : exit_warning;
        }
    }
    UsageError error;
    const auto options = parse_options(argc, argv, error);
    if (!options) {
        std::cerr << "hodgson-trace: " << error.message << "\n\n" << usage_text;
        return exit_usage;
    }
    // These runs take no table from input: it is made, or comes from the code. They must leave
    // before run(), which would otherwise wait for a table on standard input.
    if (options->exercises.makes_tables() || options->exercises.check_of_code()) {
        return hodgson::cli::run_exercise_command(options->exercises,
                                                  {options->language, options->json, options->display_form});
    }
    return run(*options);
}
