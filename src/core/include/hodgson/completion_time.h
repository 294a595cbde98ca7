// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The completion time of a job: the sum of the processing times placed so far
// in a pass. Each processing time is below 2^63 and a pass places at most as
// many jobs as the table has rows, so the sum can pass 64 bits; it is kept as
// an unsigned 128-bit value in two halves.

#include <cstdint>
#include <string>

namespace hodgson {

class CompletionTime {
public:
    constexpr CompletionTime() = default;
    constexpr explicit CompletionTime(std::uint64_t value) : low_(value) {}
    constexpr CompletionTime(std::uint64_t high, std::uint64_t low) : high_(high), low_(low) {}

    constexpr std::uint64_t high() const { return high_; }
    constexpr std::uint64_t low() const { return low_; }

    // Adds a processing time (greater than 0).
    constexpr CompletionTime& operator+=(std::int64_t processing_time) {
        const std::uint64_t before = low_;
        low_ += static_cast<std::uint64_t>(processing_time);
        if (low_ < before) ++high_;
        return *this;
    }
    friend constexpr CompletionTime operator+(CompletionTime time, std::int64_t processing_time) {
        return time += processing_time;
    }
    // Takes back a processing time that was added (greater than 0).
    constexpr CompletionTime& operator-=(std::int64_t processing_time) {
        const std::uint64_t before = low_;
        low_ -= static_cast<std::uint64_t>(processing_time);
        if (low_ > before) --high_;
        return *this;
    }

    // Whether the job finishes after the due date: strictly later, so that
    // finishing at the due date is on time.
    constexpr bool is_after(std::int64_t due_date) const {
        return high_ != 0 || (due_date < 0 || low_ > static_cast<std::uint64_t>(due_date));
    }

    friend constexpr bool operator==(const CompletionTime&, const CompletionTime&) = default;
    friend constexpr bool operator<(const CompletionTime& a, const CompletionTime& b) {
        return a.high_ != b.high_ ? a.high_ < b.high_ : a.low_ < b.low_;
    }

    // Nearest double, for drawing; exact up to 2^53.
    double approximate() const;

private:
    std::uint64_t high_ = 0;
    std::uint64_t low_ = 0;
};

// Plain decimal, ASCII digits.
std::string format_number(CompletionTime time);

}  // namespace hodgson
