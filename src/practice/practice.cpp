// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/practice/practice.h"

#include "hodgson/exercises/answer_check.h"
#include "hodgson/extra_texts.h"
#include "hodgson/unicode.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace hodgson::practice {
namespace {

// Whether a typed finish time is `finish`, read exactly: a completion time
// can pass 64 bits, and the key prints it whole. Nothing when the answer is
// not one whole number; a negative one is a number, and wrong.
std::optional<bool> is_finish_time(std::string_view typed, CompletionTime finish) {
    // Reads through the wide reader, so a time past 64 bits is compared digit for digit and not
    // cut short.
    const std::optional<WideWholeNumber> number = exercises::read_wide_answer(typed);
    if (!number) return std::nullopt;
    // A minus sign only counts against a number other than zero: "-5" is wrong for 5, while "-0"
    // is right for a finish time of 0.
    return number->magnitude == finish && (!number->negative || finish == CompletionTime());
}

// The typed answer with everything that does not tell words apart taken out
// (blanks, zero-width non-joiners and direction marks, hyphens, underscores,
// full stops), ASCII letters in lower case, and the Arabic letters a Persian
// keyboard may give for Persian ones made Persian (ي ى -> ی, ك -> ک), alef
// with hamza made a plain alef: "On time", "on-time" and "ontime" are one
// word, and so are "با تأخیر" and "باتاخير".
std::string folded_word(std::string_view typed) {
    std::string out;
    std::size_t pos = 0;
    while (pos < typed.size()) {
        // next_code_point() moves pos forward itself, so the loop needs no step of its own, and
        // the continue below cannot stall it.
        char32_t c = next_code_point(typed, pos);
        switch (c) {
            case U' ': case U'\t': case U'\n': case U'\r': case U'-': case U'_': case U'.':
            case 0x00A0: case 0x200C: case 0x200D: case 0x200E: case 0x200F: case 0x2009: case 0x202F:
                // Goes on with the while loop, so the character never reaches append_utf8(). The
                // break in the other cases leaves only the switch, and the changed letter is then
                // appended.
                continue;
            case 0x064A: case 0x0649: c = 0x06CC; break;
            case 0x0643: c = 0x06A9; break;
            case 0x0623: c = 0x0627; break;
            // Undecodable input becomes the replacement character instead of being dropped. A word
            // with broken bytes in it therefore matches none of the known words.
            case invalid_code_point: c = 0xFFFD; break;
            default:
                if (c >= U'A' && c <= U'Z') c = c - U'A' + U'a';
        }
        append_utf8(out, c);
    }
    return out;
}

// Whether the typed answer says on time (true), late (false), or neither.
std::optional<bool> read_on_time(std::string_view typed) {
    // Entries must be written as folded_word() leaves them: lower case, no blanks, hyphens or
    // non-joiners, Persian letters, plain alef. An entry such as "on-time" could never match,
    // because the typed word has lost its hyphen by the time it is looked up.
    static const std::set<std::string, std::less<>> on_time{"o", "ontime", "بهموقع", "بموقع"};
    static const std::set<std::string, std::less<>> late{"l", "late", "باتاخیر", "تاخیر", "دیر"};
    const std::string word = folded_word(typed);
    if (on_time.contains(word)) return true;
    if (late.contains(word)) return false;
    return std::nullopt;
}

// "none", "هیچ", "هیچ‌کدام": no job at all, for the final questions.
bool says_none(std::string_view typed) {
    // Folding takes the non-joiner out, so the last spelling below is written without it.
    const std::string word = folded_word(typed);
    return word == "none" || word == "هیچ" || word == "هیچکدام";
}

// For an answer that could not be taken as a try: Session::answer() returns on this outcome before
// it records anything, so the same question stays open.
Grade unreadable(Hint hint) {
    Grade grade;
    grade.outcome = Outcome::unreadable;
    grade.hint = hint;
    return grade;
}

// first and second are EDD indices, not the job numbers a user types. hint_text() turns them into
// numbers, due dates and table rows.
Grade wrong(Hint hint, std::optional<std::size_t> first = std::nullopt,
            std::optional<std::size_t> second = std::nullopt) {
    Grade grade;
    grade.outcome = Outcome::wrong;
    grade.hint = hint;
    grade.first = first;
    grade.second = second;
    return grade;
}

Grade right() {
    Grade grade;
    grade.outcome = Outcome::right;
    return grade;
}

// Keeps the order given, which matters to answer_text(): the order question's answer is the order
// itself.
std::string joined(std::span<const std::int64_t> numbers) {
    std::string out;
    for (const std::int64_t number : numbers) {
        if (!out.empty()) out += ", ";
        out += format_number(number);
    }
    return out;
}

}  // namespace

