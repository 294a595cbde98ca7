// SPDX-License-Identifier: GPL-3.0-or-later

// Exercise codes: a code read back is the code written.

#include "support.h"

#include "hodgson/exercises/exercise.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace hodgson::fuzz {
namespace {

using detail::expect;
using detail::printable;
using exercises::ExerciseParameters;

// The input's bytes one by one, then zeros.
class ByteSource {
public:
    explicit ByteSource(Input data) : data_(data) {}
    std::uint8_t next() { return position_ < data_.size() ? data_[position_++] : 0; }
    std::uint64_t next_u64() {
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i) value = (value << 8) | next();
        return value;
    }
    // A value from low to high, both included.
    std::int64_t between(std::int64_t low, std::int64_t high) {
        const auto span = static_cast<std::uint64_t>(high - low) + 1;
        return low + static_cast<std::int64_t>(next_u64() % span);
    }

private:
    Input data_;
    std::size_t position_ = 0;
};

// Valid parameters anywhere in their ranges, their ends included now and
// then: a byte picks the end or a value between.
ExerciseParameters valid_parameters(ByteSource& bytes) {
    const auto pick = [&bytes](std::int64_t low, std::int64_t high) {
        switch (bytes.next() % 4) {
            case 0: return low;
            case 1: return high;
            default: return bytes.between(low, high);
        }
    };
    ExerciseParameters parameters;
    parameters.jobs = pick(1, exercises::max_jobs);
    parameters.min_time = pick(1, exercises::max_processing_time);
    parameters.max_time = pick(parameters.min_time, exercises::max_processing_time);
    parameters.tightness = pick(0, exercises::hundredths_in_one);
    parameters.range = pick(0, exercises::hundredths_in_one);
    if (bytes.next() % 2 == 0) {
        parameters.late_jobs = pick(0, parameters.jobs);
    } else {
        parameters.late_jobs.reset();
    }
    parameters.distinct_due_dates = bytes.next() % 2 == 0;
    const std::uint8_t seed_kind = bytes.next() % 3;
    parameters.seed = seed_kind == 0 ? 0 : seed_kind == 1 ? std::numeric_limits<std::uint64_t>::max() : bytes.next_u64();
    const std::uint8_t number_kind = bytes.next() % 3;
    parameters.number = number_kind == 0   ? 1
                        : number_kind == 1 ? std::numeric_limits<std::uint64_t>::max()
                                           : std::max<std::uint64_t>(1, bytes.next_u64());
    return parameters;
}

std::string shown(const ExerciseParameters& parameters) {
    std::string out = "J" + std::to_string(parameters.jobs) + " P" + std::to_string(parameters.min_time) + "." +
                      std::to_string(parameters.max_time) + " T" + std::to_string(parameters.tightness) + " R" +
                      std::to_string(parameters.range);
    out += parameters.late_jobs ? " L" + std::to_string(*parameters.late_jobs) : std::string(" no L");
    out += parameters.distinct_due_dates ? " D" : " no D";
    out += " S" + std::to_string(parameters.seed) + " number " + std::to_string(parameters.number);
    return out;
}

// The code's fields, split at the hyphens; the exercise's number after the
// seed stays with the S field.
std::vector<std::string> fields_of(const std::string& code) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t hyphen = code.find('-', start);
        fields.push_back(code.substr(start, hyphen - start));
        if (hyphen == std::string::npos) break;
        start = hyphen + 1;
    }
    return fields;
}

// The same code as a person may type it: the fields in another order,
// letters in either case, white space around.
std::string retyped(const std::string& code, ByteSource& bytes) {
    std::vector<std::string> fields = fields_of(code);
    for (std::size_t i = fields.size(); i > 1; --i) std::swap(fields[i - 1], fields[bytes.next() % i]);
    std::string out;
    constexpr std::array<std::string_view, 4> blanks = {"", " ", "\t", "\r\n"};
    out += blanks[bytes.next() % blanks.size()];
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i != 0) out += '-';
        for (const char c : fields[i]) {
            const bool lower = c >= 'A' && c <= 'Z' && bytes.next() % 2 == 0;
            out += lower ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    out += blanks[bytes.next() % blanks.size()];
    return out;
}

}  // namespace

void exercise_code(Input data) {
    // Any text: what reads as a code holds valid parameters, and writing them
    // gives a code that reads back to the same parameters and writes the same.
    const std::string_view text = detail::as_text(data);
    if (const auto read = exercises::read_exercise_code(text)) {
        expect(!exercises::first_invalid_parameter(*read), "the code " + printable(text) + " reads as invalid parameters " + shown(*read));
        const std::string written = exercises::exercise_code(*read);
        const auto again = exercises::read_exercise_code(written);
        expect(again == read, "the code " + printable(text) + " is written as " + printable(written) +
                                  ", which reads back otherwise");
        if (again) {
            expect(exercises::exercise_code(*again) == written,
                   "the code " + printable(written) + " is not written the same after reading it back");
        }
    }

    // Parameters made from the bytes: the code written reads back to them,
    // also as retyped.
    ByteSource bytes(data);
    const ExerciseParameters parameters = valid_parameters(bytes);
    expect(!exercises::first_invalid_parameter(parameters), "the target made invalid parameters " + shown(parameters));
    const std::string code = exercises::exercise_code(parameters);
    expect(exercises::read_exercise_code(code) == parameters,
           "the code " + printable(code) + " of " + shown(parameters) + " does not read back");
    const std::string typed = retyped(code, bytes);
    expect(exercises::read_exercise_code(typed) == parameters,
           "the code " + printable(code) + " of " + shown(parameters) + " typed as " + printable(typed) +
               " does not read back");
}

}  // namespace hodgson::fuzz
