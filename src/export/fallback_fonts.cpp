// SPDX-License-Identifier: GPL-3.0-or-later

#include "fallback_fonts.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <mutex>
#include <optional>

namespace hodgson::detail {
namespace {

// In order of preference: the Persian font the application is made for, then
// a font that most systems have and that covers Arabic script.
constexpr std::string_view preferred_families[] = {"Vazir", "Vazirmatn", "DejaVu Sans"};

// Among the other fonts, those made for Persian come first, so that a
// Persian word finds one font with all its letters.
constexpr std::string_view preferred_language = "fa";

// Makes a C destroy function a stateless deleter, so the pointers below release their objects on
// every return path.
template <typename T, void (*destroy)(T*)>
struct Destroyer {
    void operator()(T* value) const { destroy(value); }
};
using ConfigPointer = std::unique_ptr<FcConfig, Destroyer<FcConfig, FcConfigDestroy>>;
using PatternPointer = std::unique_ptr<FcPattern, Destroyer<FcPattern, FcPatternDestroy>>;
using FontSetPointer = std::unique_ptr<FcFontSet, Destroyer<FcFontSet, FcFontSetDestroy>>;
using LangSetPointer = std::unique_ptr<FcLangSet, Destroyer<FcLangSet, FcLangSetDestroy>>;

// A pattern that names no format is refused, but one without an index counts as face 0. The format
// text stays the pattern's own and is not freed.
bool is_first_truetype_face(FcPattern* font) {
    FcChar8* format = nullptr;
    int index = 0;
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch) return false;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch && index != 0) return false;
    return std::string_view(reinterpret_cast<const char*>(format)) == "TrueType";
}

const FcChar8* fc_text(const std::string& text) { return reinterpret_cast<const FcChar8*>(text.c_str()); }

}  // namespace

// Holds one counted reference to the charset, given back by ~FallbackFonts; copying a Candidate
// copies the bare pointer and takes no new reference.
struct FallbackFonts::Candidate {
    std::filesystem::path file;
    FcCharSet* charset = nullptr;
};

// Every early return leaves candidates_ empty, so files_with then finds nothing.
FallbackFonts::FallbackFonts() {
    // A configuration of its own, read now: it follows FONTCONFIG_FILE as it
    // is at this moment and is not shared with anything else in the process.
    const ConfigPointer config(FcInitLoadConfigAndFonts());
    if (!config) return;
    const PatternPointer pattern(FcPatternCreate());
    const LangSetPointer languages(FcLangSetCreate());
    if (!pattern || !languages) return;
    for (const std::string_view family : preferred_families) {
        FcPatternAddString(pattern.get(), FC_FAMILY, fc_text(std::string(family)));
    }
    FcLangSetAdd(languages.get(), fc_text(std::string(preferred_language)));
    FcPatternAddLangSet(pattern.get(), FC_LANG, languages.get());
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    // FcFontSort expects a pattern that has been through the configuration's rules and then the
    // defaults, in this order.
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    // FcFalse keeps fonts that add no characters to those before them. If one font has only "a"
    // and the next only "b", trimming could drop a third that has both, the one files_with needs
    // for "ab".
    const FontSetPointer fonts(FcFontSort(config.get(), pattern.get(), FcFalse, nullptr, &result));
    if (!fonts) return;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* file = nullptr;
        FcCharSet* charset = nullptr;
        if (!is_first_truetype_face(font) || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) {
            continue;
        }
        Candidate candidate;
        candidate.file = reinterpret_cast<const char*>(file);
        // The charset belongs to the font's pattern, and the font set and configuration go when
        // the constructor ends, so the candidate takes a reference of its own.
        candidate.charset = FcCharSetCopy(charset);
        candidates_.push_back(std::move(candidate));
    }
}

FallbackFonts::~FallbackFonts() {
    for (Candidate& candidate : candidates_) FcCharSetDestroy(candidate.charset);
}

// The lock is held while fonts load, so callers arriving together wait for one load. An unset
// variable and an empty one count as different configurations. Callers holding the previous object
// keep it alive after a reload.
std::shared_ptr<const FallbackFonts> FallbackFonts::installed() {
    static std::mutex mutex;
    static std::optional<std::string> configuration;
    static std::shared_ptr<const FallbackFonts> fonts;
    const std::lock_guard lock(mutex);
    const char* file = std::getenv("FONTCONFIG_FILE");
    std::optional<std::string> now = file ? std::optional<std::string>(file) : std::nullopt;
    if (!fonts || now != configuration) {
        // The configuration is recorded only after loading, so a load that throws leaves the old
        // pair in step.
        fonts.reset(new FallbackFonts());
        configuration = std::move(now);
    }
    return fonts;
}

// Keeps the order of candidates_. Empty `chars` gives every candidate, and no files come back when
// no single font has all the characters.
std::vector<std::filesystem::path> FallbackFonts::files_with(std::u32string_view chars) const {
    std::vector<std::filesystem::path> files;
    for (const Candidate& candidate : candidates_) {
        bool has_all = true;
        for (const char32_t c : chars) has_all = has_all && FcCharSetHasChar(candidate.charset, c);
        if (has_all) files.push_back(candidate.file);
    }
    return files;
}

}  // namespace hodgson::detail
