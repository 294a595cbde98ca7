// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/exercises/answer_check.h"

#include "hodgson/scheduler.h"
#include "hodgson/unicode.h"

#include <algorithm>
#include <limits>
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

// Which jobs could join a set of jobs that are all on time, each on its own,
// with the set and the new job all on time in due-date order.
//
// A set is on time in due-date order when every job's completion there is
// within its due date; among jobs due together the last decides, so how ties
// are ordered does not matter. A job (t, d) that joins finishes at S(d) + t,
// S(d) being the set's total processing time due by d, and puts off by t
// exactly the jobs due after d. So it can join when S(d) + t <= d and t is at
// most the least slack (due date minus completion) of the jobs due after d.
// With the set in due-date order, its completions and the least slack from
// each place to the end, every job is one binary search: O(m log m) to set up
// and O(log m) a job, rather than sorting the set once for every job.
class JoinableJobs {
public:
    explicit JoinableJobs(std::vector<Job> on_time) : jobs_(std::move(on_time)) {
        sort_by_due_date(jobs_);
        completion_.reserve(jobs_.size());
        CompletionTime completion;
        for (const Job& job : jobs_) {
            completion += job.tj;
            completion_.push_back(completion);
        }
        // Each completion is within its due date (below 2^63), so the slack
        // is exact in 64 bits.
        least_slack_after_.assign(jobs_.size() + 1, std::numeric_limits<std::int64_t>::max());
        for (std::size_t k = jobs_.size(); k-- > 0;) {
            const auto slack = jobs_[k].dj - static_cast<std::int64_t>(completion_[k].low());
            least_slack_after_[k] = std::min(least_slack_after_[k + 1], slack);
        }
    }

    bool can_join(const Job& job) const {
        const auto first_due_after = static_cast<std::size_t>(
            std::upper_bound(jobs_.begin(), jobs_.end(), job.dj,
                             [](std::int64_t due, const Job& other) { return due < other.dj; }) -
            jobs_.begin());
        const CompletionTime due_by = first_due_after == 0 ? CompletionTime() : completion_[first_due_after - 1];
        return !(due_by + job.tj).is_after(job.dj) && job.tj <= least_slack_after_[first_due_after];
    }

private:
    std::vector<Job> jobs_;                      // due-date order
    std::vector<CompletionTime> completion_;     // completion_[k]: when jobs_[k] finishes
    std::vector<std::int64_t> least_slack_after_;  // [k]: least slack of jobs_[k..]; the largest value past the end
};

}  // namespace

namespace {

// The next piece of an answer from `pos` on, separators skipped; empty at
// the end of the text.
std::string_view next_piece(std::string_view text, std::size_t& pos) {
    while (pos < text.size()) {
        std::size_t next = pos;
        if (!is_separator(next_code_point(text, next))) break;
        pos = next;
    }
    const std::size_t begin = pos;
    while (pos < text.size()) {
        std::size_t next = pos;
        if (is_separator(next_code_point(text, next))) break;
        pos = next;
    }
    return text.substr(begin, pos - begin);
}

}  // namespace

AnswerText read_answer(std::string_view text) {
    AnswerText answer;
    std::size_t pos = 0;
    for (std::string_view piece = next_piece(text, pos); !piece.empty(); piece = next_piece(text, pos)) {
        const std::optional<std::int64_t> number = parse_whole_number(piece);
        if (!number) {
            answer.not_a_number = std::string(piece);
            return answer;
        }
        answer.jobs.push_back(*number);
    }
    return answer;
}

std::optional<WideWholeNumber> read_wide_answer(std::string_view text) {
    std::size_t pos = 0;
    const std::string_view piece = next_piece(text, pos);
    if (piece.empty() || !next_piece(text, pos).empty()) return std::nullopt;
    return parse_wide_whole_number(piece);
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
    // Hodgson's schedule leaves the fewest jobs late (the exchange argument
    // of hodgson/steps/optimality.h): one per job it drops.
    check.fewest_late = trace.dropped.size();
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
        const JoinableJobs joinable(std::move(answer_jobs));
        for (const Job& job : table) {
            if (!named.contains(job.j) && joinable.can_join(job)) check.could_add.push_back(job.j);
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
