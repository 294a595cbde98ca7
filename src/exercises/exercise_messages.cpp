// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/exercises/exercise_messages.h"

#include "hodgson/completion_time.h"
#include "hodgson/extra_texts.h"

#include <algorithm>

namespace hodgson::exercises {
namespace {

// Puts the outcome of an answer check or of an exercise generation into sentences in the chosen
// language. The verdict or status picks a text from ExtraTexts, and substitute fills its named
// places with numbers already formatted. Which fields of the result are read depends on that
// verdict, and some optional ones are read without a test, so the result has to be filled in as
// check_answer does it. Long job lists are cut short by one helper that the verdicts share.
std::string number(std::int64_t value) { return format_number(value); }
std::string number(std::size_t value) { return format_number(static_cast<std::int64_t>(value)); }

// check.invalid must hold a reason; check_answer sets it along with the invalid verdict. The job
// number matters for three of the reasons, while not_a_number quotes the piece as it was typed.
std::string invalid_message(const AnswerCheck& check, Language language) {
    const ExtraTexts texts;
    const std::string job = number(check.job);
    switch (*check.invalid) {
        case InvalidReason::not_a_number:
            return substitute(texts(language, ExtraKey::check_not_a_number), {{"piece", check.piece}});
        case InvalidReason::unknown_job:
            return substitute(texts(language, ExtraKey::check_unknown_job), {{"job", job}});
        case InvalidReason::repeated_job:
            return substitute(texts(language, ExtraKey::check_repeated_job), {{"job", job}});
        case InvalidReason::table_repeats:
            return substitute(texts(language, ExtraKey::check_table_repeats), {{"job", job}});
    }
    return {};
}

// Two sentences of one paragraph.
std::string joined(std::string first, std::string_view second) {
    first += ' ';
    first += second;
    return first;
}

// "[2, 3, 4, … and 997 more]" for a list longer than `jobs_listed`.
std::string listed_jobs(const std::vector<std::int64_t>& jobs, std::size_t jobs_listed, Language language) {
    // From here on the list is longer than jobs_listed, so the count of jobs left out cannot wrap
    // below zero.
    if (jobs.size() <= jobs_listed) return format_sequence(jobs);
    std::string listed = format_sequence(std::span(jobs).first(jobs_listed));
    // Takes off the closing bracket so that the count can go inside it. With 1000 jobs and 3
    // listed, "[2, 3, 4]" becomes "[2, 3, 4", then gets the comma, the text for 997 more and a new
    // bracket.
    listed.pop_back();
    // With jobs_listed at 0 no job comes before the count, so a comma would follow the bare
    // bracket.
    if (jobs_listed > 0) listed += ", ";
    listed += substitute(ExtraTexts{}(language, ExtraKey::more_jobs), {{"count", number(jobs.size() - jobs_listed)}});
    listed += ']';
    return listed;
}

}  // namespace

std::string answer_message(const AnswerCheck& check, Language language, std::size_t jobs_listed) {
    const ExtraTexts texts;
    switch (check.verdict) {
        case Verdict::invalid:
            return invalid_message(check, language);
        case Verdict::late: {
            // check_answer sets first_late whenever it gives this verdict; a check built by hand
            // must do so too.
            const FirstLate& late = *check.first_late;
            const std::string job = number(late.job);
            const std::string completion = format_number(late.completion);
            const std::string due = number(late.due);
            std::string message = substitute(texts(language, ExtraKey::check_late),
                                              {{"job", job}, {"completion", completion}, {"due", due}});
            // The second sentence tells the reader that the chosen jobs can all be on time and
            // that only their order makes one late.
            if (check.on_time_in_due_date_order) {
                message = joined(std::move(message), texts(language, ExtraKey::check_late_due_date_order));
            }
            return message;
        }
        case Verdict::not_fewest: {
            const std::string late = number(check.late_in_answer);
            const std::string fewest = number(check.fewest_late);
            // Both counts are unsigned. check_answer gives this verdict only when late_in_answer
            // is the larger, so the difference is at least 1: with 5 late and 3 the fewest, it is
            // 2.
            const std::string fewer = number(check.late_in_answer - check.fewest_late);
            std::string message = substitute(texts(language, ExtraKey::check_not_fewest),
                                             {{"late", late}, {"fewest", fewest}, {"fewer", fewer}});
            // An empty list means that no left-out job can join the answer as it stands, although
            // another choice of jobs leaves fewer late.
            if (check.could_add.empty()) {
                return joined(std::move(message), texts(language, ExtraKey::check_could_add_none));
            }
            // Each job listed could join on its own; the check does not test them together.
            const std::string jobs = listed_jobs(check.could_add, jobs_listed, language);
            return joined(std::move(message),
                          substitute(texts(language, ExtraKey::check_could_add), {{"jobs", jobs}}));
        }
        case Verdict::optimal: {
            const std::string late = number(check.late_in_answer);
            std::string message = substitute(texts(language, ExtraKey::check_optimal), {{"late", late}});
            const std::string trace = listed_jobs(check.trace_answer, jobs_listed, language);
            // The trace is spelled out only when the answer differs from it, in order or in jobs.
            // An identical answer needs no list.
            switch (check.trace_match) {
                case TraceMatch::same:
                    return joined(std::move(message), texts(language, ExtraKey::check_optimal_trace));
                case TraceMatch::same_jobs:
                    return joined(std::move(message), substitute(texts(language, ExtraKey::check_optimal_same_jobs),
                                                                 {{"trace", trace}}));
                case TraceMatch::other_jobs:
                    return joined(std::move(message), substitute(texts(language, ExtraKey::check_optimal_other_jobs),
                                                                 {{"trace", trace}}));
            }
        }
    }
    return {};
}

// An empty string means that the exercise was generated and there is nothing to report. The other
// statuses give one sentence, and an invalid parameter is named with the range it must lie in.
std::string generation_message(const GenerationResult& result, const ExerciseParameters& parameters,
                               Language language) {
    const ExtraTexts texts;
    switch (result.status) {
        case GenerationStatus::generated:
            return {};
        case GenerationStatus::due_dates_cannot_differ:
            return std::string(texts(language, ExtraKey::exercise_due_dates_cannot_differ));
        case GenerationStatus::late_count_not_found: {
            const std::string late = number(parameters.late_jobs.value_or(0));
            const std::string draws = number(static_cast<std::int64_t>(result.draws));
            return substitute(texts(language, ExtraKey::exercise_late_not_found), {{"late", late}, {"draws", draws}});
        }
        case GenerationStatus::invalid_parameter:
            break;
    }
    // These starting values serve the exercise number, and also a result that names no parameter.
    // The cases below replace what differs for theirs.
    ExtraKey label = ExtraKey::exercise_code;
    std::int64_t low = 1;
    std::int64_t high = 1;
    switch (result.invalid.value_or(ExerciseParameter::number)) {
        case ExerciseParameter::jobs:
            label = ExtraKey::exercise_jobs;
            high = max_jobs;
            break;
        case ExerciseParameter::times:
            // One enumerator covers both times, so the minimum is blamed if it is below 1 and the
            // maximum otherwise. A minimum of 5 with a maximum of 3 asks for a maximum from 5 up
            // to max_processing_time.
            if (parameters.min_time < 1) {
                label = ExtraKey::exercise_min_time;
                // The minimum may not pass the maximum given, nor max_processing_time. The outer
                // max keeps the range from turning round when the maximum is itself below 1: a
                // maximum of 0 gives 1 to 1, and one of 20 gives 1 to 20.
                high = std::max<std::int64_t>(1, std::min(parameters.max_time, max_processing_time));
            } else {
                label = ExtraKey::exercise_max_time;
                low = parameters.min_time;
                high = max_processing_time;
            }
            break;
        case ExerciseParameter::tightness:
            label = ExtraKey::exercise_tightness;
            low = 0;
            break;
        case ExerciseParameter::range:
            label = ExtraKey::exercise_range;
            low = 0;
            break;
        case ExerciseParameter::late_jobs:
            label = ExtraKey::exercise_late_jobs;
            low = 0;
            // No more jobs can be late than the exercise has, so this limit follows the job count
            // asked for.
            high = parameters.jobs;
            break;
        case ExerciseParameter::number:
            break;
    }
    const std::string low_text = number(low);
    const std::string high_text = number(high);
    return substitute(texts(language, ExtraKey::exercise_out_of_range),
                      {{"parameter", texts(language, label)}, {"low", low_text}, {"high", high_text}});
}

}  // namespace hodgson::exercises
