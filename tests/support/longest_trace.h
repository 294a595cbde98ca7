// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The longest trace n jobs can give, written out by a generator of its own
// instead of the scheduler: jobs 1..n, every processing time 1, every due
// date D = n/2. Each pass runs through the first D + 1 jobs left, the last of
// them completes at D + 1 > D, and of the equally long jobs the first placed
// goes; after n - D such passes the D jobs left are all on time.

#include "expected_texts.h"

#include "hodgson/jobs.h"
#include "hodgson/texts.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hodgson_test {

inline std::vector<hodgson::Job> longest_trace_jobs(std::int64_t n) {
    std::vector<hodgson::Job> jobs;
    for (std::int64_t j = 1; j <= n; ++j) jobs.push_back({j, 1, n / 2});
    return jobs;
}

// The trace of longest_trace_jobs(n), n >= 2, in stored form, with the
// templates of expected_texts.h.
inline std::vector<std::string> longest_trace(std::int64_t n, hodgson::Language language) {
    using hodgson::MessageKey;
    const std::int64_t due = n / 2;
    const auto text = [language](MessageKey key) { return std::u32string(expected_text(language, key)); };
    const auto sequence = [](std::int64_t first, std::int64_t last) {
        std::string seq = "[";
        for (std::int64_t j = first; j <= last; ++j) seq += (j == first ? "" : ", ") + std::to_string(j);
        return seq + "]";
    };
    const auto processing = [&](std::int64_t j, std::int64_t time) {
        return encode_utf8(fill(text(MessageKey::processing), {{U"j", std::to_string(j)},
                                                              {U"tj", "1"},
                                                              {U"dj", std::to_string(due)},
                                                              {U"time", std::to_string(time)}}));
    };

    std::vector<std::string> lines{encode_utf8(fill(text(MessageKey::initial_sequence), {{U"seq", sequence(1, n)}}))};
    for (std::int64_t pass = 1; pass <= n - due; ++pass) {
        // Jobs before `pass` are gone; job pass + due is the late one.
        for (std::int64_t j = pass; j <= pass + due; ++j) lines.push_back(processing(j, j - pass + 1));
        lines.push_back(encode_utf8(fill(text(MessageKey::delay), {{U"j", std::to_string(pass)},
                                                                  {U"tj", "1"},
                                                                  {U"time", std::to_string(due + 1)},
                                                                  {U"dj", std::to_string(due)}})));
    }
    for (std::int64_t j = n - due + 1; j <= n; ++j) lines.push_back(processing(j, j - (n - due)));
    lines.push_back(encode_utf8(fill(text(MessageKey::final_sequence), {{U"seq", sequence(n - due + 1, n)}})));
    lines.push_back(encode_utf8(fill(text(MessageKey::delayed_jobs), {{U"seq", sequence(1, n - due)}})));
    return lines;
}

}  // namespace hodgson_test
