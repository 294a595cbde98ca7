// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Whether what Practice shows at a question gives away the answer to that
// question or to any later one. What is shown is first read back into plain
// facts (the completion time on a job's card, a late mark, a ring on the job
// that goes, a bar, the late jobs listed, the pass and the counts, the free
// texts), from the laid-out picture or from the lines a screen reader reads;
// the facts are then set against every answer not yet given. The answers
// come from the exercise's questions, which the simulation test checks
// against Hodgson's algorithm written again; nothing here asks the
// withholding code what it meant to hide.

#include "hodgson/extra_texts.h"
#include "hodgson/practice/practice.h"
#include "hodgson/steps/drop_explanation.h"
#include "hodgson/steps/step_picture.h"

#include <cstdint>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace hodgson_test {

struct ShownFacts {
    std::map<std::int64_t, std::string> completion;  // job number -> completion time shown
    std::map<std::int64_t, std::string> processing;  // job number -> processing time shown
    std::set<std::int64_t> placed;                   // on this pass's time line
    std::set<std::int64_t> late;                     // marked late
    std::set<std::int64_t> chosen;                   // marked as the job that goes
    std::set<std::int64_t> bars;                     // drawn in the strip
    std::vector<std::int64_t> late_jobs;             // the late jobs listed
    bool late_note = false;
    bool goes_note = false;
    bool on_time_note = false;
    std::vector<std::string> texts;  // free text: the sentence and the line under a drop
    std::optional<std::int64_t> pass;           // the pass number shown
    bool pass_total = false;                    // "Pass 2 of 3": tells how many jobs go
    bool step_number = false;                   // "Step 5 of 9": likewise
    std::optional<std::int64_t> dropped_count;  // "Dropped so far: 1"
    bool late_heading = false;                  // "Late jobs (2):"
};

inline std::vector<std::int64_t> integers_in(const std::string& text) {
    std::vector<std::int64_t> numbers;
    static const std::regex number("[0-9]+");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it) {
        numbers.push_back(std::stoll(it->str()));
    }
    return numbers;
}

inline ShownFacts facts_of_picture(const hodgson::practice::Exercise& exercise, const hodgson::steps::StepPicture& picture) {
    ShownFacts facts;
    const auto number = [&exercise](std::size_t job) { return exercise.number_of(job); };
    for (const auto& card : picture.cards) {
        if (card.completion) facts.completion[number(card.job)] = card.completion->text;
        facts.processing[number(card.job)] = card.processing.text.substr(3);  // "tj=3"
        if (card.placed) facts.placed.insert(number(card.job));
        if (card.late) facts.late.insert(number(card.job));
        if (card.chosen) facts.chosen.insert(number(card.job));
    }
    for (const std::size_t job : picture.strip_jobs) facts.bars.insert(number(job));
    if (!picture.strip.lane.bars.empty() && picture.strip_jobs.size() != picture.strip.lane.bars.size()) {
        // Bars whose jobs are not known count as every job's.
        for (const auto& card : picture.cards) facts.bars.insert(number(card.job));
    }
    for (const auto& chip : picture.chips) facts.late_jobs.push_back(number(chip.job));
    facts.late_note = picture.late_note.has_value();
    facts.goes_note = picture.goes_note.has_value();
    facts.on_time_note = picture.on_time_note.has_value();
    for (const auto* lines : {&picture.sentence, &picture.explanation}) {
        for (const auto& line : *lines) facts.texts.push_back(line.text);
    }
    const std::vector<std::int64_t> pass = integers_in(picture.pass.text);
    if (!pass.empty()) facts.pass = pass.front();
    facts.pass_total = pass.size() > 1;
    facts.step_number = !picture.step.text.empty();
    const std::vector<std::int64_t> counts = integers_in(picture.counts.text);
    if (!counts.empty()) facts.dropped_count = counts.back();
    facts.late_heading = !picture.late_heading.text.empty();
    return facts;
}

