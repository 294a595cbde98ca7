// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// One PDF document being built with libharu: its error state, its fonts, its
// pages and, at the end, its bytes.

#include "hodgson/export/export.h"
#include "libharu_internals.h"

#include <hpdf.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace hodgson::detail {

// A failure while building: the status to report and what happened.
struct Failure {
    ExportStatus status;
    std::string message;
};

// An embedded TrueType font, drawn with UTF-8 text.
struct TrueTypeFont {
    HPDF_Font font = nullptr;
    HPDF_FontDef definition = nullptr;
};

class PdfDocument {
public:
    PdfDocument();
    // The writer keeps the address of errors_ for its error handler: a
    // document stays where it was made.
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;
    PdfDocument(PdfDocument&&) = delete;
    PdfDocument& operator=(PdfDocument&&) = delete;

    // The failure of a step, when the writer reported one.
    std::optional<Failure> failed(std::string_view step) const;
    // The failure of a step that did not give what it should.
    Failure failure(std::string_view step) const;

    // The standard font, not embedded; null when the writer fails.
    HPDF_Font helvetica();

    // A font whose bytes have passed the TrueType check, embedded with the
    // glyphs the document draws, with a ToUnicode map that readers
    // understand. The writer reads these bytes and no file. `registered_name`,
    // when given, is the name the writer knows it by. On failure, why it
    // cannot be used; the document stays usable.
    std::variant<TrueTypeFont, std::string> load_truetype(std::string bytes,
                                                         std::optional<std::string_view> registered_name);

    // A US Letter page with its text object begun; null when the writer fails.
    HPDF_Page new_page();

    // Hands the finished document's bytes to `write` a piece at a time.
    std::optional<Failure> save(const std::function<void(std::string_view)>& write);

private:
    // The writer calls on_error for every error; the document is unusable
    // after one, so only the first is kept.
    struct Errors {
        HPDF_STATUS error = HPDF_OK;
        HPDF_STATUS detail = 0;
    };
    static void HPDF_STDCALL on_error(HPDF_STATUS error, HPDF_STATUS detail, void* data);
    std::string error_text() const;
    struct EmbeddedFont {
        HPDF_FontDef definition = nullptr;  // once the writer has loaded the font
        libharu::FontBytes font;
    };

    std::variant<TrueTypeFont, std::string> try_load_truetype(EmbeddedFont& embedded,
                                                             std::optional<std::string_view> registered_name);
    // Adds every part of every composite glyph drawn to what is embedded.
    void embed_glyph_parts();

    struct Closer {
        void operator()(HPDF_Doc document) const { HPDF_Free(document); }
    };

    Errors errors_;
    // The writer reads the fonts' bytes until the document is saved: they
    // outlive it, at addresses that never change (a deque does not move its
    // elements when it grows at the end).
    std::deque<EmbeddedFont> embedded_;
    std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, Closer> document_;
    bool utf8_enabled_ = false;
};

}  // namespace hodgson::detail
