// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The fuzz targets: one function per target, each taking one input of
// arbitrary bytes. The libFuzzer executables (fuzz_main.cpp) and the replay
// test (replay_test.cpp) call the very same functions.
//
// A target checks properties that must hold for every input. When one does
// not, it calls the failure handler: by default that prints what went wrong
// and aborts, which the fuzzer reports as a crash; the replay test installs a
// handler that throws FuzzFinding so that it can name the input file.
//
// To fuzz on past a bug that is known but not yet fixed, set the environment
// variable HODGSON_FUZZ_IGNORE to one or more texts separated by '|': a
// finding whose message contains one of them ends that input quietly instead.
// Only findings that the targets report themselves can be ignored (not those
// of the sanitizers), and only without a failure handler: the replay test
// never ignores anything.

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hodgson::fuzz {

using Input = std::span<const std::uint8_t>;

// Three fields separated by NUL bytes (the last one takes the rest), validated
// as one job-table row.
void job_row(Input data);
// The bytes as UTF-8, and the byte pairs as UTF-16 units (little-endian,
// unpaired surrogates included) converted to UTF-8, through visual_form.
void visual_form(Input data);
// The bytes as the text of a job table for the command-line reader, its jobs
// validated and, for a small table, traced in both languages.
void table(Input data);
// First byte: language (bit 0); the rest: content for save_text.
void export_text(Input data);
// First byte: English, Persian with the font file present, or Persian without
// it (value modulo 3); the rest: content for save_pdf.
void export_pdf(Input data);
// The bytes as a font file: the TrueType check, then a Persian save_pdf with
// the bytes as "Vazir.ttf" in the working directory.
void font(Input data);
// The bytes as an exercise code, and as the makings of valid parameters whose
// code is read back, also retyped (fields in another order, either case).
void exercise_code(Input data);
// The bytes as a typed answer: read_answer, and check_answer on a small table.
void answer(Input data);
// The bytes as a sheet of practice answers: its lines, each graded against
// two small tables' questions; and the key of those tables, with line ends the
// bytes choose, read back and graded right.
void practice_sheet(Input data);

struct Target {
    std::string_view name;
    void (*run)(Input data);
};

// Every target, in the order the fuzz script runs them.
std::span<const Target> targets();
// nullptr for an unknown name.
const Target* find_target(std::string_view name);

// Runs one input through the target, as the fuzzer and the replay test do.
void run(const Target& target, Input data);

// A property that did not hold, thrown by the replay test's handler.
class FuzzFinding : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using FailureHandler = std::function<void(const std::string& message)>;
// The handler should not return; if it does, the process aborts.
void set_failure_handler(FailureHandler handler);

}  // namespace hodgson::fuzz
