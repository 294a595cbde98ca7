// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hodgson/ui/job_scheduler_app.h"

namespace hodgson::ui {

// Marks a change to the table's rows and widgets for as long as it lives
// (see job_table.cpp); the outermost one does what the change's own focus,
// scroll and resize events asked for as it ends.
class JobSchedulerApp::TableChange {
public:
    explicit TableChange(JobSchedulerApp& app) : app_(app) { ++app_.table_changes_; }
    ~TableChange() {
        if (--app_.table_changes_ == 0) app_.run_requested_placement();
    }
    TableChange(const TableChange&) = delete;
    TableChange& operator=(const TableChange&) = delete;

private:
    JobSchedulerApp& app_;
};

}  // namespace hodgson::ui