std::string_view kind_name(QuestionKind kind) {
    switch (kind) {
        case QuestionKind::order: return "order";
        case QuestionKind::finish: return "finish";
        case QuestionKind::on_time: return "on_time";
        case QuestionKind::goes: return "goes";
        case QuestionKind::final_on_time: return "final";
        case QuestionKind::final_late: return "late";
    }
    // Reached only by a value that matches none of the cases. The switch has no default, so a
    // compiler that checks switches over enumerations can point out a kind added later.
    return "order";
}

// Both final questions fall under one kind of mistake, so a session that misses both counts 2
// there.
MistakeKind mistake_kind(QuestionKind kind) {
    switch (kind) {
        case QuestionKind::order: return MistakeKind::order;
        case QuestionKind::finish: return MistakeKind::completion_time;
        case QuestionKind::on_time: return MistakeKind::on_time_or_late;
        case QuestionKind::goes: return MistakeKind::job_that_goes;
        case QuestionKind::final_on_time:
        case QuestionKind::final_late: return MistakeKind::final_answer;
    }
    return MistakeKind::final_answer;
}

// Gives the rule behind a kind of question, whatever was typed. grade() is more exact for the
// order question: it names missing jobs, a due-date pair or a tie, and never order_rule.
Hint rule_hint(QuestionKind kind) {
    switch (kind) {
        case QuestionKind::order: return Hint::order_rule;
        case QuestionKind::finish: return Hint::finish_rule;
        case QuestionKind::on_time: return Hint::on_time_rule;
        case QuestionKind::goes: return Hint::goes_rule;
        case QuestionKind::final_on_time: return Hint::final_rule;
        case QuestionKind::final_late: return Hint::late_rule;
    }
    return Hint::order_rule;
}

