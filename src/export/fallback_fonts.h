// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Installed fonts for the characters that the document's own font cannot
// draw, found with fontconfig, best first: the Persian font Vazir where it is
// installed, then DejaVu Sans, then the fonts that cover Persian (language
// "fa"), then any other. Only TrueType fonts are offered (the first face of a
// file), since the PDF writer can embed nothing else; whether a file really is
// a single usable font is for the font file reader to say.
//
// Asking fontconfig for the installed fonts takes far longer than writing a
// short PDF, so the answer is kept for the process and shared by every PDF.
// It is asked again only when FONTCONFIG_FILE names another configuration
// than before, as the tests do to choose the fonts a PDF may find.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hodgson::detail {

class FallbackFonts {
public:
    // The installed fonts of the configuration that FONTCONFIG_FILE names now
    // (fontconfig's own when it is not set). Safe to call from any thread.
    static std::shared_ptr<const FallbackFonts> installed();

    ~FallbackFonts();
    FallbackFonts(const FallbackFonts&) = delete;
    FallbackFonts& operator=(const FallbackFonts&) = delete;

    // The font files that fontconfig says have a glyph for every one of the
    // characters, best first.
    std::vector<std::filesystem::path> files_with(std::u32string_view chars) const;

private:
    FallbackFonts();
    struct Candidate;

    std::vector<Candidate> candidates_;  // in order of preference
};

}  // namespace hodgson::detail
