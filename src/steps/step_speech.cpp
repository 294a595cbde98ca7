// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/steps/step_speech.h"

#include "hodgson/completion_time.h"
#include "hodgson/extra_texts.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace hodgson::steps {
namespace {

// Words a step's state for reading aloud, from the ExtraTexts templates of the language asked for.
// step_state_text tells where the run stands in a few parts, and step_details_text lists the
// dropped and placed jobs. step_speech and step_reading look nothing up: they join a sentence with
// those finished texts, on one line or on several. Nothing is kept between calls, so they may be
// called in any order.
std::string_view words(ExtraKey key, Language language) { return ExtraTexts{}(language, key); }

std::string fill(ExtraKey key, Language language, std::initializer_list<Placeholder> values) {
    return substitute(words(key, language), values);
}

// `job` is an index into edd_jobs(), not the number people see; that number is the entry's field
// j.
std::string job_number(const StepModel& model, std::size_t job) { return format_number(model.edd_jobs()[job].j); }

// The first `listed` items, then how many more there are.
template <typename Item>
std::string listing(const std::vector<Item>& items, std::size_t listed, Language language, auto&& item_text) {
    std::string list;
    // At least one item is named, even for `listed` 0, and never more than there are. With 5
    // items, `listed` 3 names 3 and counts 2 more, while 0 names 1 and counts 4 more. No items
    // give an empty text.
    const std::size_t named = std::min(items.size(), std::max<std::size_t>(listed, 1));
    for (std::size_t i = 0; i < named; ++i) {
        if (i > 0) list += words(ExtraKey::speech_list_separator, language);
        list += item_text(items[i]);
    }
    if (named == items.size()) return list;
    return substitute(ExtraTexts{}(language, ExtraKey::announce_more),
                      {{"list", list}, {"count", std::to_string(items.size() - named)}});
}

}  // namespace

std::string step_state_text(const StepModel& model, const StepState& state, Language language) {
    // Steps and passes count from 0 in the state and from 1 in the text: step 0 is read as 1.
    const std::string step = std::to_string(state.step + 1);
    const std::string steps = std::to_string(model.step_count());
    std::string text = state.pass ? fill(ExtraKey::speech_pass_step, language,
                                         {{"pass", std::to_string(*state.pass + 1)},
                                          {"passes", std::to_string(state.pass_count)},
                                          {"step", step},
                                          {"steps", steps}})
                                  : fill(ExtraKey::speech_before_passes, language, {{"step", step}, {"steps", steps}});
    const std::string_view separator = words(ExtraKey::speech_part_separator, language);
    text += separator;
    text += fill(ExtraKey::speech_counts, language,
                 {{"placed", std::to_string(state.placed_count())}, {"dropped", std::to_string(state.dropped_count())}});
    // back() needs a placed job, hence the second test. The completion told is that of the last
    // job placed, so the text is right only while the late job is that one.
    if (state.late && !state.placed.empty()) {
        text += separator;
        text += fill(ExtraKey::speech_late, language,
                     {{"job", job_number(model, *state.late)},
                      {"completion", format_number(state.placed.back().completion)},
                      {"due", format_number(model.edd_jobs()[*state.late].dj)}});
    }
    if (state.chosen) {
        text += separator;
        text += fill(ExtraKey::speech_goes, language, {{"job", job_number(model, *state.chosen)}});
    }
    return text;
}

// `listed` limits each of the two lists by itself, and a list without jobs gets no line.
std::string step_details_text(const StepModel& model, const StepState& state, Language language,
                              std::size_t listed) {
    std::vector<std::string> lines;
    if (!state.dropped.empty()) {
        lines.push_back(fill(ExtraKey::speech_late_jobs, language,
                             {{"list", listing(state.dropped, listed, language,
                                               [&](std::size_t job) { return job_number(model, job); })}}));
    }
    if (!state.placed.empty()) {
        lines.push_back(fill(ExtraKey::speech_pass_jobs, language,
                             {{"list", listing(state.placed, listed, language, [&](const PlacedJob& placed) {
                                   return fill(ExtraKey::speech_placed_job, language,
                                               {{"job", job_number(model, placed.job)},
                                                {"start", format_number(placed.start)},
                                                {"completion", format_number(placed.completion)}});
                               })}}));
    }
    std::string text;
    for (const std::string& line : lines) {
        // The break goes before each line but the first, so a single list has no empty line around
        // it and no lists give an empty text.
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

std::string step_speech(const std::string& sentence, const std::string& state) {
    if (sentence.empty()) return state;
    if (state.empty()) return sentence;
    // "Job 3 is late." gets only a space before the state, "Job 3 is late" gets ". ". back() is
    // allowed here because an empty sentence has returned above.
    return sentence + (sentence.back() == '.' ? " " : ". ") + state;
}

std::string step_reading(const std::string& sentence, const std::string& state, const std::string& details) {
    std::string text = sentence;
    for (const std::string* part : {&state, &details}) {
        if (part->empty()) continue;
        // An empty part adds no line, and the first part that has text starts without a break,
        // even when the sentence is empty.
        if (!text.empty()) text += '\n';
        text += *part;
    }
    return text;
}

}  // namespace hodgson::steps
