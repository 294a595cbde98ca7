#include "hodgson/ui/job_scheduler_app.h"
namespace hodgson::ui {
void JobSchedulerApp::save_text() {}
void JobSchedulerApp::save_pdf() {}
void JobSchedulerApp::save_results(const char*, const SaveFileRequest&, SaveFormat) {}
}