// Builds the whole answer key up front from the step model: the order, then for each job placed
// its finish time and whether it is on time, after a late job the one that goes, and last the two
// final lists. The model is built before the checks below, so it exists for a refused table too,
// but a refusal returns before a question is added.
Exercise::Exercise(std::span<const Job> table) : model_(table), table_size_(table.size()) {
    if (table.empty()) {
        refusal_ = Refusal::no_jobs;
        return;
    }
    if (table.size() > max_jobs) {
        refusal_ = Refusal::too_many_jobs;
        return;
    }
    const std::vector<Job>& jobs = model_.edd_jobs();
    // In table order, so that the number named is the first that comes back.
    std::set<std::int64_t> seen;
    // Numbers must be unique because answers name jobs by number and each has to lead to one job.
    // With the numbers 3, 1, 1, 3 the third row stops the loop and job 1 is named.
    for (const Job& job : table) {
        if (!seen.insert(job.j).second) {
            refusal_ = Refusal::repeated_job;
            repeated_number_ = job.j;
            return;
        }
    }
    // From the number a user types to the EDD index used everywhere else here. emplace() cannot
    // meet an existing key, as repeated numbers were refused above.
    for (std::size_t i = 0; i < jobs.size(); ++i) index_of_number_.emplace(jobs[i].j, i);

    Question order;
    order.kind = QuestionKind::order;
    order.step = 0;
    order.jobs.resize(jobs.size());
    // Jobs are held by EDD index, so the right order is simply 0, 1, 2 and so on.
    for (std::size_t i = 0; i < jobs.size(); ++i) order.jobs[i] = i;
    questions_.push_back(std::move(order));

    const std::vector<steps::PassRecord>& passes = model_.passes();
    const std::vector<std::size_t>& dropped = model_.dropped();
    for (std::size_t p = 0; p < passes.size(); ++p) {
        const steps::PassRecord& pass = passes[p];
        // A pass that places no job, as when all have been dropped, has nothing to ask.
        if (pass.placed == 0) continue;
        // The jobs in play are all but those dropped before this pass; the
        // ones before the job the last pass dropped keep their times.
        std::vector<char> gone(jobs.size(), 0);
        // Each earlier pass dropped one job, so the first p entries of dropped are those out of
        // play now. This relies on dropped being in pass order, with an entry for every pass
        // before this one.
        for (std::size_t i = 0; i < p; ++i) gone[dropped[i]] = 1;
        // If the last pass dropped index 1, asking starts at index 2: index 0 is placed again with
        // the same time and is not asked twice. If the dropped job was the last in EDD order, this
        // equals jobs.size() and the pass asks nothing.
        const std::size_t asked_from = p == 0 ? 0 : dropped[p - 1] + 1;
        CompletionTime time;
        std::size_t placed = 0;
        // Stops after pass.placed jobs, so jobs the pass never reached get no question.
        for (std::size_t job = 0; job < jobs.size() && placed < pass.placed; ++job) {
            if (gone[job]) continue;
            const CompletionTime start = time;
            time += jobs[job].tj;
            // Taken before placed goes up, so the first job placed has the pass's first step.
            // Dropped jobs use no step: with first_step 5 and index 1 gone, index 0 has step 5 and
            // index 2 has step 6.
            const std::size_t step = pass.first_step + placed;
            ++placed;
            // This skip must come after time and placed have moved on. A job that is not asked
            // about still takes up time and a step, and later start times depend on both.
            if (job < asked_from) continue;
            Question finish;
            finish.kind = QuestionKind::finish;
            finish.job = job;
            finish.step = step;
            finish.pass = p;
            finish.start = start;
            finish.finish = time;
            // A job that finishes exactly on its due date is on time: finish 5 with due date 5
            // gives true, finish 6 gives false.
            finish.on_time = !time.is_after(jobs[job].dj);
            // Copied before finish is moved from below. The copy keeps the finish time, which
            // question_speech() reads out as the answer already given.
            Question on_time = finish;
            on_time.kind = QuestionKind::on_time;
            questions_.push_back(std::move(finish));
            questions_.push_back(std::move(on_time));
            // placed already counts this job, so equality means it is the last one of the pass,
            // which in a late pass is the late job. The question thus follows directly on the one
            // that finds it late.
            if (pass.late && placed == pass.placed) {
                Question goes;
                goes.kind = QuestionKind::goes;
                // job is the late job that the question text names; goes, set below, is the
                // answer. The two may be the same job.
                goes.job = job;
                goes.step = step;
                goes.pass = p;
                goes.goes = pass.dropped;
                questions_.push_back(std::move(goes));
            }
        }
    }

    Question final_on_time;
    final_on_time.kind = QuestionKind::final_on_time;
    // Counted from the end of the model, whose last two steps belong to the final questions.
    // question_picture() does not draw these steps, since they hold the answers.
    final_on_time.step = model_.step_count() - 2;
    final_on_time.jobs = model_.on_time();
    questions_.push_back(std::move(final_on_time));
    Question final_late;
    final_late.kind = QuestionKind::final_late;
    final_late.step = model_.step_count() - 1;
    // Kept in the order the passes dropped them. answer_text() lists them that way, while grade()
    // accepts them in any order.
    final_late.jobs = dropped;
    questions_.push_back(std::move(final_late));
}

std::string Exercise::refusal_text(Language language) const {
    switch (refusal_) {
        case Refusal::none: return {};
        case Refusal::no_jobs: return std::string(ExtraTexts()(language, ExtraKey::practice_refused_no_jobs));
        case Refusal::too_many_jobs:
            return substitute(ExtraTexts()(language, ExtraKey::practice_refused_too_many_jobs),
                              {{"max", std::to_string(max_jobs)}, {"jobs", std::to_string(table_size_)}});
        case Refusal::repeated_job:
            return substitute(ExtraTexts()(language, ExtraKey::practice_refused_repeated_job),
                              {{"job", format_number(repeated_number_)}});
    }
    return {};
}

