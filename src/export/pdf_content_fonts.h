// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The one choice of fonts for every PDF the application writes (the saved
// result and the exercise sheets), as export.h describes it for save_pdf: in
// Persian the font file Vazir.ttf of the working directory when there is one,
// otherwise Helvetica with installed fonts for the characters it lacks.

#include "hodgson/texts.h"
#include "pdf_document.h"
#include "pdf_fonts.h"

#include <memory>
#include <variant>

namespace hodgson::detail {

struct ContentFonts {
    std::unique_ptr<PdfFonts> fonts;
    bool persian_font = false;  // whether the Persian font file draws first
};

// A Persian font file that exists but cannot be used fails with font_unusable.
std::variant<ContentFonts, Failure> content_fonts(PdfDocument& document, Language language);

}  // namespace hodgson::detail
