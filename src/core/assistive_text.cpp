// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/assistive_text.h"

#include "hodgson/extra_texts.h"
#include "hodgson/scheduler.h"

namespace hodgson {
namespace {

// Words the outcome of a calculation, or a switch of language, as a short announcement.
// calculation_outcome sorts the table, runs the passes and picks a text by the number of dropped
// jobs: none, one or several. For several, join_numbers builds the list of job numbers, cut to
// named_jobs entries.
std::string join_numbers(std::span<const std::int64_t> numbers, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i != 0) out += separator;
        out += format_number(numbers[i]);
    }
    return out;
}

// The most job numbers one announcement lists; the rest are given as a count.
constexpr std::size_t named_jobs = 10;

}  // namespace

std::string calculation_outcome(std::span<const Job> table, Language language) {
    const ExtraTexts text;
    if (table.empty()) return std::string(Texts{}(language, MessageKey::no_data));
    const std::string count = format_number(static_cast<std::int64_t>(table.size()));
    const std::string jobs = table.size() == 1 ? std::string(text(language, ExtraKey::announce_one_job))
                                               : substitute(text(language, ExtraKey::announce_jobs), {{"count", count}});
    // passes.dropped holds indices into ordered.jobs, so looking them up in `table` would name the
    // wrong jobs.
    const JobsByDueDate ordered = jobs_by_due_date(table);
    const PassesResult passes = run_passes(ordered.jobs);
    if (passes.dropped.empty()) return substitute(text(language, ExtraKey::announce_none_late), {{"jobs", jobs}});
    if (passes.dropped.size() == 1) {
        return substitute(text(language, ExtraKey::announce_one_late),
                          {{"jobs", jobs}, {"job", format_number(ordered.jobs[passes.dropped.front()].j)}});
    }
    std::vector<std::int64_t> numbers;
    for (std::size_t i = 0; i < passes.dropped.size() && i < named_jobs; ++i) {
        numbers.push_back(ordered.jobs[passes.dropped[i]].j);
    }
    std::string list = join_numbers(numbers, language == Language::persian ? "\u060c " : ", ");
    // With 12 dropped jobs the list names 10 and the added count is 2; with exactly 10 nothing is
    // added.
    if (passes.dropped.size() > named_jobs) {
        list = substitute(text(language, ExtraKey::announce_more),
                          {{"list", list},
                           {"count", format_number(static_cast<std::int64_t>(passes.dropped.size() - named_jobs))}});
    }
    // `late` is the full number of dropped jobs, including those the list leaves out.
    return substitute(text(language, ExtraKey::announce_late),
                      {{"jobs", jobs},
                       {"late", format_number(static_cast<std::int64_t>(passes.dropped.size()))},
                       {"list", list}});
}

// Any language other than English gets the Persian text, so a further language needs its own case
// here.
std::string language_announcement(Language language) {
    return std::string(ExtraTexts{}(language, language == Language::english ? ExtraKey::announce_english
                                                                             : ExtraKey::announce_persian));
}

}  // namespace hodgson