// Rows are counted from 0 in the model and from 1 in the texts. at() throws for an index outside
// the table.
std::size_t Exercise::row_of(std::size_t edd_index) const { return model_.rows().at(edd_index) + 1; }

std::int64_t Exercise::number_of(std::size_t edd_index) const { return model_.edd_jobs().at(edd_index).j; }

std::string Exercise::question_text(const Question& question, Language language) const {
    switch (question.kind) {
        case QuestionKind::order: return std::string(ExtraTexts()(language, ExtraKey::practice_question_order));
        case QuestionKind::finish:
            // Reads question.job without a check. The constructor sets it for finish, on-time and
            // goes questions but not for the order and final ones, so a new kind whose text names
            // a job must set it too.
            return substitute(ExtraTexts()(language, ExtraKey::practice_question_finish),
                              {{"job", format_number(number_of(*question.job))},
                               {"start", format_number(question.start)}});
        case QuestionKind::on_time:
            return substitute(ExtraTexts()(language, ExtraKey::practice_question_on_time),
                              {{"job", format_number(number_of(*question.job))}});
        case QuestionKind::goes:
            return substitute(ExtraTexts()(language, ExtraKey::practice_question_goes),
                              {{"job", format_number(number_of(*question.job))}});
        case QuestionKind::final_on_time: return std::string(ExtraTexts()(language, ExtraKey::practice_question_final));
        case QuestionKind::final_late: return std::string(ExtraTexts()(language, ExtraKey::practice_question_late));
    }
    return {};
}

std::string Exercise::answer_text(const Question& question, Language language) const {
    switch (question.kind) {
        case QuestionKind::order:
        case QuestionKind::final_on_time:
        case QuestionKind::final_late: {
            // An empty list would give an empty text. This can happen for either final list, for
            // example when no job is late.
            if (question.jobs.empty()) return std::string(ExtraTexts()(language, ExtraKey::practice_answer_none));
            std::vector<std::int64_t> numbers;
            numbers.reserve(question.jobs.size());
            for (const std::size_t job : question.jobs) numbers.push_back(number_of(job));
            return joined(numbers);
        }
        case QuestionKind::finish: return format_number(question.finish);
        case QuestionKind::on_time:
            return std::string(
                ExtraTexts()(language, question.on_time ? ExtraKey::practice_answer_on_time : ExtraKey::practice_answer_late));
        case QuestionKind::goes: return format_number(number_of(question.goes));
    }
    return {};
}

