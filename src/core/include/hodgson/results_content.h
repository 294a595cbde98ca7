// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The text a calculation leaves in the results area, as the window shows it
// and as the command-line tool saves it: every trace line followed by an
// empty line, each line in display form (visual_form) when the language is
// Persian; or, for a table without rows, the no-data line in its stored form
// followed by one line break.

#include "hodgson/jobs.h"
#include "hodgson/texts.h"

#include <string>
#include <vector>

namespace hodgson {

// Sorts `jobs` in place into due-date order, as the calculation does.
std::string results_content(std::vector<Job>& jobs, Language language);

}  // namespace hodgson
