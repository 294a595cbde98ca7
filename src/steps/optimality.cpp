// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/steps/optimality.h"

#include "hodgson/extra_texts.h"
#include "hodgson/steps/fewest_late.h"

#include <stdexcept>

namespace hodgson::steps {

// Gathers one witness per drop from the model's pass records, pairs them with a separately
// computed count of the fewest late jobs, and turns the pair into text one line at a time. Whether
// that count equals the number of drops decides the whole layout: a full argument, or a single
// line reporting the disagreement. argument_line_count() and line_kind() each encode this layout,
// so a line added to or removed from one must be matched in the other. The count is worked out
// here from the jobs alone, so the comparison does not lean on the passes it checks.
OptimalityArgument optimality_argument(const StepModel& model) {
    return optimality_argument(model, fewest_late_jobs(model.edd_jobs()));
}

OptimalityArgument optimality_argument(const StepModel& model, std::size_t fewest_late) {
    OptimalityArgument argument;
    // The last pass, which drops nothing, is counted even when it places no job, so pass_count()
    // is at least 1 and the subtraction cannot wrap.
    argument.drops.reserve(model.pass_count() - 1);
    for (const PassRecord& pass : model.passes()) {
        // `late` counts from 0 and the prefix from 1: a late job at EDD index 4 gives prefix 5,
        // the late job included. The last pass has no late job and adds no witness.
        if (pass.late) argument.drops.push_back({*pass.late + 1, *pass.late, pass.dropped, pass.completion});
    }
    argument.fewest_late = fewest_late;
    return argument;
}

namespace {

// The lines, in order, when the dynamic program agrees: title, reason, the
// drops, conclusion, check. Without drops: title, conclusion, check.
enum class Line { title, reason, drop, conclusion, check };

// Expects a line below argument_line_count(), as any larger number also comes out as the check.
// With 2 drops: 0 title, 1 reason, 2 and 3 drops, 4 conclusion, 5 check.
Line line_kind(const OptimalityArgument& argument, std::size_t line) {
    if (!argument.confirmed()) return Line::check;
    const std::size_t drops = argument.drops.size();
    if (line == 0) return Line::title;
    if (drops == 0) return line == 1 ? Line::conclusion : Line::check;
    if (line == 1) return Line::reason;
    if (line < 2 + drops) return Line::drop;
    return line == 2 + drops ? Line::conclusion : Line::check;
}

// Lists the whole prefix, including jobs that earlier passes dropped, since the bound counts them
// too. The caller makes sure that `prefix` is within `edd_jobs`.
std::string prefix_numbers(std::span<const Job> edd_jobs, std::size_t prefix) {
    std::vector<std::int64_t> numbers;
    numbers.reserve(prefix);
    for (std::size_t i = 0; i < prefix; ++i) numbers.push_back(edd_jobs[i].j);
    return format_sequence(numbers);
}

}  // namespace

std::size_t argument_line_count(const OptimalityArgument& argument) {
    if (!argument.confirmed()) return 1;
    // Title, conclusion and check make 3; with drops the reason makes 4, plus one line per drop.
    return argument.drops.empty() ? 3 : 4 + argument.drops.size();
}

std::string argument_line(const OptimalityArgument& argument, std::span<const Job> edd_jobs, std::size_t line,
                          Language language) {
    if (line >= argument_line_count(argument)) throw std::out_of_range("no such line of the argument");
    const ExtraTexts texts;
    const std::string late = std::to_string(argument.late_count());
    const std::string fewest = std::to_string(argument.fewest_late);
    switch (line_kind(argument, line)) {
    case Line::title:
        return std::string(texts(language, ExtraKey::optimality_title));
    case Line::reason:
        return std::string(texts(language, ExtraKey::optimality_reason));
    case Line::drop: {
        const std::size_t drop = line - 2;
        const DropWitness& witness = argument.drops.at(drop);
        // The prefix is a length and may equal the table's size, while `dropped` is an index and
        // may not. In witnesses built from a model the late job is at prefix - 1, so the first
        // test covers it too.
        if (witness.prefix > edd_jobs.size() || witness.dropped >= edd_jobs.size()) {
            throw std::out_of_range("the argument names a job the table does not have");
        }
        return substitute(texts(language, ExtraKey::optimality_drop),
                          {{"drop", std::to_string(drop + 1)},
                           {"prefix", std::to_string(witness.prefix)},
                           {"jobs", prefix_numbers(edd_jobs, witness.prefix)},
                           {"late", format_number(edd_jobs[witness.late].j)},
                           {"dropped", format_number(edd_jobs[witness.dropped].j)},
                           {"dropped_position", std::to_string(witness.dropped + 1)}});
    }
    case Line::conclusion:
        if (argument.drops.empty()) return std::string(texts(language, ExtraKey::optimality_none_late));
        return substitute(texts(language, ExtraKey::optimality_conclusion), {{"late", late}});
    case Line::check:
        // Reached both as the last line of a full argument and as the only line of a disagreeing
        // one.
        if (argument.confirmed()) {
            return substitute(texts(language, ExtraKey::optimality_check_agrees), {{"fewest", fewest}});
        }
        return substitute(texts(language, ExtraKey::optimality_check_disagrees), {{"fewest", fewest}, {"late", late}});
    }
    throw std::logic_error("unknown line of the argument");
}

std::vector<std::string> argument_lines(const OptimalityArgument& argument, std::span<const Job> edd_jobs,
                                        Language language) {
    std::vector<std::string> lines;
    const std::size_t count = argument_line_count(argument);
    lines.reserve(count);
    for (std::size_t line = 0; line < count; ++line) lines.push_back(argument_line(argument, edd_jobs, line, language));
    return lines;
}

}  // namespace hodgson::steps
