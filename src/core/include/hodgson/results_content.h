// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The text a calculation leaves in the results area, as the window shows it
// and as the command-line tool saves it: every trace line followed by an
// empty line, each line in display form (visual_form) when the language is
// Persian; or, for a table without rows, the no-data line in its stored form
// followed by one line break.

#include "hodgson/jobs.h"
#include "hodgson/texts.h"
#include "hodgson/trace_lines.h"
#include "hodgson/visual_form.h"

#include <cstdint>
#include <memory>
#include <span>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hodgson {

// The area's form of lines handed over one at a time, the one place that
// says it: each line followed by an empty line, and in Persian the lines in
// display form. The trace takes it here, and so do lines that follow the
// trace in a saved result.
class ResultsLines {
public:
    explicit ResultsLines(Language language) : language_(language) {}

    // Adds a line in logical order, without a line end.
    void add(std::string_view line);
    // The bytes of stored text added and not yet taken.
    std::size_t waiting() const { return stored_.size(); }
    // The lines added since the last take, in the area's form.
    std::string take();

private:
    Language language_;
    std::string stored_;
    VisualFormConverter converter_;
};

// Sorts `jobs` in place into due-date order, as the calculation does.
std::string results_content(std::vector<Job>& jobs, Language language);

// The longest trace the area takes in, and the note it shows instead of a
// longer one, are in trace_lines.h: results_line_budget, trace_too_long_note.

// The same content handed out a piece at a time, for a caller that shows the
// first lines of a long trace while the rest is still being made: the trace
// is built, and put into display form in Persian, on a thread of its own, a
// few pieces ahead of the caller. The pieces, one after another, are
// results_content's bytes.
class ResultsContentPieces {
public:
    // Sorts `jobs` in place into due-date order, as the calculation does,
    // and starts the work on a copy of them.
    ResultsContentPieces(std::vector<Job>& jobs, Language language);
    // Stops the work, wherever it stands.
    ~ResultsContentPieces();
    ResultsContentPieces(const ResultsContentPieces&) = delete;
    ResultsContentPieces& operator=(const ResultsContentPieces&) = delete;

    // Whether the pieces are in display form: a Persian trace. The no-data
    // line is in its stored form in either language.
    bool in_display_form() const { return display_form_; }

    // The next piece, whole lines, waiting for it if need be; empty once all
    // was handed out. Valid until the next call. A failure of the work is
    // thrown here.
    std::string_view next();
    // The next piece if it is ready, or nothing.
    std::optional<std::string_view> next_if_ready();

private:
    struct Work;
    std::optional<std::string_view> take(bool wait);

    bool display_form_ = false;
    std::unique_ptr<Work> work_;
};

}  // namespace hodgson
