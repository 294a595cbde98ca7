// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The practice record: what a student did with a practice exercise
// (hodgson/practice/practice.h), as a PDF a teacher can ask for as homework.
//
// How the parts fit
// -----------------
// practice_record_lines() decides what the record says and in which order,
// as plain lines of text in logical order, each with its kind:
//   the title; the name (when typed), the date and the exercise code (when
//   the table has one); the job table (a line of its own that only marks
//   where the table goes); every question, numbered, with each readable
//   answer the student gave and whether it was right, the right answer when
//   it was never given, or "Not answered" for a question not reached; the
//   score: right at the first try out of all the questions, how many were
//   answered when not all were, the mistakes of each kind and the time taken.
// save_practice_record() draws those lines on US Letter pages with the
// fonts of every PDF the application writes (exercise_sheets.h, export.h):
// Persian reads right to left, and the table's columns run from the right.
// A file at the path is only ever replaced by a complete new one; a record
// past pdf_max_pages pages fails with too_many_pages and writes nothing.

#include "hodgson/export/export.h"
#include "hodgson/practice/practice.h"
#include "hodgson/texts.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace hodgson {

struct PracticeRecordInput {
    std::string name;  // as typed in the window's name field; left out when empty
    std::string date;  // as the window writes it
    std::string code;  // the exercise code of the table; left out when empty
    // The exercise, its questions and every answer given so far: a session
    // not finished yet gives a record of the questions reached.
    const practice::Session& session;
    std::uint64_t elapsed_seconds = 0;
};

enum class RecordLineKind {
    title,
    detail,        // name, date, code
    table,         // where the job table goes; no text
    heading,       // "Questions and answers", "Score"
    question,      // "Question 3: Job 4 starts at 6. When does it finish?"
    right_try,     // "Try 2: 7 (right)"
    wrong_try,     // "Try 1: 8 (wrong)"
    right_answer,  // "The right answer: 7"
    not_answered,
    score,         // "Right at the first try: 9 of 12", "Time taken: 4:05"
    mistake,       // "Completion times: 2"
};

struct RecordLine {
    RecordLineKind kind = RecordLineKind::detail;
    std::string text;  // logical order, in the record's language
    friend bool operator==(const RecordLine&, const RecordLine&) = default;
};

std::vector<RecordLine> practice_record_lines(const PracticeRecordInput& input, Language language);

// "0:42", "12:05", "1:02:03": minutes and seconds, with hours from the first hour.
std::string elapsed_text(std::uint64_t seconds);

ExportResult save_practice_record(const std::filesystem::path& path, const PracticeRecordInput& input,
                                  Language language);

}  // namespace hodgson
