// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/results_content.h"

#include "hodgson/extra_texts.h"
#include "hodgson/scheduler.h"
#include "hodgson/visual_form.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

namespace hodgson {
namespace {

std::string no_data_content(Language language) { return std::string(Texts{}(language, MessageKey::no_data)) + '\n'; }

// Pieces are made of whole lines of about this much stored text, and the
// work runs at most this many pieces ahead of the caller, so that a long
// trace is never held whole beside the caller's copy.
constexpr std::size_t piece_bytes = 64 * 1024;
constexpr std::size_t pieces_ahead = 16;

// Thrown inside the work to leave the scheduler when the caller has gone.
struct Stopped {};

// Builds the content of a table with rows piece by piece: whole lines of
// about piece_bytes of stored text, in display form in Persian. Sorts `jobs`
// in place.
template <typename Sink>
void build_pieces(std::vector<Job>& jobs, Language language, Sink&& hand_over) {
    ResultsLines lines(language);
    trace_schedule(jobs, language, [&](std::string_view line) {
        lines.add(line);
        if (lines.waiting() >= piece_bytes) hand_over(lines.take());
    });
    if (lines.waiting() != 0) hand_over(lines.take());
}

}  // namespace

void ResultsLines::add(std::string_view line) {
    stored_ += line;
    stored_ += "\n\n";
}

std::string ResultsLines::take() {
    if (language_ != Language::persian) return std::exchange(stored_, std::string());
    // The line breaks end paragraphs, so converting whole lines together is
    // converting each line on its own.
    std::string shown;
    converter_.append(stored_, shown);
    stored_.clear();
    return shown;
}

std::string results_content(std::vector<Job>& jobs, Language language) {
    if (jobs.empty()) return no_data_content(language);
    std::string content;
    build_pieces(jobs, language, [&content](std::string&& piece) { content += piece; });
    return content;
}

struct ResultsContentPieces::Work {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> ready;
    bool finished = false;
    bool stopping = false;
    std::exception_ptr failure;
    std::string handed_out;  // the piece the caller holds
    std::thread thread;

    void make(std::vector<Job> jobs, Language language) {
        try {
            build_pieces(jobs, language, [this](std::string&& piece) {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return stopping || ready.size() < pieces_ahead; });
                if (stopping) throw Stopped{};
                ready.push_back(std::move(piece));
                changed.notify_all();
            });
        } catch (const Stopped&) {
        } catch (...) {
            const std::lock_guard lock(mutex);
            failure = std::current_exception();
        }
        const std::lock_guard lock(mutex);
        finished = true;
        changed.notify_all();
    }
};

ResultsContentPieces::ResultsContentPieces(std::vector<Job>& jobs, Language language)
    : work_(std::make_unique<Work>()) {
    if (jobs.empty()) {
        work_->ready.push_back(no_data_content(language));
        work_->finished = true;
        return;
    }
    display_form_ = language == Language::persian;
    sort_by_due_date(jobs);
    work_->thread = std::thread(&Work::make, work_.get(), jobs, language);
}

ResultsContentPieces::~ResultsContentPieces() {
    {
        const std::lock_guard lock(work_->mutex);
        work_->stopping = true;
    }
    work_->changed.notify_all();
    if (work_->thread.joinable()) work_->thread.join();
}

std::string_view ResultsContentPieces::next() { return *take(true); }

std::optional<std::string_view> ResultsContentPieces::next_if_ready() { return take(false); }

std::optional<std::string_view> ResultsContentPieces::take(bool wait) {
    std::unique_lock lock(work_->mutex);
    if (wait) work_->changed.wait(lock, [&] { return !work_->ready.empty() || work_->finished; });
    if (!work_->ready.empty()) {
        work_->handed_out = std::move(work_->ready.front());
        work_->ready.pop_front();
        work_->changed.notify_all();
        return work_->handed_out;
    }
    if (!work_->finished) return std::nullopt;
    if (work_->failure) std::rethrow_exception(std::exchange(work_->failure, nullptr));
    return std::string_view();
}

}  // namespace hodgson
