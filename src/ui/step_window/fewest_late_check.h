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
#include <memory>
#include <thread>

namespace hodgson::ui::detail {

class FewestLateCheck final : public QObject {
    Q_OBJECT
public:
    explicit FewestLateCheck(QObject* parent = nullptr);
    ~FewestLateCheck() override;

    // Whether counting the model's jobs is too much work to do between two
    // paints of the window.
    static bool too_slow_for_the_event_loop(const steps::StepModel& model);

    // Starts counting the model's jobs, giving up the count under way;
    // `counted` follows on this object's thread.
    void start(std::shared_ptr<const steps::StepModel> model);
    // Gives up the count under way; `counted` does not follow.
    void cancel();
    bool running() const { return running_; }

    // The work above which the count goes to a thread: about 10 ms in an
    // optimised build.
    static constexpr std::uint64_t event_loop_work = 16'000'000;

signals:
    void counted(std::shared_ptr<const steps::StepModel> model, std::size_t fewest_late);

private:
    std::jthread worker_;
    std::uint64_t generation_ = 0;
    bool running_ = false;
};

}  // namespace hodgson::ui::detail