// Judges one answer without changing anything, so tries are left to Session. Checks run from form
// to content: can it be read, does it name known jobs once each, and only then is it right.
// Whatever fails before the last stage is unreadable and costs no try.
Grade Exercise::grade(const Question& question, std::string_view typed) const {
    if (question.kind == QuestionKind::on_time) {
        const std::optional<bool> on_time = read_on_time(typed);
        // Handled before the number reader is used, because this answer is a word: "maybe" is
        // asked again, while "late" for a job on time is wrong.
        if (!on_time) return unreadable(Hint::expected_on_time_late);
        return *on_time == question.on_time ? right() : wrong(Hint::on_time_rule);
    }

    const exercises::AnswerText answer = exercises::read_answer(typed);
    if (question.kind == QuestionKind::finish) {
        const std::optional<bool> same = is_finish_time(typed, question.finish);
        if (!same) return unreadable(Hint::expected_number);
        return *same ? right() : wrong(Hint::finish_rule);
    }

    const bool final_question =
        question.kind == QuestionKind::final_on_time || question.kind == QuestionKind::final_late;
    // Only the final questions accept the word, as the other lists cannot be empty. It skips the
    // number checks below and leaves named empty, so it is right when the list is empty and a
    // wrong try, not an unreadable one, when it is not.
    const bool none = final_question && says_none(typed);
    // Only a readable answer is a try: an empty one says nothing, and "none"
    // is how a list of no jobs is given.
    const Hint what_is_read = question.kind == QuestionKind::goes ? Hint::expected_one_job
                              : final_question                    ? Hint::expected_jobs_or_none
                                                                  : Hint::expected_jobs;
    if (!none && (answer.not_a_number || answer.jobs.empty())) return unreadable(what_is_read);
    // Two jobs typed here, as in "2, 3", are asked again and not counted as wrong.
    if (question.kind == QuestionKind::goes && answer.jobs.size() != 1) return unreadable(Hint::expected_one_job);

    // The jobs named, as EDD indices, each known and named once.
    std::vector<std::size_t> named;
    std::vector<char> seen(model_.job_count(), 0);
    if (!none) {
        for (const std::int64_t number : answer.jobs) {
            const auto found = index_of_number_.find(number);
            if (found == index_of_number_.end()) {
                // A number that is not in the table has no EDD index, so the hint carries the
                // number as typed. The first bad number in typed order decides the hint.
                Grade grade = unreadable(Hint::unknown_job);
                grade.number = number;
                return grade;
            }
            // Marks are kept by EDD index. Turning repeats away here lets the order check below
            // treat equal length as every job being named.
            if (seen[found->second]) {
                Grade grade = unreadable(Hint::repeated_job);
                grade.first = found->second;
                return grade;
            }
            seen[found->second] = 1;
            named.push_back(found->second);
        }
    }

    switch (question.kind) {
        case QuestionKind::order: {
            // The names are known and distinct, so a different length means jobs are missing. The
            // check also keeps std::mismatch() below within question.jobs, as it is given no end
            // for that list.
            if (named.size() != question.jobs.size()) return wrong(Hint::order_missing_jobs);
            // Finds the first place that differs. With 0, 1, 2 expected and 0, 2, 1 named, given
            // points to 2 and expected to 1. Everything before it agrees, so the given job has the
            // higher index.
            const auto [given, expected] = std::mismatch(named.begin(), named.end(), question.jobs.begin());
            if (given == named.end()) return right();
            // The job the answer puts where `expected` belongs stands later in
            // due-date order: due later, or due together and later in the table.
            const std::vector<Job>& jobs = model_.edd_jobs();
            // Here the given job comes first in the hint, with the later due date, then the job
            // that belongs in its place.
            if (jobs[*given].dj != jobs[*expected].dj) return wrong(Hint::order_due_dates, *given, *expected);
            // The pair is the other way round from the line above: first is the job higher up in
            // the table, which goes first when due dates are equal.
            return wrong(Hint::order_ties, *expected, *given);
        }
        // front() is safe to read: exactly one number was required above, and "none" is not
        // accepted for this question.
        case QuestionKind::goes: return named.front() == question.goes ? right() : wrong(Hint::goes_rule);
        // Compares order as well as content, so the right jobs listed out of EDD order are wrong.
        case QuestionKind::final_on_time: return named == question.jobs ? right() : wrong(Hint::final_rule);
        case QuestionKind::final_late: {
            // Sorts a copy, because the key keeps the drop order. If index 2 was dropped before
            // index 0, naming them either way round is right.
            std::vector<std::size_t> expected = question.jobs;
            std::sort(expected.begin(), expected.end());
            std::sort(named.begin(), named.end());
            return named == expected ? right() : wrong(Hint::late_rule);
        }
        // Both kinds have returned before this point; they are listed so that the switch names
        // every kind.
        case QuestionKind::finish:
        case QuestionKind::on_time: break;
    }
    return unreadable(Hint::expected_jobs);
}

