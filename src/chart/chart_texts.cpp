// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/chart/chart_texts.h"

#include "hodgson/extra_texts.h"

namespace hodgson::chart {

// Builds the chart's sentences in the chosen language. Each function formats its numbers as text,
// then passes them to substitute as named values together with a template that ExtraTexts picks by
// language and key. Lateness is not worked out here: counts and flags are read from the schedule.
std::string summary_text(const Schedule& schedule, Language language) {
    const std::string jobs = format_number(static_cast<std::int64_t>(schedule.job_count()));
    const std::string edd_late = format_number(static_cast<std::int64_t>(schedule.late_count(Lane::edd_order)));
    const std::string hodgson_late =
        format_number(static_cast<std::int64_t>(schedule.late_count(Lane::hodgson_schedule)));
    return substitute(ExtraTexts{}(language, ExtraKey::chart_summary),
                      {{"jobs", jobs}, {"edd_late", edd_late}, {"hodgson_late", hodgson_late}});
}

std::string bar_description(const Schedule& schedule, Lane lane, std::size_t position, Language language) {
    // The position counts within this lane, not in the table; at() throws std::out_of_range when
    // it is past the end.
    const ScheduledJob& entry = schedule.lane(lane).at(position);
    const ExtraTexts texts;
    const std::string row = fixed_text::row_label(language, static_cast<std::int64_t>(entry.row) + 1);
    const std::string j = format_number(entry.job.j);
    const std::string tj = format_number(entry.job.tj);
    const std::string dj = format_number(entry.job.dj);
    const std::string start = format_number(entry.start);
    const std::string completion = format_number(entry.completion);
    // The same two keys label the legend's swatches, so a bar's description and the legend use the
    // same words.
    const std::string_view state = texts(language, entry.late ? ExtraKey::chart_late : ExtraKey::chart_on_time);
    return substitute(texts(language, ExtraKey::chart_bar), {{"row", row},
                                                            {"j", j},
                                                            {"tj", tj},
                                                            {"dj", dj},
                                                            {"start", start},
                                                            {"completion", completion},
                                                            {"state", state}});
}

std::string due_mark_description(const DueMark& mark, Language language) {
    // The numbers as a sequence is written everywhere, without its brackets.
    const std::string sequence = format_sequence(mark.jobs);
    // Cuts one byte off each end, so it relies on single-byte brackets: jobs 2 and 5 leave "2, 5".
    const std::string jobs = sequence.substr(1, sequence.size() - 2);
    // The due date is given as the job holds it, so -3 reads as -3 although the layout places its
    // mark at time 0.
    return substitute(ExtraTexts{}(language, ExtraKey::chart_due_mark),
                      {{"due", format_number(mark.due_date)}, {"jobs", jobs}});
}

}  // namespace hodgson::chart
