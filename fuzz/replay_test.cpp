// SPDX-License-Identifier: GPL-3.0-or-later

// Replays the fuzz inputs kept in the repository through the fuzz targets:
// the seed corpus (fuzz/corpus/<target>/) and every input that once made a
// target fail (tests/fixtures/fuzz/<target>/), which must pass once fixed.

#include "targets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using hodgson::fuzz::FuzzFinding;

std::vector<fs::path> inputs_of(std::string_view target) {
    std::vector<fs::path> files;
    for (const fs::path& root : {fs::path(HODGSON_FUZZ_CORPUS_DIR), fs::path(HODGSON_FUZZ_REGRESSIONS_DIR)}) {
        const fs::path directory = root / target;
        if (!fs::is_directory(directory)) continue;
        for (const auto& entry : fs::directory_iterator(directory)) {
            if (entry.is_regular_file() && !entry.path().filename().string().starts_with(".")) {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::uint8_t> bytes_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> target_names() {
    std::vector<std::string> names;
    for (const auto& target : hodgson::fuzz::targets()) names.emplace_back(target.name);
    return names;
}

class FuzzReplay : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        hodgson::fuzz::set_failure_handler([](const std::string& message) { throw FuzzFinding(message); });
    }
    void TearDown() override { hodgson::fuzz::set_failure_handler(nullptr); }
};

TEST_P(FuzzReplay, EveryKeptInputPasses) {
    const hodgson::fuzz::Target* target = hodgson::fuzz::find_target(GetParam());
    ASSERT_NE(target, nullptr);
    const std::vector<fs::path> files = inputs_of(GetParam());
    // Every target has seeds, so an empty list means the folders were not found.
    ASSERT_FALSE(files.empty()) << "no inputs for " << GetParam() << " under " << HODGSON_FUZZ_CORPUS_DIR;
    for (const fs::path& file : files) {
        const std::vector<std::uint8_t> bytes = bytes_of(file);
        try {
            hodgson::fuzz::run(*target, bytes);
        } catch (const FuzzFinding& finding) {
            ADD_FAILURE() << file.string() << ": " << finding.what();
        } catch (const std::exception& error) {
            ADD_FAILURE() << file.string() << ": exception " << error.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(target_names()),
                         [](const testing::TestParamInfo<std::string>& param_info) { return param_info.param; });

}  // namespace