std::string Exercise::hint_text(const Question& question, const Grade& grade, Language language) const {
    (void)question;
    const auto text = [language](ExtraKey key) { return std::string(ExtraTexts()(language, key)); };
    // Falls back to EDD index 0 when a grade has no job. The hints below that use it come from
    // grade() with their jobs set.
    const auto number = [this](std::optional<std::size_t> job) { return format_number(number_of(job.value_or(0))); };
    const std::vector<Job>& jobs = model_.edd_jobs();
    switch (grade.hint) {
        case Hint::none: return {};
        case Hint::expected_jobs: return text(ExtraKey::practice_hint_expected_jobs);
        case Hint::expected_number: return text(ExtraKey::practice_hint_expected_number);
        case Hint::expected_on_time_late: return text(ExtraKey::practice_hint_expected_on_time_late);
        case Hint::expected_one_job: return text(ExtraKey::practice_hint_expected_one_job);
        case Hint::expected_jobs_or_none: return text(ExtraKey::practice_hint_expected_jobs_or_none);
        case Hint::unknown_job:
            // Uses grade.number, not grade.first, since an unknown number leads to no job.
            return substitute(ExtraTexts()(language, ExtraKey::practice_hint_unknown_job),
                              {{"job", format_number(grade.number.value_or(0))}});
        case Hint::repeated_job:
            return substitute(ExtraTexts()(language, ExtraKey::practice_hint_repeated_job), {{"job", number(grade.first)}});
        case Hint::order_missing_jobs: return text(ExtraKey::practice_hint_order_missing_jobs);
        case Hint::order_due_dates:
            return substitute(ExtraTexts()(language, ExtraKey::practice_hint_order_due_dates),
                              {{"first", number(grade.first)},
                               {"first_due", format_number(jobs.at(grade.first.value_or(0)).dj)},
                               {"second", number(grade.second)},
                               {"second_due", format_number(jobs.at(grade.second.value_or(0)).dj)}});
        case Hint::order_ties:
            return substitute(ExtraTexts()(language, ExtraKey::practice_hint_order_ties),
                              {{"first", number(grade.first)},
                               {"first_row", std::to_string(row_of(grade.first.value_or(0)))},
                               {"second", number(grade.second)},
                               {"second_row", std::to_string(row_of(grade.second.value_or(0)))}});
        case Hint::finish_rule: return text(ExtraKey::practice_hint_finish_rule);
        case Hint::on_time_rule: return text(ExtraKey::practice_hint_on_time_rule);
        case Hint::goes_rule: return text(ExtraKey::practice_hint_goes_rule);
        case Hint::final_rule: return text(ExtraKey::practice_hint_final_rule);
        case Hint::late_rule: return text(ExtraKey::practice_hint_late_rule);
        case Hint::order_rule: return text(ExtraKey::practice_hint_order_rule);
    }
    return {};
}

// Keeps a pointer, so the exercise must outlive the session. There is one record per question from
// the start, and records_ and questions() share their index.
Session::Session(const Exercise& exercise) : exercise_(&exercise), records_(exercise.questions().size()) {}

const Question& Session::current() const {
    // Callers have to ask finished() first, as answer() does.
    if (finished()) throw std::out_of_range("the practice is finished");
    return exercise_->questions()[current_];
}

// A right answer moves on at once, and so does the second wrong one, which reveals the answer.
// Wrong then right moves on with right_first false; wrong twice takes tries_ to 1, then 2. After a
// reply that moved on, current() is already the next question, so a caller that wants the answered
// one must take it beforehand.
Session::Reply Session::answer(std::string_view typed) {
    Reply reply;
    if (finished()) return reply;
    reply.grade = exercise_->grade(current(), typed);
    // Returns before the answer is recorded, so unreadable input neither uses up a try nor shows
    // as a mistake.
    if (reply.grade.outcome == Outcome::unreadable) return reply;
    AnswerRecord& record = records_[current_];
    record.given.emplace_back(typed);
    if (reply.grade.outcome == Outcome::right) {
        record.right_first = tries_ == 0;
        reply.moved_on = true;
    } else if (++tries_ == 2) {
        record.revealed = true;
        reply.revealed = true;
        reply.moved_on = true;
    }
    if (reply.moved_on) {
        ++current_;
        // Must start again from 0, or a right first answer to the next question would not score.
        tries_ = 0;
    }
    return reply;
}

// A question got right at the second try, or revealed, scores nothing.
std::size_t Session::score() const {
    return static_cast<std::size_t>(
        std::count_if(records_.begin(), records_.end(), [](const AnswerRecord& record) { return record.right_first; }));
}

std::array<std::size_t, mistake_kind_count> Session::mistakes() const {
    std::array<std::size_t, mistake_kind_count> counts{};
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const AnswerRecord& record = records_[i];
        // A question counts once, by its first try: wrong then, it is a
        // mistake whether or not the second try was right.
        if (!record.given.empty() && !record.right_first) {
            // The enumerator is the index, so the values of MistakeKind must stay below
            // mistake_kind_count.
            ++counts[static_cast<std::size_t>(mistake_kind(exercise_->questions()[i].kind))];
        }
    }
    return counts;
}

}  // namespace hodgson::practice
