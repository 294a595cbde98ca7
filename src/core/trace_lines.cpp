// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/trace_lines.h"

#include "hodgson/extra_texts.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace hodgson {

std::optional<std::string> trace_too_long_note(std::uint64_t lines, Language language, ExtraKey wording) {
    if (lines <= results_line_budget) return std::nullopt;
    const auto number = [](std::uint64_t value) { return format_number(CompletionTime(value)); };
    return substitute(ExtraTexts{}(language, wording),
                      {{"lines", number(lines)},
                       {"limit", number(results_line_budget)},
                       {"language", language == Language::persian ? " --language Persian" : ""}});
}

// Counts the lines from the passes alone, without writing any of them. No jobs means no note.
std::optional<std::string> trace_too_long_note(std::span<const Job> jobs, Language language) {
    if (jobs.empty()) return std::nullopt;
    return trace_too_long_note(trace_line_count(run_passes(jobs_by_due_date(jobs).jobs), jobs.size()), language);
}

// Later initialisers read edd_jobs_ and passes_, so the class must declare these two first, in
// that order. The maximum value in dropped_by_pass_ marks a job that is never dropped: it is not
// below any pass number, so each pass places that job.
TraceLines::TraceLines(std::span<const Job> jobs, Language language)
    : edd_jobs_(jobs_by_due_date(jobs).jobs),
      passes_(run_passes(edd_jobs_)),
      dropped_by_pass_(edd_jobs_.size(), std::numeric_limits<std::size_t>::max()),
      line_count_(trace_line_count(passes_, edd_jobs_.size())),
      format_(language) {
    const std::size_t drops = passes_.dropped.size();
    for (std::size_t pass = 0; pass < drops; ++pass) dropped_by_pass_[passes_.dropped[pass]] = pass;
    // Pass p places the jobs up to its late job less the p dropped before
    // it, then says which job it drops.
    std::uint64_t first = 1;
    pass_first_line_.reserve(drops + 1);
    for (std::size_t pass = 0; pass < drops; ++pass) {
        pass_first_line_.push_back(first);
        first += passes_.late[pass] + 1 - pass + 1;
    }
    // One more entry for the closing pass, which drops nothing.
    pass_first_line_.push_back(first);
}

std::vector<std::int64_t> TraceLines::final_sequence() const {
    std::vector<std::int64_t> numbers;
    numbers.reserve(passes_.on_time.size());
    for (const std::size_t index : passes_.on_time) numbers.push_back(edd_jobs_[index].j);
    return numbers;
}

std::vector<std::int64_t> TraceLines::delayed_jobs() const {
    std::vector<std::int64_t> numbers;
    numbers.reserve(passes_.dropped.size());
    for (const std::size_t index : passes_.dropped) numbers.push_back(edd_jobs_[index].j);
    return numbers;
}

// The range check ensures that lines returns exactly one element, so front() is valid.
std::string TraceLines::line(std::uint64_t index) const {
    if (index >= line_count_) throw std::out_of_range("no such trace line");
    return std::move(lines(index, 1).front());
}

std::vector<std::string> TraceLines::lines(std::uint64_t first, std::uint64_t count) const {
    std::vector<std::string> out;
    if (first >= line_count_) return out;
    // Clipping count before adding keeps a huge count from overflowing: with 20 lines, first 18
    // and count 10 give end 20.
    const std::uint64_t end = first + std::min(count, line_count_ - first);
    out.reserve(static_cast<std::size_t>(end - first));
    std::uint64_t at = first;
    if (at == 0) {
        std::vector<std::int64_t> initial;
        initial.reserve(edd_jobs_.size());
        for (const Job& job : edd_jobs_) initial.push_back(job.j);
        format_.sequence(out.emplace_back(), MessageKey::initial_sequence, initial);
        ++at;
    }
    const std::size_t drops = passes_.dropped.size();
    const std::uint64_t sequences_first = line_count_ - 2;
    // The pass that holds line `at`: the last one that starts at or before it.
    std::size_t pass = static_cast<std::size_t>(
        std::upper_bound(pass_first_line_.begin(), pass_first_line_.end(), at) - pass_first_line_.begin() - 1);
    while (at < end && at < sequences_first) {
        // Lines of this pass that lie before the window. Only the first pass visited can have any;
        // later ones are entered at their first line.
        const std::uint64_t skip = at - pass_first_line_[pass];
        const std::uint64_t placed = pass < drops ? passes_.late[pass] + 1 - pass : edd_jobs_.size() - drops;
        // One walk through the jobs this pass places, writing the processing
        // lines asked for; the completion time at its end is the late job's.
        CompletionTime completion;
        std::uint64_t position = 0;
        for (std::size_t index = 0; position < placed && at < end; ++index) {
            // Leaves out jobs dropped in earlier passes. The job this pass itself drops is still
            // placed, since its completion time is needed.
            if (dropped_by_pass_[index] < pass) continue;
            // Added even for lines before the window, because each completion time is the sum over
            // all jobs placed so far in the pass.
            completion += edd_jobs_[index].tj;
            if (position >= skip) {
                format_.processing(out.emplace_back(), edd_jobs_[index], completion);
                ++at;
            }
            ++position;
        }
        // If the window starts at the delay line, the walk above wrote nothing but still summed
        // the time shown here.
        if (pass < drops && at < end) {
            format_.delay(out.emplace_back(), edd_jobs_[passes_.dropped[pass]], completion);
            ++at;
        }
        ++pass;
    }
    // Not reached when the window begins at the very last line; then only the delayed jobs are
    // written.
    if (at < end && at == sequences_first) {
        format_.sequence(out.emplace_back(), MessageKey::final_sequence, final_sequence());
        ++at;
    }
    if (at < end) format_.sequence(out.emplace_back(), MessageKey::delayed_jobs, delayed_jobs());
    return out;
}

}  // namespace hodgson
