// SPDX-License-Identifier: GPL-3.0-or-later

#include "digit_run_patterns.h"

#include "hodgson/unicode.h"

#include <algorithm>
#include <functional>

namespace hodgson::detail {
namespace {

// Long lines seldom repeat (a sequence of a thousand jobs is not written
// twice), and a trace has a few dozen patterns; the limits keep the memory
// small whatever the text.
constexpr std::size_t longest_pattern = 2048;
constexpr std::size_t most_patterns = 4096;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A right-to-left override makes digits right-to-left letters, whose order
// is reversed like a word's.
constexpr std::string_view right_to_left_override = "\xE2\x80\xAE";

}  // namespace

// "job 12 at 340" gives the pattern "job 0 at 0" and the runs "12" and "340". The runs are views
// into `line`, so its text must stay alive until append_known has used them. After false, pattern_
// and runs_ may be empty or partial.
bool DigitRunPatterns::read(std::string_view line) {
    pattern_.clear();
    runs_.clear();
    if (line.find(right_to_left_override) != std::string_view::npos) return false;
    std::size_t copied = 0;
    for (std::size_t pos = 0; pos < line.size(); ++pos) {
        if (!is_digit(line[pos])) continue;
        pattern_.append(line, copied, pos - copied);
        const std::size_t start = pos;
        while (pos < line.size() && is_digit(line[pos])) ++pos;
        runs_.push_back(line.substr(start, pos - start));
        pattern_ += '0';
        copied = pos;
        // Checked at each run, so a long line full of numbers is given up early. The outer ++pos
        // then steps over the character that ended the run, which is known not to be a digit and
        // is still copied later, from `copied` on.
        if (pattern_.size() > longest_pattern) return false;
    }
    pattern_.append(line, copied);
    return pattern_.size() <= longest_pattern;
}

bool DigitRunPatterns::append_known(std::string& out) const {
    const auto found = known_.find(pattern_);
    if (found == known_.end()) return false;
    const Pattern& pattern = found->second;
    std::size_t from = 0;
    // Slots stand in visual order, while slot.run counts in line order, so a later run may be
    // written first.
    for (const PatternSlot& slot : pattern.slots) {
        out.append(pattern.text, from, slot.text_end - from);
        out += runs_[slot.run];
        from = slot.text_end;
    }
    out.append(pattern.text, from);
    return true;
}

bool DigitRunPatterns::met_before() {
    if (met_.empty()) met_.resize(1024);
    // The whole hash is kept and compared, not just its remainder, so two patterns that share a
    // slot are still told apart unless their hashes are equal.
    const std::size_t hash = std::hash<std::string>{}(pattern_);
    std::size_t& slot = met_[hash % met_.size()];
    if (slot == hash) return true;
    slot = hash;
    return false;
}

// With visual "ab0c0" and run_places {4, 2}, the sorted places are (2, run 1) and (4, run 0). The
// text becomes "abc" with slots {2, 1} and {3, 0}, and the runs "12" and "345" are later written
// as "ab345c12".
bool DigitRunPatterns::remember(std::u16string_view visual, std::span<const std::size_t> run_places) {
    if (run_places.size() != runs_.size()) return false;
    std::vector<std::pair<std::size_t, std::size_t>> places;  // place in the visual form, run
    places.reserve(run_places.size());
    for (std::size_t run = 0; run < run_places.size(); ++run) {
        if (run_places[run] >= visual.size() || visual[run_places[run]] != u'0') return false;
        places.emplace_back(run_places[run], run);
    }
    // Text is cut from left to right below, so places must ascend; sorting also puts equal places
    // side by side for the check that follows.
    std::sort(places.begin(), places.end());
    if (std::adjacent_find(places.begin(), places.end(), [](const auto& a, const auto& b) {
            return a.first == b.first;
        }) != places.end()) {
        return false;
    }

    Pattern pattern;
    std::size_t from = 0;
    for (const auto& [place, run] : places) {
        append_utf16_as_utf8(visual.substr(from, place - from), pattern.text);
        // The slot's end is taken after the conversion, as a byte offset in the UTF-8 text;
        // `place` counts UTF-16 units and would be wrong after a non-ASCII letter.
        pattern.slots.push_back({pattern.text.size(), run});
        // Steps over the '0' that stood for the run, so it does not appear beside the real digits.
        from = place + 1;
    }
    append_utf16_as_utf8(visual.substr(from), pattern.text);
    // A full store is emptied as a whole rather than one pattern at a time; the patterns still in
    // use have to be remembered again.
    if (known_.size() >= most_patterns) known_.clear();
    known_.insert_or_assign(pattern_, std::move(pattern));
    return true;
}

}  // namespace hodgson::detail
