// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/steps/step_picture.h"

#include "hodgson/chart/style.h"
#include "hodgson/extra_texts.h"
#include "hodgson/steps/drop_explanation.h"
#include "hodgson/steps/pass_strip.h"

#include <algorithm>
#include <string_view>

namespace hodgson::steps {
namespace {

using chart::Align;
using chart::Rect;
using chart::TextItem;
using chart::TextRole;
using chart::style::baseline_in;

// Distances in pixels.
constexpr double margin = 16;
constexpr double top_margin = 12;
constexpr double bottom_margin = 4;
constexpr double caption_size = chart::style::caption_pixel_size;
constexpr double label_size = chart::style::label_pixel_size;
constexpr double caption_line = caption_size * 1.4;
constexpr double sentence_line = caption_size * 1.45;
// Room is kept for this many lines of the sentence at every step, so that
// the cards do not move up and down as the steps go by.
constexpr std::size_t sentence_lines = 2;
// And for the line under it at a drop, in a calculation that has any.
constexpr std::size_t explanation_lines = 2;
constexpr double gap = 10;
constexpr double note_line = caption_size * 1.35;
// Between the notes and the cards, room for the ring around the job that goes.
constexpr double note_gap = 8;
constexpr double card_width = 70;
constexpr double card_height = 60;
constexpr double card_gap = 8;
constexpr double card_pitch = card_width + card_gap;
constexpr double card_padding = 4;
constexpr double time_line_gap = 10;   // from the cards down to the time line
constexpr double completion_gap = 6;   // from the time line down to the label row
constexpr double completion_row = label_size * 1.4;
constexpr double completion_min_gap = 8;
constexpr double chip_height = 24;
constexpr double chip_min_width = 34;
constexpr double chip_max_width = 150;
constexpr double chip_gap = 6;
constexpr double min_strip_height = 100;
// Past this the strip would only gain empty room around its bars.
constexpr double max_strip_height = 170;
constexpr std::string_view ellipsis = "\u2026";

std::string text_of(Language language, ExtraKey key) { return std::string(ExtraTexts{}(language, key)); }

std::string fill(Language language, ExtraKey key, std::initializer_list<Placeholder> values) {
    return substitute(ExtraTexts{}(language, key), values);
}

// Drops characters from the end until the text with an ellipsis after it fits.
std::string cut_with_ellipsis(std::string text, double room, TextRole role, const chart::TextMeasure& measure) {
    while (!text.empty() && measure.width(text + std::string(ellipsis), role) > room) {
        // Back to the start of the last UTF-8 sequence.
        std::size_t cut = text.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text.erase(cut);
    }
    return text + std::string(ellipsis);
}

// The text as it is where it fits, else cut with an ellipsis.
std::string elided(std::string text, double room, TextRole role, const chart::TextMeasure& measure) {
    if (measure.width(text, role) <= room) return text;
    return cut_with_ellipsis(std::move(text), room, role, measure);
}

// Places things along the row in reading coordinates (from the reading
// start) and turns them into picture coordinates: mirrored in Persian.
class Reading {
public:
    Reading(double width, bool right_to_left) : width_(width), right_to_left_(right_to_left) {}
    Rect rect(double start, double y, double w, double h) const {
        return {right_to_left_ ? width_ - start - w : start, y, w, h};
    }
    double x(double start) const { return right_to_left_ ? width_ - start : start; }
    // A text whose reading start is at `start`.
    TextItem text_from(std::string text, double start, double baseline, TextRole role) const {
        return {std::move(text), x(start), baseline, right_to_left_ ? Align::right : Align::left, role, right_to_left_};
    }
    // A text whose reading end is at `end`.
    TextItem text_to(std::string text, double end, double baseline, TextRole role) const {
        return {std::move(text), x(end), baseline, right_to_left_ ? Align::left : Align::right, role, right_to_left_};
    }
    TextItem centred(std::string text, double centre, double baseline, TextRole role) const {
        return {std::move(text), x(centre), baseline, Align::centre, role, right_to_left_};
    }

private:
    double width_;
    bool right_to_left_;
};

// The sentence in lines of at most `room` pixels, broken between words in
// logical order; past `max_lines`, the last line ends in an ellipsis. Words
// are measured one by one, so a sentence naming 2,000 jobs costs only what
// the lines shown hold.
std::vector<std::string> wrapped(const std::string& sentence, double room, std::size_t max_lines,
                                 const chart::TextMeasure& measure) {
    const double space = measure.width(" ", TextRole::caption);
    const double ellipsis_width = measure.width(ellipsis, TextRole::caption);
    std::vector<std::string> lines(1);
    double line_width = 0;
    std::size_t at = 0;
    while (at < sentence.size()) {
        std::size_t end = sentence.find(' ', at);
        if (end == std::string::npos) end = sentence.size();
        const std::string_view word(sentence.data() + at, end - at);
        at = end + 1;
        const double word_width = measure.width(word, TextRole::caption);
        const double needed = lines.back().empty() ? word_width : line_width + space + word_width;
        if (needed <= room || lines.back().empty()) {
            if (!lines.back().empty()) lines.back() += ' ';
            lines.back() += word;
            line_width = needed;
            continue;
        }
        if (lines.size() == max_lines) {
            // The last line shown: words go until the ellipsis would not fit.
            std::string& last = lines.back();
            if (line_width + ellipsis_width > room) last = cut_with_ellipsis(last, room, TextRole::caption, measure);
            else last += ellipsis;
            return lines;
        }
        lines.emplace_back(word);
        line_width = word_width;
    }
    if (lines.size() == 1 && lines.back().empty()) lines.clear();
    return lines;
}

// The row is in due-date order (EDD indices, ascending) but for the
// Practice window's table order: there the job is looked for one by one.
std::size_t position_in(const std::vector<std::size_t>& row, std::size_t job) {
    const std::size_t at = static_cast<std::size_t>(std::lower_bound(row.begin(), row.end(), job) - row.begin());
    if (at < row.size() && row[at] == job) return at;
    const auto found = std::find(row.begin(), row.end(), job);
    return found != row.end() ? static_cast<std::size_t>(found - row.begin()) : at;
}

// The place in the row of the job the step is about: the one being placed,
// else the late one, else the last one placed (or where it stood).
std::size_t focus_of(const StepState& state) {
    if (state.current) return position_in(state.row, *state.current);
    if (state.late) return position_in(state.row, *state.late);
    if (!state.placed.empty() && state.kind == StepKind::delay) return position_in(state.row, state.placed.back().job);
    return 0;
}

// The first card shown when the row is not scrolled by the user: the job the
// step is about in the middle; at a drop, the late job and the one that
// goes both, where they fit together.
std::size_t centred_first(const StepState& state, std::size_t shown) {
    const std::size_t n = state.row.size();
    const std::size_t focus = std::min(focus_of(state), n - 1);
    if (state.late && state.chosen && state.chosen != state.late) {
        const std::size_t other = position_in(state.row, *state.chosen);
        const std::size_t low = std::min(focus, other);
        const std::size_t high = std::max(focus, other);
        if (other < n && state.row[other] == *state.chosen && high - low < shown) {
            const std::size_t span = high - low + 1;
            const std::size_t before = (shown - span) / 2;
            return std::min(low > before ? low - before : 0, n - shown);
        }
    }
    return focus > shown / 2 ? std::min(focus - shown / 2, n - shown) : 0;
}

void lay_out_header(StepPicture& picture, const StepModel& model, const StepState& state, const Reading& reading,
                    double baseline) {
    const Language language = picture.language;
    const std::string pass =
        state.pass ? fill(language, ExtraKey::steps_pass,
                          {{"pass", std::to_string(*state.pass + 1)}, {"passes", std::to_string(state.pass_count)}})
                   : text_of(language, ExtraKey::steps_before_passes);
    picture.pass = reading.text_from(pass, margin, baseline, TextRole::heading);
    picture.counts = reading.text_to(fill(language, ExtraKey::steps_counts,
                                          {{"placed", std::to_string(state.placed_count())},
                                           {"dropped", std::to_string(state.dropped_count())}}),
                                     picture.width - margin, baseline, TextRole::caption);
    picture.step = reading.centred(fill(language, ExtraKey::steps_step,
                                        {{"step", std::to_string(state.step + 1)},
                                         {"steps", std::to_string(model.step_count())}}),
                                   picture.width / 2, baseline, TextRole::caption);
}

void lay_out_cards(StepPicture& picture, const StepModel& model, const StepState& state, const Reading& reading,
                   double top, std::optional<std::size_t> first_card, const chart::TextMeasure& measure) {
    const Language language = picture.language;
    const std::size_t n = state.row.size();
    const double room = picture.width - 2 * margin;
    std::size_t first = 0;
    std::size_t shown = n;
    double start = margin;
    double side = 0;
    if (static_cast<double>(n) * card_pitch - card_gap > room) {
        // Room at each end for the count of the cards left out.
        side = measure.width(fill(language, ExtraKey::steps_more, {{"count", std::to_string(n)}}), TextRole::label) +
               card_gap;
        shown = static_cast<std::size_t>(std::max(1.0, (room - 2 * side + card_gap) / card_pitch));
        shown = std::min(shown, n);
        if (first_card) {
            first = std::min(*first_card, n - shown);
        } else {
            first = centred_first(state, shown);
        }
        start = margin + side;
    }
    picture.hidden_before = first;
    picture.hidden_after = n - first - shown;

    const double note_top = top;
    const double card_top = top + 2 * note_line + note_gap;
    // Each as wide as the longest count can be, at the picture's margin.
    if (picture.hidden_before > 0) picture.more_before_area = reading.rect(margin, card_top, side - card_gap, card_height);
    if (picture.hidden_after > 0) {
        picture.more_after_area =
            reading.rect(picture.width - margin - (side - card_gap), card_top, side - card_gap, card_height);
    }
    const double line_y = card_top + card_height + time_line_gap;
    const double completion_baseline = baseline_in(line_y + completion_gap, completion_row, label_size);
    const std::vector<PlacedJob>& schedule = state.schedule();
    const auto find_placed = [&schedule](std::size_t job) -> const PlacedJob* {
        const auto at = std::lower_bound(schedule.begin(), schedule.end(), job,
                                         [](const PlacedJob& placed, std::size_t value) { return placed.job < value; });
        return at != schedule.end() && at->job == job ? &*at : nullptr;
    };
    const bool after_drop = state.kind == StepKind::delay;
    const double text_room = card_width - 2 * card_padding;
    std::optional<double> line_from;
    std::optional<double> line_to;
    for (std::size_t i = 0; i < shown; ++i) {
        const std::size_t job = state.row[first + i];
        const Job& values = model.edd_jobs()[job];
        const double left = start + static_cast<double>(i) * card_pitch;
        const double centre = left + card_width / 2;
        JobCard card;
        card.rect = reading.rect(left, card_top, card_width, card_height);
        card.job = job;
        card.current = state.current == job;
        card.late = state.late == job && !after_drop;
        card.chosen = state.chosen == job;
        card.number = reading.centred(elided(std::to_string(values.j), text_room, TextRole::heading, measure), centre,
                                      card_top + 20, TextRole::heading);
        card.processing = reading.centred(elided("tj=" + std::to_string(values.tj), text_room, TextRole::label, measure),
                                          centre, card_top + 38, TextRole::label);
        card.due = reading.centred(elided("dj=" + std::to_string(values.dj), text_room, TextRole::label, measure),
                                   centre, card_top + 53, TextRole::label);
        card.dot_x = reading.x(centre);
        if (const PlacedJob* placed = find_placed(job)) {
            card.placed = true;
            card.completion =
                reading.centred(format_number(placed->completion), centre, completion_baseline, TextRole::label);
            if (!line_from) line_from = centre;
            line_to = centre;
        }
        picture.cards.push_back(std::move(card));
    }

    // The time line runs on past the visible cards where placed ones are
    // left out beside them.
    if (line_from) {
        if (first > 0 && find_placed(state.row[first - 1]) != nullptr) line_from = start - card_gap;
        if (picture.hidden_after > 0 && find_placed(state.row[first + shown]) != nullptr) {
            line_to = start + static_cast<double>(shown) * card_pitch;
        }
        const double a = reading.x(*line_from);
        const double b = reading.x(*line_to);
        picture.time_line = Rect{std::min(a, b), line_y, std::abs(b - a), 0};
    }

    // Completion times from the last placed card back, each only where it
    // keeps clear of the one after it.
    std::optional<double> next_start;
    for (auto card = picture.cards.rbegin(); card != picture.cards.rend(); ++card) {
        if (!card->completion) continue;
        const double half = measure.width(card->completion->text, TextRole::label) / 2;
        // In reading coordinates, the centre of the card.
        const double centre = start + static_cast<double>(picture.cards.rend() - card - 1) * card_pitch + card_width / 2;
        if (next_start && centre + half + completion_min_gap > *next_start) {
            card->completion.reset();
            continue;
        }
        next_start = centre - half;
    }

    const double count_baseline = baseline_in(card_top, card_height, label_size);
    if (picture.hidden_before > 0) {
        picture.more_before = reading.text_from(
            fill(language, ExtraKey::steps_more, {{"count", std::to_string(picture.hidden_before)}}), margin,
            count_baseline, TextRole::label);
    }
    if (picture.hidden_after > 0) {
        picture.more_after = reading.text_to(
            fill(language, ExtraKey::steps_more, {{"count", std::to_string(picture.hidden_after)}}),
            picture.width - margin, count_baseline, TextRole::label);
    }

    // The notes above their cards, kept inside the picture.
    const auto note_over = [&](std::size_t job, std::string text, double row_top) -> std::optional<TextItem> {
        const auto card = std::find_if(picture.cards.begin(), picture.cards.end(),
                                       [job](const JobCard& shown_card) { return shown_card.job == job; });
        if (card == picture.cards.end()) return std::nullopt;
        const double half = measure.width(text, TextRole::caption) / 2;
        const double centre = std::clamp(card->rect.centre_x(), margin + half, picture.width - margin - half);
        return TextItem{std::move(text), centre, baseline_in(row_top, note_line, caption_size), Align::centre,
                        TextRole::caption, language == Language::persian};
    };
    if (state.late && after_drop) {
        // Kept, the late job is the last of the schedule.
        if (!schedule.empty() && schedule.back().job == *state.late) {
            picture.on_time_note = note_over(*state.late,
                                             fill(language, ExtraKey::steps_on_time_now,
                                                  {{"completion", format_number(schedule.back().completion)},
                                                   {"due", std::to_string(model.edd_jobs()[*state.late].dj)}}),
                                             note_top);
        }
    } else if (state.late && !state.placed.empty()) {
        picture.late_note = note_over(*state.late,
                                      fill(language, ExtraKey::steps_late,
                                           {{"completion", format_number(state.placed.back().completion)},
                                            {"due", std::to_string(model.edd_jobs()[*state.late].dj)}}),
                                      note_top);
    }
    if (state.chosen) {
        picture.goes_note = note_over(*state.chosen, text_of(language, ExtraKey::steps_goes), note_top + note_line);
    }
}

void lay_out_late_list(StepPicture& picture, const StepModel& model, const StepState& state, const Reading& reading,
                       double top, const chart::TextMeasure& measure) {
    const Language language = picture.language;
    const double baseline = baseline_in(top, chip_height, caption_size);
    const std::string heading =
        fill(language, ExtraKey::steps_late_jobs, {{"count", std::to_string(state.dropped_count())}});
    picture.late_heading = reading.text_from(heading, margin, baseline, TextRole::caption);
    double start = margin + measure.width(heading, TextRole::caption) + chip_gap * 2;
    const double end = picture.width - margin;

    // The newest that fit, with room kept for the count of the older ones.
    const std::size_t count = state.dropped.size();
    const double more_width =
        count == 0 ? 0
                   : measure.width(fill(language, ExtraKey::steps_more, {{"count", std::to_string(count)}}),
                                   TextRole::label) + chip_gap;
    std::vector<std::pair<std::string, double>> shown;  // newest first
    double used = 0;
    for (std::size_t i = count; i-- > 0;) {
        const std::string number = elided(std::to_string(model.edd_jobs()[state.dropped[i]].j),
                                          chip_max_width - 12, TextRole::label, measure);
        const double width = std::max(chip_min_width, measure.width(number, TextRole::label) + 12);
        const double room = end - start - (i > 0 ? more_width : 0);
        if (used + width > room) break;
        used += width + chip_gap;
        shown.emplace_back(number, width);
    }
    const std::size_t left_out = count - shown.size();
    if (left_out > 0) {
        picture.more_late = reading.text_from(
            fill(language, ExtraKey::steps_more, {{"count", std::to_string(left_out)}}), start, baseline, TextRole::label);
        start += more_width;
    }
    const bool newest_is_new = state.kind == StepKind::delay;
    for (std::size_t k = shown.size(); k-- > 0;) {
        const std::size_t index = count - 1 - k;
        const auto& [number, width] = shown[k];
        LateChip chip;
        chip.rect = reading.rect(start, top, width, chip_height);
        chip.job = state.dropped[index];
        chip.newest = newest_is_new && index == count - 1;
        chip.number = reading.centred(number, start + width / 2, baseline_in(top, chip_height, label_size), TextRole::label);
        picture.chips.push_back(std::move(chip));
        start += width + chip_gap;
    }
}

}  // namespace

std::optional<std::size_t> StepPicture::job_at(double x, double y) const {
    for (const JobCard& card : cards) {
        if (x >= card.rect.x && x < card.rect.right() && y >= card.rect.y && y < card.rect.bottom()) return card.job;
    }
    return std::nullopt;
}

StepPicture lay_out_empty_steps(Language language, double width, double height, const chart::TextMeasure&) {
    StepPicture picture;
    picture.width = width;
    picture.height = height;
    picture.language = language;
    picture.note = TextItem{text_of(language, ExtraKey::steps_empty_note), width / 2,
                            baseline_in(0, height, caption_size), Align::centre, TextRole::caption,
                            language == Language::persian};
    return picture;
}

StepPicture lay_out_step(const StepModel& model, const StepState& state, const std::string& sentence,
                         Language language, double width, double height, const chart::TextMeasure& measure,
                         std::optional<std::size_t> first_card) {
    StepPicture picture;
    picture.width = width;
    picture.height = height;
    picture.language = language;
    const Reading reading(width, language == Language::persian);

    double y = top_margin;
    lay_out_header(picture, model, state, reading, baseline_in(y, caption_line, caption_size));
    y += caption_line + 4;

    const double line_room = width - 2 * margin - 4;
    for (std::string& line : wrapped(sentence, line_room, sentence_lines, measure)) {
        picture.sentence.push_back(
            reading.text_from(std::move(line), margin, baseline_in(y, sentence_line, caption_size), TextRole::caption));
        y += sentence_line;
    }
    // The explanation follows the sentence's last line and may take the room
    // the sentence left.
    const std::size_t kept_lines = sentence_lines + (model.drop_steps().empty() ? 0 : explanation_lines);
    const std::string explanation = drop_explanation(model, state.step, language);
    if (!explanation.empty()) {
        for (std::string& line : wrapped(explanation, line_room, kept_lines - picture.sentence.size(), measure)) {
            picture.explanation.push_back(reading.text_from(std::move(line), margin,
                                                            baseline_in(y, sentence_line, caption_size),
                                                            TextRole::caption));
            y += sentence_line;
        }
    }
    y = top_margin + caption_line + 4 + static_cast<double>(kept_lines) * sentence_line + gap;

    lay_out_cards(picture, model, state, reading, y, first_card, measure);
    y += 2 * note_line + note_gap + card_height + time_line_gap + completion_gap + completion_row + gap;

    lay_out_late_list(picture, model, state, reading, y, measure);
    y += chip_height + gap;

    picture.strip_top = y;
    const std::vector<chart::ScheduledJob> bars = pass_bars(model, state);
    for (const PlacedJob& placed : state.schedule()) picture.strip_jobs.push_back(placed.job);
    picture.strip = chart::lay_out_strip(bars, strip_end(model), width,
                                         std::clamp(height - y - bottom_margin, min_strip_height, max_strip_height), measure);
    return picture;
}

}  // namespace hodgson::steps
