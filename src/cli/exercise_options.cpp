// SPDX-License-Identifier: GPL-3.0-or-later

#include "exercise_options.h"

#include "option_value.h"
#include "utf8_text.h"

#include <charconv>
#include <limits>

namespace hodgson::cli {

// Describes the exercise options, reads them one at a time, and then judges them together.
// read_exercise_option stores a value or sets an error, and tells whether the argument was one of
// its own; exercise_options_conflict runs on the finished options and words the first combination
// it refuses. The small number readers return nothing for a bad value, which leaves the message to
// the caller. An exercise code is taken apart here only after read_exercise_code has refused it,
// to find a field to blame.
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
    "  --count C         with --sheets: C exercises, 1 to 100000, numbered from 1\n"
    "                    (from the code's number with --code), each with its\n"
    "                    own code\n"
    "  --sheets DIR      write DIR/NN.csv, DIR/NN-worksheet.pdf, DIR/NN-key.pdf\n"
    "                    for each exercise and DIR/index.csv with the number and\n"
    "                    code of each, in the chosen --language\n"
    "  --check ANSWER    check an answer to the table of FILE (or of --code): the\n"
    "                    on-time jobs in order, separated by commas or spaces\n"
    "                    (Persian digits and the Persian comma too; empty for no\n"
    "                    job on time); prints the verdict and its reason, with\n"
    "                    --format json as {\"verdict\", \"late_in_answer\",\n"
    "                    \"fewest_late\", \"first_late\", \"could_add\", \"message\"}\n"
    "  --check-file FILE  as --check, the answer read from FILE (or standard input\n"
    "                    for -), for an answer too long for the command line;\n"
    "                    the line ends in it separate jobs as spaces do\n"
    "\n"
    "--check and --check-file exit with 0 for an optimal answer, 3 when fewer jobs\n"
    "can be late, 4 when a named job is late, 5 for an answer or table that cannot\n"
    "be checked.\n"
    "A bad exercise parameter exits with 2; a table with K late jobs that is not\n"
    "found in 10000 draws (fewer beyond 200 jobs), or sheets that cannot be\n"
    "written, with 1.\n";

namespace {

// The whole text must be one number that fits 64 bits: "", "+5", "12x" and 18446744073709551616
// all give nothing. Leading zeros pass, so "007" is 7, unlike in code_number.
std::optional<std::uint64_t> unsigned_number(std::string_view text) {
    std::uint64_t value = 0;
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An end short of the text means that something follows the digits, as in "12x"; overflow
    // shows in problem.
    if (problem != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Both ends belong to the range. `high` must not be negative, since it is compared as an unsigned
// number.
std::optional<std::int64_t> bounded(std::string_view text, std::int64_t low, std::int64_t high) {
    const auto value = unsigned_number(text);
    // Compared before the cast, because a value of 2^63 or more would turn negative as a signed
    // number and slip under `high`.
    if (!value || *value > static_cast<std::uint64_t>(high)) return std::nullopt;
    const auto number = static_cast<std::int64_t>(*value);
    if (number < low) return std::nullopt;
    return number;
}

// "0.35", ".5", "1", "1.00": hundredths from 0 to 100.
std::optional<std::int64_t> hundredths(std::string_view text) {
    const std::size_t dot = text.find('.');
    // Without a dot this is the whole text, as substr takes npos for "up to the end".
    const std::string_view whole = text.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    if ((whole.empty() && fraction.empty()) || fraction.size() > 2) return std::nullopt;
    // "1." is refused: a dot needs a digit after it, though none before it.
    if (dot != std::string_view::npos && fraction.empty()) return std::nullopt;
    const auto units = whole.empty() ? std::optional<std::uint64_t>(0) : unsigned_number(whole);
    auto parts = fraction.empty() ? std::optional<std::uint64_t>(0) : unsigned_number(fraction);
    // The units are held to 0 or 1 before they are multiplied by 100, which could wrap for a large
    // number.
    if (!units || !parts || *units > 1) return std::nullopt;
    // A single decimal counts tenths: ".5" gives 5 and then 50, while "0.05" has both decimals and
    // stays 5.
    if (fraction.size() == 1) *parts *= 10;
    const auto value = static_cast<std::int64_t>(*units * 100 + *parts);
    // "1.01" gets this far, as its units are 1, and is refused here as 101.
    if (value > exercises::hundredths_in_one) return std::nullopt;
    return value;
}

std::string max_text(std::int64_t value) { return std::to_string(value); }

// 2^64 - 1, the largest std::uint64_t, as the messages write it.
constexpr std::string_view largest_64_bit = "18446744073709551615";

// How every value out of its range is worded, for an option and for a field
// of an exercise code alike: "N must be a whole number from 1 to 1000".
std::string whole_number_from(std::string_view what, std::string_view low, std::string_view high) {
    std::string text(what);
    text += " must be a whole number from ";
    text += low;
    text += " to ";
    text += high;
    return text;
}

// A number of an exercise code as the code reader takes it: ASCII digits
// without leading zeros. `value` is empty beyond 64 bits, which is out of
// every range.
struct CodeNumber {
    bool well_formed = false;
    std::optional<std::uint64_t> value;

    // False without a value, so a number beyond 64 bits fails even the range that ends at the
    // largest std::uint64_t. Once this is true, `value` can be dereferenced.
    bool within(std::uint64_t low, std::uint64_t high) const { return value && *value >= low && *value <= high; }
};

// "0" is well formed, "00" and "07" are not. A misspelled number and one that is merely too large
// give different results, because only the second deserves a message about its range.
CodeNumber code_number(std::string_view text) {
    if (text.empty() || (text.size() > 1 && text.front() == '0')) return {};
    for (const char c : text) {
        if (c < '0' || c > '9') return {};
    }
    std::uint64_t value = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Only digits are left by now, so a failure here means overflow.
    if (problem != std::errc() || end != text.data() + text.size()) return {true, std::nullopt};
    return {true, value};
}

// "A.B" as two numbers; neither well formed without exactly one dot.
std::pair<CodeNumber, CodeNumber> code_pair(std::string_view text) {
    // The dot separates two whole numbers and is no decimal point: "1.10" is 1 and 10. With "1."
    // the first is well formed and the second is not.
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos || text.find('.', dot + 1) != std::string_view::npos) return {};
    return {code_number(text.substr(0, dot)), code_number(text.substr(dot + 1))};
}

// Why the exercise code reader refused a code whose fields are all well
// formed: the first field out of its range, as typed, and that range, in the
// order of the options. Nothing for a code that is not well formed, or when
// no field is out of range.
std::optional<std::string> code_field_out_of_range(std::string_view code) {
    // Blanks are dropped at both ends only; one inside the code stays in its field and makes it
    // ill formed.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!code.empty() && blank(code.front())) code.remove_prefix(1);
    while (!code.empty() && blank(code.back())) code.remove_suffix(1);
    // Each field as typed, by its letter.
    std::optional<std::string_view> fields[26];
    // Cuts the code at its hyphens: J10-P1.10-T50-R50-S42 gives five fields, each put in the slot
    // of its letter, so their order does not matter here. An empty field, from two hyphens in a
    // row or one at the end, ends the search for a field to blame.
    for (std::string_view rest = code;;) {
        const std::size_t hyphen = rest.find('-');
        const std::string_view field = rest.substr(0, hyphen);
        if (field.empty()) return std::nullopt;
        // A small letter finds the slot of its capital, 32 below it in ASCII. The slot keeps the
        // field as typed, so a message quotes j2000 and not J2000.
        const char letter = static_cast<char>(field.front() >= 'a' && field.front() <= 'z' ? field.front() - 32
                                                                                           : field.front());
        // Keeps the index within the 26 slots, and refuses a letter that comes twice.
        if (letter < 'A' || letter > 'Z' || fields[letter - 'A']) return std::nullopt;
        fields[letter - 'A'] = field;
        if (hyphen == std::string_view::npos) break;
        rest.remove_prefix(hyphen + 1);
    }
    const auto field = [&fields](char letter) { return fields[letter - 'A']; };
    // The field without its letter: "P1.10" gives "1.10". Only for a field known to be there,
    // since the optional is dereferenced unchecked.
    const auto value = [&field](char letter) { return field(letter)->substr(1); };
    // The form of every field is settled before any range is looked at, so a code with a
    // misspelled field is not blamed for a range.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (!field(letter)) continue;
        const std::string_view text = value(letter);
        bool well_formed = false;
        switch (letter) {
            case 'J': case 'T': case 'R': case 'L': well_formed = code_number(text).well_formed; break;
            case 'P': well_formed = code_pair(text).first.well_formed && code_pair(text).second.well_formed; break;
            case 'S':
                // The seed stands alone, as in S42, or is followed by the exercise number, as in
                // S42.3.
                well_formed = text.find('.') == std::string_view::npos
                                  ? code_number(text).well_formed
                                  : code_pair(text).first.well_formed && code_pair(text).second.well_formed;
                break;
            // D takes no value: "D" is well formed, "D1" is not.
            case 'D': well_formed = text.empty(); break;
            // Any other letter leaves well_formed false, so an unknown field ends the search too.
            default: break;
        }
        if (!well_formed) return std::nullopt;
    }
    // L and D may be missing, these five may not. After this loop value() can be called for the
    // five without asking first.
    for (const char required : std::string_view("JPTRS")) {
        if (!field(required)) return std::nullopt;
    }

    // The message for J2000 starts with "--code: J2000: N, the number of jobs, must be".
    const auto fault = [&field](char letter, const std::string& range) {
        return "--code: " + std::string(*field(letter)) + ": " + range;
    };
    const std::string max_jobs_text = max_text(exercises::max_jobs);
    const CodeNumber jobs = code_number(value('J'));
    if (!jobs.within(1, exercises::max_jobs)) return fault('J', whole_number_from("N, the number of jobs,", "1", max_jobs_text));
    const auto [low, high] = code_pair(value('P'));
    // The order of the two tests matters: *low.value is read only once `low` is known to have one.
    // As the lower bound of `high` it also refuses P10.1, where 1 is below 10.
    if (!low.within(1, exercises::max_processing_time) || !high.within(*low.value, exercises::max_processing_time)) {
        return fault('P', "MIN.MAX, the processing times, must be two whole numbers from 1 to " +
                              max_text(exercises::max_processing_time) + ", MIN not above MAX");
    }
    const std::string hundredths_text = max_text(exercises::hundredths_in_one);
    if (!code_number(value('T')).within(0, exercises::hundredths_in_one)) {
        return fault('T', whole_number_from("TF, the tightness in hundredths,", "0", hundredths_text));
    }
    if (!code_number(value('R')).within(0, exercises::hundredths_in_one)) {
        return fault('R', whole_number_from("RDD, the range in hundredths,", "0", hundredths_text));
    }
    // The number of jobs has passed its own test above, so *jobs.value is there. It is the upper
    // bound of K: L12 is refused beside J10, and L10 is not.
    if (field('L') && !code_number(value('L')).within(0, *jobs.value)) {
        return fault('L', whole_number_from("K, the number of late jobs,", "0",
                                            "the number of jobs (" + std::to_string(*jobs.value) + ")"));
    }
    const std::string_view seed = value('S');
    // Without a dot the exercise number is 1, so S42 is judged as S42.1 would be.
    const auto [seed_part, number_part] = seed.find('.') == std::string_view::npos
                                              ? std::pair{code_number(seed), CodeNumber{true, 1}}
                                              : code_pair(seed);
    // Every 64-bit number is a seed, so a well-formed one fails only by being larger than that.
    if (!seed_part.value) return fault('S', whole_number_from("the seed", "0", largest_64_bit));
    // S42.0 is refused here, as exercises are numbered from 1.
    if (!number_part.within(1, std::numeric_limits<std::uint64_t>::max())) {
        return fault('S', whole_number_from("the exercise number after the dot", "1", largest_64_bit));
    }
    return std::nullopt;
}

}  // namespace

// Returns true when argv[i] is one of these options, even if its value is bad; the caller learns
// that from `error`. `error` must be empty on entry, since a value is stored only while it is.
// False means that the argument is none of these options.
bool read_exercise_option(int argc, char** argv, int& i, ExerciseOptions& options, std::string& error) {
    const std::string_view arg = argv[i];
    if (arg == "--generate") {
        options.generate = true;
        return true;
    }
    if (arg == "--distinct-due-dates") {
        options.distinct_due_dates = true;
        // Remembers the first option that shapes the table, for exercise_options_conflict to name.
        // --generate, --code, --count and --sheets are not recorded, because they can stand
        // without such an option.
        if (options.first_parameter.empty()) options.first_parameter = arg;
        return true;
    }
    // Each option's value is read at once, so that the message names it.
    const auto parameter = [&](std::string_view name) {
        if (options.first_parameter.empty()) options.first_parameter = name;
    };
    // option_value can hand back a value and set `error` as well. The option then counts as read,
    // but its value is left alone; the options below follow the same pattern.
    if (const auto value = option_value("--jobs", argc, argv, i, error)) {
        parameter("--jobs");
        if (error.empty()) {
            // A repeated option replaces the earlier value, and a bad value clears it.
            options.jobs = bounded(*value, 1, exercises::max_jobs);
            if (!options.jobs) error = "--jobs: " + whole_number_from("N", "1", max_text(exercises::max_jobs));
        }
        return true;
    }
    if (const auto value = option_value("--times", argc, argv, i, error)) {
        parameter("--times");
        if (!error.empty()) return true;
        const std::size_t dash = value->find('-');
        // Gives nothing when there is no dash. Otherwise dash + 1 would wrap to 0 for a text such
        // as "7", and the whole of it would be read as MAX.
        const auto part = [&](std::size_t from, std::size_t length) {
            return dash == std::string_view::npos
                       ? std::nullopt
                       : bounded(value->substr(from, length), 1, exercises::max_processing_time);
        };
        // The first dash separates the two, so "3-12" gives 3 and 12, while "-5-10" has an empty
        // MIN and is refused.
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
            // Kept as whole hundredths, so "0.35" is stored as 35 and no rounding comes in.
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
            // Held only to the largest number of jobs for now, because --jobs may still follow on
            // the command line. exercise_options_conflict compares K with the actual number.
            options.late = bounded(*value, 0, exercises::max_jobs);
            if (!options.late) error = "--late: " + whole_number_from("K", "0", "the number of jobs");
        }
        return true;
    }
    if (const auto value = option_value("--seed", argc, argv, i, error)) {
        parameter("--seed");
        if (error.empty()) {
            // Read without bounded, whose signed result could not hold the upper half of the
            // seeds.
            options.seed = unsigned_number(*value);
            if (!options.seed) error = "--seed: " + whole_number_from("S", "0", largest_64_bit);
        }
        return true;
    }
    if (const auto value = option_value("--code", argc, argv, i, error)) {
        if (error.empty()) {
            // Only the text is kept, and the parameters read here are dropped. Later code reads it
            // again and dereferences the result unchecked, so no code may be stored that fails
            // this test.
            if (exercises::read_exercise_code(*value)) {
                options.code = std::string(*value);
            } else if (auto range = code_field_out_of_range(*value)) {
                // J2000-P1.10-T50-R50-S42 ends here, with the field and its range named. J10 alone
                // lacks required fields and gets the general message below.
                error = std::move(*range);
            } else {
                // Quoted as typed, which need not be UTF-8.
                error = "--code: '" + with_replacement_characters(*value) +
                        "' is not an exercise code (such as J10-P1.10-T50-R50-S42)";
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
        // An empty answer is kept, as it stands for no job on time. --check-file refuses an empty
        // value, which would name no file.
        if (error.empty()) options.check = std::string(*value);
        return true;
    }
    if (const auto value = option_value("--check-file", argc, argv, i, error)) {
        if (error.empty() && value->empty()) error = "--check-file needs a file of the answer (or - for standard input)";
        if (error.empty()) options.check_file = std::string(*value);
        return true;
    }
    return false;
}

// Needs the finished options, since an option may conflict with one that comes after it. The first
// conflict found is the one told, and later tests build on earlier ones having passed.
std::optional<std::string> exercise_options_conflict(const ExerciseOptions& options, bool saving, bool input_named,
                                                     bool table_from_input) {
    const bool parameters = !options.first_parameter.empty();
    if (options.check && options.check_file) return std::string("--check cannot be combined with --check-file");
    if (options.checks() && options.makes_tables()) {
        return std::string(options.check_option()) + " cannot be combined with " +
               (options.generate ? "--generate" : "--sheets");
    }
    if (options.count && !options.sheets) return std::string("--count needs --sheets");
    // Checked before anything is written: a series that ran past the last
    // number would stop half way, with no index.
    if (options.count && options.code) {
        // Dereferenced unchecked, as read_exercise_option stores only codes that can be read.
        const std::uint64_t first = exercises::read_exercise_code(*options.code)->number;
        // Written with subtractions because first + count could wrap; the count is at least 1, so
        // count - 1 cannot. From exercise 18446744073709551615 a count of 1 passes and a count of
        // 2 is refused.
        if (*options.count - 1 > std::numeric_limits<std::uint64_t>::max() - first) {
            return "--count: " + std::to_string(*options.count) + " exercises from exercise " + std::to_string(first) +
                   " would pass the last exercise number, " + std::string(largest_64_bit);
        }
    }
    if (options.code && parameters) return "--code cannot be combined with " + options.first_parameter;
    if (parameters && !options.makes_tables()) return options.first_parameter + " needs --generate or --sheets";
    if (options.code && !options.makes_tables() && !options.checks()) {
        return std::string("--code needs --generate, --sheets, --check or --check-file");
    }
    // Making tables and checking an answer were refused together above, so one option is enough to
    // name in the message.
    if ((options.makes_tables() || options.checks()) && saving) {
        return std::string("--save-text, --save-pdf and --save-chart cannot be combined with ") +
               std::string(options.checks() ? options.check_option() : options.generate ? "--generate" : "--sheets");
    }
    // A check without --code is let through with a table file, as its table has to come from the
    // input.
    if ((options.makes_tables() || options.check_of_code()) && input_named) {
        return std::string("a table file cannot be combined with ") +
               (options.checks() ? "--code" : options.generate ? "--generate" : "--sheets");
    }
    // With --code the table is generated, which leaves standard input free for the answer.
    if (options.check_file == "-" && !options.code && table_from_input) {
        return std::string("--check-file -: the answer and the table cannot both come from standard input");
    }
    // Without --jobs the default number of jobs is the limit. K may equal it: with --jobs 5,
    // --late 5 passes and --late 6 is refused.
    if (options.late && options.late > options.jobs.value_or(exercises::ExerciseParameters{}.jobs)) {
        return "--late: K must not be above the number of jobs (" +
               std::to_string(options.jobs.value_or(exercises::ExerciseParameters{}.jobs)) + ")";
    }
    return std::nullopt;
}

}  // namespace hodgson::cli