// The lines a screen reader reads of a picture, in the words written down
// here for each language: the pass, one line per job, the late jobs. The
// patterns work on bytes: a Persian letter made optional is a group.
inline ShownFacts facts_of_lines(const std::vector<std::string>& lines, hodgson::Language language) {
    const bool english = language == hodgson::Language::english;
    static const std::regex english_pass("^Pass ([0-9]+)( of ([0-9]+))?$");
    static const std::regex persian_pass("^دور ([0-9]+)( از ([0-9]+))?$");
    const std::regex& pass_line = english ? english_pass : persian_pass;
    static const std::regex english_job("^(?:Row [0-9]+: job|Job) (-?[0-9]+)(?::)? ?,? ?processing time ([0-9]+), "
                                        "due date ([0-9]+)(.*)$");
    static const std::regex persian_job("^(?:سطر [0-9]+: کار|کار) (-?[0-9]+)(?::)?(?:،)? ?زمان پردازش ([0-9]+)، "
                                        "موعد تحویل ([0-9]+)(.*)$");
    const std::regex& job_line = english ? english_job : persian_job;
    const std::string finishes = english ? "finishes at " : "در ";
    const std::string placed = english ? ", placed" : "، جای گرفته";
    const std::string placed_now = english ? ", placed now" : "، اکنون جای";
    const std::string late = english ? ", late" : "، با تأخیر";
    const std::string goes = english ? ", the job that goes" : "، کاری که حذف";
    const std::string late_jobs = english ? "Late jobs so far: " : "کارهای با تأخیر تا اینجا: ";
    ShownFacts facts;
    for (const std::string& line : lines) {
        std::smatch match;
        if (std::regex_match(line, match, pass_line)) {
            facts.pass = std::stoll(match[1].str());
            facts.pass_total = match[3].matched;
        } else if (std::regex_match(line, match, job_line)) {
            const std::int64_t job = std::stoll(match[1].str());
            facts.processing[job] = match[2].str();
            const std::string rest = match[4].str();
            if (rest.starts_with(placed) || rest.starts_with(placed_now)) facts.placed.insert(job);
            const std::size_t at = rest.find(finishes);
            if (at != std::string::npos && rest.starts_with(placed) && !rest.starts_with(placed_now)) {
                facts.completion[job] = std::to_string(integers_in(rest.substr(at)).front());
            }
            if (rest.find(late) != std::string::npos) facts.late.insert(job);
            if (rest.find(goes) != std::string::npos) facts.chosen.insert(job);
        } else if (line.starts_with(late_jobs)) {
            facts.late_heading = true;
            for (const std::int64_t job : integers_in(line)) facts.late_jobs.push_back(job);
        } else {
            facts.texts.push_back(line);
        }
    }
    return facts;
}

// Every way the facts shown at a question give away the answer to it or to
// a later question, in words; none when nothing is given away.
class LeakCheck {
public:
    explicit LeakCheck(const hodgson::practice::Exercise& exercise) : exercise_(exercise) {
        // The lines that state each question's answer: the trace lines of its
        // step and the next (the delay line after a late job) and the line
        // under a drop, in both languages.
        const hodgson::steps::StepModel& model = exercise.model();
        for (const auto& question : exercise.questions()) {
            std::vector<std::string> telling;
            const bool final = question.kind == hodgson::practice::QuestionKind::final_on_time ||
                               question.kind == hodgson::practice::QuestionKind::final_late;
            for (const hodgson::Language language : {hodgson::Language::english, hodgson::Language::persian}) {
                const std::size_t last = final ? question.step + 1 : std::min(question.step + 2, model.step_count());
                for (std::size_t step = question.step; step < last; ++step) {
                    telling.push_back(model.sentence(step, language));
                    if (!final) telling.push_back(hodgson::steps::drop_explanation(model, step, language));
                }
            }
            std::erase(telling, std::string());
            telling_.push_back(std::move(telling));
        }
    }

