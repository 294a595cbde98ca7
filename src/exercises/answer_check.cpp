// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/exercises/answer_check.h"

#include "hodgson/scheduler.h"
#include "hodgson/steps/fewest_late.h"
#include "hodgson/unicode.h"

#include <algorithm>
#include <map>
#include <set>

namespace hodgson::exercises {
namespace {

constexpr char32_t arabic_comma = 0x060C;

bool is_separator(char32_t c) {
    return c == U',' || c == arabic_comma || c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' ||
           c == 0x00A0 || c == 0x200F || c == 0x200E || c == 0x2009 || c == 0x202F || c == 0x3000;
}

// Whether the jobs, run in due-date order (ties in the order given), all
// finish by their due dates.
bool on_time_in_due_date_order(std::vector<Job> jobs) {
    sort_by_due_date(jobs);
    CompletionTime completion;
    for (const Job& job : jobs) {
        completion += job.tj;
        if (completion.is_after(job.dj)) return false;
    }
    return true;
}

AnswerCheck invalid(InvalidReason reason, std::int64_t job) {
    AnswerCheck check;
    check.verdict = Verdict::invalid;
    check.invalid = reason;
    check.job = job;
    return check;
}

}  // namespace

AnswerText read_answer(std::string_view text) {
    AnswerText answer;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t next = pos;
        const char32_t c = next_code_point(text, next);
        if (is_separator(c)) {
            pos = next;
            continue;
        }
        const std::size_t begin = pos;
        while (pos < text.size()) {
            next = pos;
            if (is_separator(next_code_point(text, next))) break;
            pos = next;
        }
        const std::string_view piece = text.substr(begin, pos - begin);
        const std::optional<std::int64_t> number = parse_whole_number(piece);
        if (!number) {
            answer.not_a_number = std::string(piece);
            return answer;
        }
        answer.jobs.push_back(*number);
    }
    return answer;
}

std::string_view verdict_name(Verdict verdict) {
    switch (verdict) {
        case Verdict::optimal: return "optimal";
        case Verdict::not_fewest: return "not_fewest";
        case Verdict::late: return "late";
        case Verdict::invalid: return "invalid";
    }
    return "invalid";
}

AnswerCheck check_answer(std::span<const Job> table, std::string_view answer) {
    return check_answer(table, read_answer(answer));
}

AnswerCheck check_answer(std::span<const Job> table, const AnswerText& answer) {
    std::map<std::int64_t, std::size_t> row_of;  // job number -> table row
    for (std::size_t row = 0; row < table.size(); ++row) {
        if (!row_of.emplace(table[row].j, row).second) return invalid(InvalidReason::table_repeats, table[row].j);
    }

    const JobsByDueDate sorted = jobs_by_due_date(table);
    const PassesResult trace = run_passes(sorted.jobs);
    std::vector<std::int64_t> trace_answer;
    for (const std::size_t index : trace.on_time) trace_answer.push_back(sorted.jobs[index].j);

    AnswerCheck check;
    check.fewest_late = steps::fewest_late_jobs(table);
    check.trace_answer = trace_answer;
    // Problems are named in the order they were typed.
    std::set<std::int64_t> named;
    for (const std::int64_t job : answer.jobs) {
        const auto reason = !row_of.contains(job)        ? std::optional(InvalidReason::unknown_job)
                            : !named.insert(job).second ? std::optional(InvalidReason::repeated_job)
                                                        : std::nullopt;
        if (reason) {
            check.verdict = Verdict::invalid;
            check.invalid = reason;
            check.job = job;
            return check;
        }
    }
    if (answer.not_a_number) {
        check.verdict = Verdict::invalid;
        check.invalid = InvalidReason::not_a_number;
        check.piece = *answer.not_a_number;
        return check;
    }

    check.answer = answer.jobs;
    check.late_in_answer = table.size() - answer.jobs.size();
    std::vector<Job> answer_jobs;
    answer_jobs.reserve(answer.jobs.size());
    CompletionTime completion;
    for (const std::int64_t number : answer.jobs) {
        const Job& job = table[row_of.at(number)];
        answer_jobs.push_back(job);
        completion += job.tj;
        if (!check.first_late && completion.is_after(job.dj)) check.first_late = FirstLate{job.j, completion, job.dj};
    }
    if (check.first_late) {
        check.verdict = Verdict::late;
        check.on_time_in_due_date_order = on_time_in_due_date_order(answer_jobs);
        return check;
    }

    if (check.late_in_answer > check.fewest_late) {
        check.verdict = Verdict::not_fewest;
        for (const Job& job : table) {
            if (named.contains(job.j)) continue;
            std::vector<Job> with_job = answer_jobs;
            with_job.push_back(job);
            if (on_time_in_due_date_order(std::move(with_job))) check.could_add.push_back(job.j);
        }
        return check;
    }

    check.verdict = Verdict::optimal;
    if (answer.jobs == trace_answer) {
        check.trace_match = TraceMatch::same;
    } else {
        std::vector<std::int64_t> mine = answer.jobs;
        std::vector<std::int64_t> theirs = trace_answer;
        std::sort(mine.begin(), mine.end());
        std::sort(theirs.begin(), theirs.end());
        check.trace_match = mine == theirs ? TraceMatch::same_jobs : TraceMatch::other_jobs;
    }
    return check;
}

}  // namespace hodgson::exercises
