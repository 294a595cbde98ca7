// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Why a save failed, in the user's words: every save of the application
// (results, job tables, charts, sheets) names its reason through this one
// rule, so that the same failure reads the same wherever it happens.

#include "hodgson/export/export.h"
#include "hodgson/texts.h"

#include <exception>
#include <string>

namespace hodgson {

// The reason for a failed result, a sentence ending in a full stop, in the
// given language: named by the system's error number where it tells the user
// something (a missing folder, no permission, a full disk ...), else by the
// kind of failure; an error that has no words of its own is given as the
// system describes it.
std::string failure_reason(const ExportResult& result, Language language);

// A save that ended in an exception, as the result to report: memory that
// ran out is no_memory (ENOMEM) wherever it happened; a system error is
// write_failed with its error number; anything else is unexpected, with what
// it said in the message. For a `catch (...)` around any save.
ExportResult result_of_exception(std::exception_ptr error);

}  // namespace hodgson
