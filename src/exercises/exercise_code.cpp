// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/exercises/exercise.h"

#include <charconv>
#include <string>

namespace hodgson::exercises {
namespace {

// Turns exercise parameters into a short text code and reads such a code back. The writer joins
// tagged fields with hyphens; the reader takes the fields in any order, notes each tag it meets
// and passes the filled parameters through first_invalid_parameter before returning them. The
// small number readers give nullopt for a malformed number, and that ends the whole reading.
std::string decimal(std::uint64_t value) { return std::to_string(value); }
std::string decimal(std::int64_t value) { return std::to_string(value); }

// Plain ASCII decimal without sign or leading zeros (a lone 0 is fine).
std::optional<std::uint64_t> read_decimal(std::string_view text) {
    if (text.empty() || (text.size() > 1 && text.front() == '0')) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is not a digit, so "12x" yields 12 with end
    // before the x; the second test refuses it. A value past 64 bits sets the error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Reading as unsigned first lets a value above the signed range be refused rather than wrap to a
// negative: 9223372036854775808 gives nullopt.
std::optional<std::int64_t> read_small(std::string_view text) {
    const auto value = read_decimal(text);
    if (!value || *value > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<std::int64_t>(*value);
}

// "A.B" split at its only dot.
std::optional<std::pair<std::string_view, std::string_view>> split_at_dot(std::string_view text) {
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos || text.find('.', dot + 1) != std::string_view::npos) return std::nullopt;
    return std::pair{text.substr(0, dot), text.substr(dot + 1)};
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// Eight jobs with times 1 to 20, tightness 60, range 40, seed 7 and number 3 give
// "J8-P1.20-T60-R40-S7.3".
std::string exercise_code(const ExerciseParameters& parameters) {
    std::string code;
    const auto field = [&code](std::string_view tag, const std::string& value) {
        if (!code.empty()) code += '-';
        code += tag;
        code += value;
    };
    field("J", decimal(parameters.jobs));
    field("P", decimal(parameters.min_time) + '.' + decimal(parameters.max_time));
    field("T", decimal(parameters.tightness));
    field("R", decimal(parameters.range));
    if (parameters.late_jobs) field("L", decimal(*parameters.late_jobs));
    if (parameters.distinct_due_dates) field("D", "");
    field("S", decimal(parameters.seed));
    // Number 1 is left out because the reader supplies 1 when the seed has no dot after it.
    if (parameters.number != 1) {
        code += '.';
        code += decimal(parameters.number);
    }
    return code;
}

std::optional<ExerciseParameters> read_exercise_code(std::string_view code) {
    while (!code.empty() && is_blank(code.front())) code.remove_prefix(1);
    while (!code.empty() && is_blank(code.back())) code.remove_suffix(1);
    std::string text(code);
    for (char& c : text) c = upper(c);

    ExerciseParameters parameters;
    // L is optional, so its absence has to mean no late count, whatever a new ExerciseParameters
    // holds.
    parameters.late_jobs.reset();
    std::string seen;
    std::string_view rest = text;
    while (true) {
        const std::size_t hyphen = rest.find('-');
        const std::string_view field = rest.substr(0, hyphen);
        // An empty field comes from an empty code or from a leading, doubled or trailing hyphen:
        // after "J8-" the rest is empty and is refused here.
        if (field.empty()) return std::nullopt;
        const char tag = field.front();
        const std::string_view value = field.substr(1);
        // A second field with the same tag is refused, so "J8-J9" cannot quietly let the last
        // value win.
        if (seen.find(tag) != std::string::npos) return std::nullopt;
        seen += tag;
        switch (tag) {
            case 'J':
            case 'T':
            case 'R':
            case 'L': {
                const auto number = read_small(value);
                if (!number) return std::nullopt;
                if (tag == 'J') parameters.jobs = *number;
                if (tag == 'T') parameters.tightness = *number;
                if (tag == 'R') parameters.range = *number;
                if (tag == 'L') parameters.late_jobs = *number;
                break;
            }
            case 'P': {
                const auto parts = split_at_dot(value);
                if (!parts) return std::nullopt;
                const auto low = read_small(parts->first);
                const auto high = read_small(parts->second);
                if (!low || !high) return std::nullopt;
                parameters.min_time = *low;
                parameters.max_time = *high;
                break;
            }
            case 'D':
                if (!value.empty()) return std::nullopt;
                parameters.distinct_due_dates = true;
                break;
            case 'S': {
                // "7.3" gives seed 7 and number 3, and "7" gives number 1. With two dots there are
                // no parts, so the whole value goes to read_decimal, which fails at the dot.
                const auto parts = split_at_dot(value);
                const auto seed = read_decimal(parts ? parts->first : value);
                const auto number = parts ? read_decimal(parts->second) : std::optional<std::uint64_t>(1);
                if (!seed || !number) return std::nullopt;
                parameters.seed = *seed;
                parameters.number = *number;
                break;
            }
            default:
                return std::nullopt;
        }
        if (hyphen == std::string_view::npos) break;
        rest.remove_prefix(hyphen + 1);
    }
    // L and D may be missing; the other five tags must each have been seen.
    for (const char required : std::string_view("JPTRS")) {
        if (seen.find(required) == std::string::npos) return std::nullopt;
    }
    if (first_invalid_parameter(parameters)) return std::nullopt;
    return parameters;
}

}  // namespace hodgson::exercises
