// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Scratch folders for tests, removed again however the test ends.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hodgson_test {

// A new empty folder under the system's temporary folder, removed with all
// it holds (read-only entries included) when the object goes.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
    // Names of the entries in the folder, sorted.
    std::vector<std::string> entries() const;

private:
    std::filesystem::path path_;
};

// Makes a folder the working directory for the object's lifetime; the
// previous one comes back even when a check ends the test early.
class ScopedWorkingDirectory {
public:
    explicit ScopedWorkingDirectory(const std::filesystem::path& directory);
    ~ScopedWorkingDirectory();
    ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
    ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

private:
    std::filesystem::path previous_;
};

// A temporary folder that is the working directory while the object lives.
class WorkingDirectory : public TemporaryDirectory {
public:
    WorkingDirectory() : entered_(path()) {}

private:
    ScopedWorkingDirectory entered_;
};

}  // namespace hodgson_test
