// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Files for tests: whole-file reads and writes, and the fixtures shipped with
// the tests. Failures throw, so that the helpers serve GoogleTest and QtTest
// alike.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hodgson_test {

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, std::string_view bytes);

// tests/fixtures in the source tree.
std::filesystem::path fixtures_dir();

// The Persian font shipped with the tests.
std::filesystem::path fixture_font();

// A file of tests/fixtures/golden, byte for byte.
std::string golden_file(std::string_view name);

// The lines of a text, without their line ends; no extra line after a final
// line end.
std::vector<std::string> lines_of(std::string_view text);

}  // namespace hodgson_test
