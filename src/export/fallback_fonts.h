// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Installed fonts for the characters that the document's own font cannot
// draw, found with fontconfig: the Persian font Vazir where it is installed,
// then DejaVu Sans, then any other font that has the character. Only single
// TrueType files are offered, since the PDF writer can embed nothing else;
// one that the caller finds unusable is refused and not offered again.

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace hodgson::detail {

class FallbackFonts {
public:
    FallbackFonts();
    ~FallbackFonts();
    FallbackFonts(const FallbackFonts&) = delete;
    FallbackFonts& operator=(const FallbackFonts&) = delete;

    // A font file with a glyph for the character, or nothing when no
    // installed font has one.
    std::optional<std::filesystem::path> file_for(char32_t c);

    // Tells that a file offered earlier turned out to be unusable, so that
    // the next best is offered instead.
    void refuse(const std::filesystem::path& file);

private:
    struct Candidate;

    std::vector<Candidate> candidates_;  // in order of preference
    std::unordered_map<char32_t, std::optional<std::filesystem::path>> chosen_;
};

}  // namespace hodgson::detail
