// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/results_content.h"

#include "hodgson/scheduler.h"
#include "hodgson/visual_form.h"

namespace hodgson {

std::string results_content(std::vector<Job>& jobs, Language language) {
    if (jobs.empty()) return std::string(Texts{}(language, MessageKey::no_data)) + '\n';
    std::string content;
    trace_schedule(jobs, language, [&](std::string_view line) {
        if (language == Language::persian) {
            content += visual_form(line);
        } else {
            content += line;
        }
        content += "\n\n";
    });
    return content;
}

}  // namespace hodgson
