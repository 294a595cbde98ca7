// SPDX-License-Identifier: GPL-3.0-or-later

#include "step_window/fewest_late_check.h"

#include "hodgson/steps/fewest_late.h"

#include <QMetaObject>

#include <exception>
#include <iostream>
#include <utility>

namespace hodgson::ui::detail {

FewestLateCheck::FewestLateCheck(QObject* parent)
    : FewestLateCheck(parent, [](std::span<const Job> jobs, std::stop_token stop) {
          return steps::fewest_late_jobs(jobs, std::move(stop));
      }) {}

FewestLateCheck::FewestLateCheck(QObject* parent, Count count) : QObject(parent), count_(std::move(count)) {}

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
        // Nothing may leave a thread's body: an exception there ends the program.
        std::optional<std::size_t> fewest;
        try {
            fewest = count_(model->edd_jobs(), stop);
        } catch (...) {
            report_failure(generation, model, std::current_exception());
            return;
        }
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

void FewestLateCheck::report_failure(std::uint64_t generation, std::shared_ptr<const steps::StepModel> model,
                                     std::exception_ptr error) {
    std::string what = "unknown exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        what = thrown.what();
    } catch (...) {
    }
    QMetaObject::invokeMethod(
        this,
        [this, generation, model = std::move(model), what = std::move(what)] {
            if (generation != generation_) return;
            running_ = false;
            std::cerr << "hodgson-scheduler: Step by Step failed: " << what << std::endl;
            emit failed(model);
        },
        Qt::QueuedConnection);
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
