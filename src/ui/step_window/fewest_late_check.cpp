// SPDX-License-Identifier: GPL-3.0-or-later

#include "step_window/fewest_late_check.h"

#include "hodgson/steps/fewest_late.h"

#include <QMetaObject>

#include <utility>

namespace hodgson::ui::detail {

FewestLateCheck::FewestLateCheck(QObject* parent) : QObject(parent) {}

// The jthread asks the count to stop and waits for it: at most one job's
// step of the dynamic program. What it posted dies with this object.
FewestLateCheck::~FewestLateCheck() = default;

bool FewestLateCheck::too_slow_for_the_event_loop(const steps::StepModel& model) {
    // Each job is weighed against at most every count of on-time jobs.
    const auto jobs = static_cast<std::uint64_t>(model.job_count());
    const auto on_time = static_cast<std::uint64_t>(model.on_time().size());
    return jobs * (on_time + 1) > event_loop_work;
}

void FewestLateCheck::start(std::shared_ptr<const steps::StepModel> model) {
    cancel();
    running_ = true;
    const std::uint64_t generation = generation_;
    worker_ = std::jthread([this, generation, model = std::move(model)](std::stop_token stop) {
        const std::optional<std::size_t> fewest = steps::fewest_late_jobs(model->edd_jobs(), stop);
        if (!fewest) return;
        QMetaObject::invokeMethod(
            this,
            [this, generation, model, count = *fewest] {
                if (generation != generation_) return;
                running_ = false;
                emit counted(model, count);
            },
            Qt::QueuedConnection);
    });
}

void FewestLateCheck::cancel() {
    ++generation_;
    running_ = false;
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
}

}  // namespace hodgson::ui::detail
