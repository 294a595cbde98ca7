// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/trace_format.h"

#include "compiled_template.h"
#include "wide_int.h"

#include <array>
#include <string_view>

namespace hodgson {
namespace {

// Writes the lines of a trace by filling the message templates of one language, appending to a
// string the caller owns. The processing and delay templates are compiled once per formatter. A
// JobLine holds one job's numbers already formatted, so the same job can be written again with
// another completion time at little cost. Value arrays must follow the order of these slot names,
// since matching is by position.
constexpr std::array<std::string_view, 4> job_slots{"j", "tj", "dj", "time"};
// Index of "time" in job_slots; it has to move if that list is reordered.
constexpr std::size_t time_slot = 3;
constexpr std::array<std::string_view, 1> sequence_slots{"seq"};

}  // namespace

struct TraceFormat::Templates {
    explicit Templates(Language language)
        : processing(Texts{}(language, MessageKey::processing), job_slots),
          delay(Texts{}(language, MessageKey::delay), job_slots) {}

    detail::CompiledTemplate processing;
    detail::CompiledTemplate delay;
};

TraceFormat::TraceFormat(Language language) : language_(language), templates_(std::make_unique<Templates>(language)) {}
// The destructor and the moves are defined here, where Templates is complete, because unique_ptr
// needs the full type to delete it.
TraceFormat::~TraceFormat() = default;
TraceFormat::TraceFormat(TraceFormat&&) noexcept = default;
TraceFormat& TraceFormat::operator=(TraceFormat&&) noexcept = default;

// Does the work that does not depend on the completion time. When split_ is set, the processing
// line is stored as the text before and after the time.
TraceFormat::JobLine TraceFormat::job_line(const Job& job) const {
    JobLine line;
    line.fields_ = {format_number(job.j), format_number(job.tj), format_number(job.dj)};
    // The time is not known yet, so its slot stays empty; processing and delay supply it later.
    const std::array<std::string_view, 4> values{line.fields_[0], line.fields_[1], line.fields_[2], {}};
    line.split_ = templates_->processing.render_around(time_slot, values, line.before_time_, line.after_time_);
    return line;
}

namespace {

// The caller passes the buffer and must keep it alive while it uses the returned view.
std::string_view write_time(CompletionTime completion, std::span<char, 41> buffer) {
    return detail::write_decimal(static_cast<detail::WideInt>(detail::to_wide(completion)), buffer);
}

}  // namespace

void TraceFormat::processing(std::string& out, const JobLine& job, CompletionTime completion) const {
    std::array<char, 41> buffer;
    const std::string_view time = write_time(completion, buffer);
    // With a split line three appends are enough; otherwise the whole template is rendered from
    // the stored fields.
    if (job.split_) {
        out += job.before_time_;
        out += time;
        out += job.after_time_;
        return;
    }
    const std::array<std::string_view, 4> values{job.fields_[0], job.fields_[1], job.fields_[2], time};
    templates_->processing.render(out, values);
}

void TraceFormat::processing(std::string& out, const Job& job, CompletionTime completion) const {
    processing(out, job_line(job), completion);
}

// Uses only the formatted fields of the JobLine, as its stored halves belong to the processing
// text.
void TraceFormat::delay(std::string& out, const JobLine& dropped, CompletionTime completion) const {
    std::array<char, 41> buffer;
    const std::array<std::string_view, 4> values{dropped.fields_[0], dropped.fields_[1], dropped.fields_[2],
                                                 write_time(completion, buffer)};
    templates_->delay.render(out, values);
}

void TraceFormat::delay(std::string& out, const Job& dropped, CompletionTime completion) const {
    delay(out, job_line(dropped), completion);
}

// The key varies, so this template is compiled on each call.
void TraceFormat::sequence(std::string& out, MessageKey key, std::span<const std::int64_t> job_numbers) const {
    const std::string sequence = format_sequence(job_numbers);
    const std::array<std::string_view, 1> values{sequence};
    detail::CompiledTemplate(Texts{}(language_, key), sequence_slots).render(out, values);
}

}  // namespace hodgson
