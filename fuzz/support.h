// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Helpers shared by the fuzz targets.

#include "targets.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hodgson::fuzz::detail {

// 128-bit integers for the targets' own plain readings of sums and limits.
__extension__ typedef __int128 WideInt;

// Plain decimal of a 128-bit value, written digit by digit.
std::string decimal(WideInt value);

std::string_view as_text(Input data);

// Reports a property that does not hold; never returns.
[[noreturn]] void fail(const std::string& message);
inline void expect(bool holds, const std::string& message) {
    if (!holds) fail(message);
}

// Whether the character has the Unicode White_Space property, from the list
// of those characters written out.
bool is_white_space(char32_t c);

// Nothing but white space, tabs included (or nothing at all): a field of an
// empty row. Malformed UTF-8 is no white space.
bool blank_field(std::string_view field);

// visual_form, with any exception it throws reported as a finding.
std::string checked_visual_form(std::string_view text);

// The input shown in a failure message: printable ASCII as it stands, every
// other byte as \xNN; long inputs are cut.
std::string printable(std::string_view bytes);

// A fresh per-process directory for one target (nested names allowed, such as
// "export_pdf/with_font"), made on first use under the system's temporary
// directory and removed when the process ends normally.
const std::filesystem::path& work_directory(std::string_view name);

// Changes the working directory for the lifetime of the object.
class InDirectory {
public:
    explicit InDirectory(const std::filesystem::path& directory);
    ~InDirectory();
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;

private:
    std::filesystem::path previous_;
};

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, std::string_view bytes);

// Names of the files in the directory other than those listed.
std::vector<std::string> other_files(const std::filesystem::path& directory,
                                     std::initializer_list<std::string_view> expected);

// The project's Persian font, as shipped with the tests.
const std::string& shipped_font();

}  // namespace hodgson::fuzz::detail
