// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The lines of a long trace differ mostly in their numbers, and numbers do
// not change how a line is shaped or reordered. The bidirectional algorithm
// gives every digit of a run of ASCII digits the same class and the same
// level, always an even one, so the run lands in one piece, in its own
// left-to-right order, wherever the rest of the line sends it; and since
// digits never join letters, a run changes no shape around it. A line is
// therefore converted like any other line with the same characters around
// its digit runs, whatever the runs' lengths and values. (Not under a
// right-to-left override, which turns digits into right-to-left letters:
// such lines are never remembered.)
//
// Its pattern is the line with every digit run written as one '0'. The visual
// form of a pattern met a second time is worked out (by the caller, with ICU)
// and kept with a slot where each run lands; every later line with that
// pattern is written by filling the runs into the slots.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hodgson::detail {

// Where a pattern's digit runs land in its visual form.
struct PatternSlot {
    std::size_t text_end;  // the visual text before the slot ends here
    std::size_t run;       // the run that fills it, counted in the line
};

class DigitRunPatterns {
public:
    // Reads the line's pattern and digit runs; false when the line is too
    // long to be worth remembering, or its digits could be reversed.
    bool read(std::string_view line);
    // The pattern read last, as text.
    std::string_view pattern() const { return pattern_; }

    // Appends the visual form of the line read last, if its pattern is known.
    bool append_known(std::string& out) const;

    // Whether the pattern read last was met before (and is worth working
    // out: a pattern met once costs more to remember than it saves). Takes
    // note of it otherwise.
    bool met_before();

    // Remembers the visual form of the pattern read last (UTF-16, as ICU
    // wrote it), given where each run's '0' landed in it, runs counted in
    // logical order. False, with nothing remembered, when those places do not
    // each hold a '0' of their own.
    bool remember(std::u16string_view visual, std::span<const std::size_t> run_places);

private:
    struct Pattern {
        std::string text;  // the visual form without the runs
        std::vector<PatternSlot> slots;
    };

    std::string pattern_;
    std::vector<std::string_view> runs_;
    std::unordered_map<std::string, Pattern> known_;
    // The hashes of patterns met, one a slot; a pattern whose slot another
    // took is counted as new again, which only delays remembering it.
    std::vector<std::size_t> met_;
};

}  // namespace hodgson::detail
