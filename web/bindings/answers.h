// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What every binding shares: the language named by the page, the page's
// table as the libraries' rows, a faulty table as an answer, and a failure
// inside the libraries (a thrown error, memory running out) turned into an
// answer with "failure" instead of a module that stops.

#include "json_writer.h"
#include "table_input.h"

#include "hodgson/jobs.h"
#include "hodgson/texts.h"

#include <emscripten/val.h>

#include <exception>
#include <new>
#include <span>
#include <string>
#include <vector>

namespace hodgson::web {

Language language_of(const std::string& name);

// The page's table: an array of rows, each an array of the three texts, or
// that array's JSON text (rows_from_json), which crosses into the module far
// faster than thousands of arrays.
std::vector<JobFields> fields_of(const emscripten::val& rows);

// Rows as the page's table holds them: a JSON array of three texts each.
std::string rows_json(std::span<const JobFields> rows);

std::string fault_answer(const TableFault& fault);

// The window's warning for the first faulty row of the page's table, with
// the row and field to mark, as Calculate gives it.
std::string collect_fault_answer(const CollectResult& collected, Language language);

// Runs `work`, turning anything it throws into an answer the page shows.
template <typename Work>
std::string guarded(const Work& work) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        return JsonObject().boolean("ok", false).text("failure", "out of memory").finish();
    } catch (const std::exception& error) {
        return JsonObject().boolean("ok", false).text("failure", error.what()).finish();
    } catch (...) {
        return JsonObject().boolean("ok", false).text("failure", "unknown error").finish();
    }
}

}  // namespace hodgson::web
