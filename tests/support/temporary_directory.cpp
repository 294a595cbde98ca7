// SPDX-License-Identifier: GPL-3.0-or-later

#include "temporary_directory.h"

#include <stdlib.h>

#include <algorithm>
#include <stdexcept>
#include <system_error>

namespace hodgson_test {

// Gives a test a folder of its own and can make a folder the working directory, undoing both in
// destructors. In WorkingDirectory the ScopedWorkingDirectory member is destroyed before the
// TemporaryDirectory base, so the process leaves the folder before it is removed. mkdtemp writes
// the final name over the X's in pattern, which is why path_ is set afterwards.
TemporaryDirectory::TemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hodgson-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    // Entries a test made read-only must not keep the folder from going.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // Removing an entry needs write and search permission on the folder holding it, so only
        // folders are changed, each before the iterator descends into it.
        if (it->is_directory(ignored)) {
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        }
    }
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TemporaryDirectory::entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
    // Directory iteration has no specified order; sorting lets tests compare the whole list.
    std::sort(names.begin(), names.end());
    return names;
}

ScopedWorkingDirectory::ScopedWorkingDirectory(const std::filesystem::path& directory)
    : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(directory);
}

ScopedWorkingDirectory::~ScopedWorkingDirectory() {
    // The error is dropped because an exception leaving a destructor would end the program.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

}  // namespace hodgson_test
