// SPDX-License-Identifier: GPL-3.0-or-later

#include "fallback_fonts.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <string_view>

namespace hodgson::detail {
namespace {

// In order of preference: the Persian font the application is made for, then
// a font that most systems have and that covers Arabic script.
constexpr std::string_view preferred_families[] = {"Vazir", "Vazirmatn", "DejaVu Sans"};

template <typename T, void (*destroy)(T*)>
struct Destroyer {
    void operator()(T* value) const { destroy(value); }
};
using ConfigPointer = std::unique_ptr<FcConfig, Destroyer<FcConfig, FcConfigDestroy>>;
using PatternPointer = std::unique_ptr<FcPattern, Destroyer<FcPattern, FcPatternDestroy>>;
using FontSetPointer = std::unique_ptr<FcFontSet, Destroyer<FcFontSet, FcFontSetDestroy>>;

bool is_single_truetype_font(FcPattern* font) {
    FcChar8* format = nullptr;
    int index = 0;
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch) return false;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch && index != 0) return false;
    return std::string_view(reinterpret_cast<const char*>(format)) == "TrueType";
}

}  // namespace

struct FallbackFonts::Candidate {
    std::filesystem::path file;
    FcCharSet* charset = nullptr;
    bool refused = false;
};

FallbackFonts::FallbackFonts() {
    // A configuration of its own, read now: it follows FONTCONFIG_FILE as it
    // is at this moment and is not shared with anything else in the process.
    const ConfigPointer config(FcInitLoadConfigAndFonts());
    if (!config) return;
    const PatternPointer pattern(FcPatternCreate());
    if (!pattern) return;
    for (const std::string_view family : preferred_families) {
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(std::string(family).c_str()));
    }
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const FontSetPointer fonts(FcFontSort(config.get(), pattern.get(), FcFalse, nullptr, &result));
    if (!fonts) return;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* file = nullptr;
        FcCharSet* charset = nullptr;
        if (!is_single_truetype_font(font) || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) {
            continue;
        }
        Candidate candidate;
        candidate.file = reinterpret_cast<const char*>(file);
        candidate.charset = FcCharSetCopy(charset);
        candidates_.push_back(std::move(candidate));
    }
}

FallbackFonts::~FallbackFonts() {
    for (Candidate& candidate : candidates_) FcCharSetDestroy(candidate.charset);
}

std::optional<std::filesystem::path> FallbackFonts::file_for(char32_t c) {
    const auto known = chosen_.find(c);
    if (known != chosen_.end()) return known->second;
    std::optional<std::filesystem::path> file;
    for (Candidate& candidate : candidates_) {
        if (!candidate.refused && FcCharSetHasChar(candidate.charset, c)) {
            file = candidate.file;
            break;
        }
    }
    chosen_.emplace(c, file);
    return file;
}

void FallbackFonts::refuse(const std::filesystem::path& file) {
    for (Candidate& candidate : candidates_) {
        if (candidate.file == file) candidate.refused = true;
    }
    std::erase_if(chosen_, [&file](const auto& entry) { return entry.second == file; });
}

}  // namespace hodgson::detail
