// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The one place where a step of the calculation becomes its trace line. The
// scheduler's trace (scheduler.h) writes every line through a TraceFormat,
// and so does the step-by-step model (hodgson/steps), so that the sentence a
// step shows is its trace line byte for byte.

#include "hodgson/completion_time.h"
#include "hodgson/jobs.h"
#include "hodgson/texts.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace hodgson {

class TraceFormat {
public:
    explicit TraceFormat(Language language);
    ~TraceFormat();
    TraceFormat(TraceFormat&&) noexcept;
    TraceFormat& operator=(TraceFormat&&) noexcept;

    Language language() const { return language_; }

    // A job's processing line differs between passes only in its time, so
    // the text around the time is made once per job: a long trace names a
    // job once for every pass that reaches it, up to n times.
    class JobLine {
    private:
        friend class TraceFormat;
        std::string before_time_;
        std::string after_time_;
        bool split_ = false;                 // whether the template names the time exactly once
        std::array<std::string, 3> fields_;  // j, tj and dj in decimal, for filling in whole templates
    };
    JobLine job_line(const Job& job) const;

    // Each appends one line, without a line end, to `out`.
    // "Processing: ...": the job is placed and finishes at `completion`.
    void processing(std::string& out, const JobLine& job, CompletionTime completion) const;
    void processing(std::string& out, const Job& job, CompletionTime completion) const;
    // "Delay: ...": the job is dropped because the job placed last finished
    // late, at `completion`.
    void delay(std::string& out, const JobLine& dropped, CompletionTime completion) const;
    void delay(std::string& out, const Job& dropped, CompletionTime completion) const;
    // A sequence of job numbers: `key` is initial_sequence, final_sequence or
    // delayed_jobs.
    void sequence(std::string& out, MessageKey key, std::span<const std::int64_t> job_numbers) const;

private:
    struct Templates;
    Language language_;
    std::unique_ptr<const Templates> templates_;
};

}  // namespace hodgson
