// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The optimality argument ends with a check that does not use Hodgson's
// algorithm: the dynamic program's count of the fewest late jobs
// (hodgson/steps/fewest_late.h). It takes O(jobs x on-time jobs): nothing
// for a lesson's table, seconds for 100,000 jobs. Tables where it would hold
// up the window have it worked out on a thread of its own; a newer table, or
// the window closing, gives up the count under way.

#include "hodgson/steps/step_model.h"

#include <QObject>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <thread>

namespace hodgson::ui::detail {

class FewestLateCheck final : public QObject {
    Q_OBJECT
public:
    // How the jobs in due-date order are counted: the dynamic program, or
    // for a test a count that shows what the thread is asked.
    using Count = std::function<std::optional<std::size_t>(std::span<const Job>, std::stop_token)>;

    explicit FewestLateCheck(QObject* parent = nullptr);
    FewestLateCheck(QObject* parent, Count count);
    ~FewestLateCheck() override;

    // Whether counting the model's jobs is too much work to do between two
    // paints of the window.
    static bool too_slow_for_the_event_loop(const steps::StepModel& model);

    // Starts counting the model's jobs, giving up the count under way;
    // `counted` follows on this object's thread.
    void start(std::shared_ptr<const steps::StepModel> model);
    // Gives up the count under way, asking it to stop rather than waiting for
    // it to finish; `counted` does not follow.
    void cancel();
    bool running() const { return running_; }

    // The work above which the count goes to a thread: about 10 ms in an
    // optimised build.
    static constexpr std::uint64_t event_loop_work = 16'000'000;

signals:
    void counted(std::shared_ptr<const steps::StepModel> model, std::size_t fewest_late);
    // The count threw (ran out of memory, say): it is written to standard
    // error as every failed command is, and no count follows.
    void failed(std::shared_ptr<const steps::StepModel> model);

private:
    // Runs on the worker: hands the failure to this object's thread.
    void report_failure(std::uint64_t generation, std::shared_ptr<const steps::StepModel> model,
                        std::exception_ptr error);

    Count count_;
    std::jthread worker_;
    std::uint64_t generation_ = 0;
    bool running_ = false;
};

}  // namespace hodgson::ui::detail
