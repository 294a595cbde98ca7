// SPDX-License-Identifier: GPL-3.0-or-later

// Replays the fuzz inputs kept in the repository through every fuzz target of
// fuzz/targets.txt: the empty input, which the fuzzer tries first, the whole
// seed corpus (fuzz/corpus/<target>/) and every input that once made a target
// fail (tests/fixtures/fuzz/<target>/), which must pass once fixed. A target
// whose checks no longer match the library fails here, with the normal tests,
// instead of stopping the fuzzer at its first input.

#include "targets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using hodgson::fuzz::FuzzFinding;

// The regular files of one directory, hidden ones left out; none when the
// directory does not exist.
std::vector<fs::path> files_in(const fs::path& directory) {
    std::vector<fs::path> files;
    if (!fs::is_directory(directory)) return files;
    for (const auto& entry : fs::directory_iterator(directory)) {
        if (entry.is_regular_file() && !entry.path().filename().string().starts_with(".")) {
            files.push_back(entry.path());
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

// One input through the target; a finding or an exception fails the test,
// naming the input.
void replay(const hodgson::fuzz::Target& target, std::span<const std::uint8_t> bytes, const std::string& name) {
    try {
        hodgson::fuzz::run(target, bytes);
    } catch (const FuzzFinding& finding) {
        ADD_FAILURE() << name << ": " << finding.what();
    } catch (const std::exception& error) {
        ADD_FAILURE() << name << ": exception " << error.what();
    }
}

TEST_P(FuzzReplay, EmptyInputPasses) {
    const hodgson::fuzz::Target* target = hodgson::fuzz::find_target(GetParam());
    ASSERT_NE(target, nullptr);
    replay(*target, {}, "the empty input");
}

TEST_P(FuzzReplay, EveryKeptInputPasses) {
    const hodgson::fuzz::Target* target = hodgson::fuzz::find_target(GetParam());
    ASSERT_NE(target, nullptr);
    const fs::path seeds = fs::path(HODGSON_FUZZ_CORPUS_DIR) / GetParam();
    std::vector<fs::path> files = files_in(seeds);
    // scripts/fuzz starts every target from its seeds: none means the folder is missing.
    ASSERT_FALSE(files.empty()) << "no seeds in " << seeds.string();
    for (fs::path& file : files_in(fs::path(HODGSON_FUZZ_REGRESSIONS_DIR) / GetParam())) {
        files.push_back(std::move(file));
    }
    for (const fs::path& file : files) replay(*target, bytes_of(file), file.string());
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(target_names()),
                         [](const testing::TestParamInfo<std::string>& param_info) { return param_info.param; });

}  // namespace