    std::vector<std::string> leaks(std::size_t current, const ShownFacts& facts) const {
        using hodgson::practice::QuestionKind;
        const hodgson::practice::Exercise& exercise = exercise_;
        const auto& questions = exercise.questions();
        std::vector<std::string> found;
        const auto leak = [&found](std::size_t index, const std::string& what) {
            found.push_back("question " + std::to_string(index + 1) + ": " + what);
        };
        const std::optional<std::size_t> pass = questions[current].pass;
        std::size_t answered_drops = 0;
        std::set<std::int64_t> answered_goes;
        for (std::size_t k = 0; k < current; ++k) {
            if (questions[k].kind == QuestionKind::goes) {
                ++answered_drops;
                answered_goes.insert(exercise.number_of(questions[k].goes));
            }
        }

        for (std::size_t k = current; k < questions.size(); ++k) {
            const auto& question = questions[k];
            const bool same_pass = question.pass && question.pass == pass;
            // Free texts: no line of them is part of a line that states an answer.
            for (std::string text : facts.texts) {
                if (text.ends_with("\u2026")) text.erase(text.size() - 3);
                if (text.empty()) continue;
                for (const std::string& line : telling_[k]) {
                    if (line.find(text) != std::string::npos) leak(k, "the text \"" + text + "\"");
                }
            }

            switch (question.kind) {
            case QuestionKind::finish: {
                const std::int64_t job = exercise.number_of(*question.job);
                const auto shown = facts.completion.find(job);
                if (shown != facts.completion.end() && shown->second == hodgson::format_number(question.finish)) {
                    leak(k, "the completion time of job " + std::to_string(job));
                }
                [[fallthrough]];
            }
            case QuestionKind::on_time: {
                const std::int64_t job = exercise.number_of(*question.job);
                if (same_pass && facts.late.contains(job)) leak(k, "the late mark on job " + std::to_string(job));
                if (same_pass && facts.bars.contains(job)) leak(k, "the bar of job " + std::to_string(job));
                if (same_pass && (facts.late_note || facts.on_time_note)) leak(k, "the note on the late job");
                break;
            }
            case QuestionKind::goes: {
                const std::int64_t goes = exercise.number_of(question.goes);
                if (same_pass && !facts.chosen.empty()) leak(k, "the mark on the job that goes");
                if (same_pass && facts.goes_note) leak(k, "the note on the job that goes");
                for (const std::int64_t job : facts.late_jobs) {
                    if (job == goes) leak(k, "job " + std::to_string(job) + " among the late jobs");
                }
                break;
            }
            case QuestionKind::order: break;
            case QuestionKind::final_on_time:
            case QuestionKind::final_late:
                // Their answers are the outcome itself: at them, nothing of the passes.
                if (k == current) {
                    if (!facts.placed.empty() || !facts.completion.empty()) leak(k, "jobs placed");
                    if (!facts.late_jobs.empty() || facts.late_heading) leak(k, "the late jobs");
                    if (facts.pass || facts.dropped_count) leak(k, "the pass or the counts");
                }
                break;
            }
        }

        // What is told of the passes: never more drops than answered.
        for (const std::int64_t job : facts.late_jobs) {
            if (!answered_goes.contains(job)) leak(current, "job " + std::to_string(job) + " listed late unasked");
        }
        if (facts.dropped_count && static_cast<std::size_t>(*facts.dropped_count) > answered_drops) {
            leak(current, "the count of jobs dropped");
        }
        if (facts.pass && static_cast<std::size_t>(*facts.pass) > answered_drops + 1) leak(current, "the pass number");
        if (facts.pass_total) leak(current, "the number of passes");
        if (facts.step_number) leak(current, "the number of steps");
        return found;
    }

private:
    const hodgson::practice::Exercise& exercise_;
    std::vector<std::vector<std::string>> telling_;
};

}  // namespace hodgson_test
