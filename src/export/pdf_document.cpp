// SPDX-License-Identifier: GPL-3.0-or-later

#include "pdf_document.h"

#include "hodgson/export/truetype_check.h"
#include "libharu_internals.h"
#include "unicode_map.h"

#include <cstdio>
#include <new>

namespace hodgson::detail {

// `data` is the address of errors_ given to HPDF_New. The handler returns normally, so the failing
// call returns to its caller, which has to check the result or errors_. HPDF_OK in `error` means
// nothing is recorded yet.
void HPDF_STDCALL PdfDocument::on_error(HPDF_STATUS error, HPDF_STATUS detail, void* data) {
    auto* errors = static_cast<Errors*>(data);
    if (errors->error == HPDF_OK) {
        errors->error = error;
        errors->detail = detail;
    }
}

// errors_ is declared before document_, so it already exists when its address is handed over. A
// null document means that the writer could not be created.
PdfDocument::PdfDocument() : document_(HPDF_New(on_error, &errors_)) {
    if (!document_) throw std::bad_alloc();
    HPDF_SetCompressionMode(document_.get(), HPDF_COMP_ALL);
}

std::string PdfDocument::error_text() const {
    // The longest text, with 32-bit values, takes 47 characters and the terminator, so 64 bytes
    // suffice.
    char text[64];
    std::snprintf(text, sizeof text, "PDF writer error 0x%04X (detail %u)", static_cast<unsigned>(errors_.error),
                  static_cast<unsigned>(errors_.detail));
    return text;
}

std::optional<Failure> PdfDocument::failed(std::string_view step) const {
    if (errors_.error == HPDF_OK) return std::nullopt;
    return failure(step);
}

// Gives a failure even when the writer recorded no error, as when a call merely returned null; the
// message then says "no result".
Failure PdfDocument::failure(std::string_view step) const {
    return Failure{ExportStatus::pdf_failed,
                   std::string(step) + ": " + (errors_.error == HPDF_OK ? std::string("no result") : error_text())};
}

HPDF_Font PdfDocument::helvetica() {
    HPDF_Font font = HPDF_GetFont(document_.get(), "Helvetica", "WinAnsiEncoding");
    // Looks at the recorded error rather than the pointer, so an error left by an earlier step
    // also gives null.
    return errors_.error == HPDF_OK ? font : nullptr;
}

std::variant<TrueTypeFont, std::string> PdfDocument::load_truetype(std::string bytes,
                                                                   std::optional<std::string_view> registered_name) {
    // The entry is made first and filled in place, because the writer keeps using the address of
    // these bytes.
    EmbeddedFont& embedded = embedded_.emplace_back();
    embedded.font.bytes = std::move(bytes);
    auto loaded = try_load_truetype(embedded, registered_name);
    if (std::holds_alternative<TrueTypeFont>(loaded)) return loaded;
    // Once the writer holds a definition of the font it may still read the
    // bytes when it saves, so they stay; otherwise nothing of them is kept.
    if (!embedded.definition) embedded_.pop_back();
    // A font the writer refuses leaves the document as it was, so that
    // another font can be tried.
    if (errors_.error != HPDF_OK) {
        // Both records must be cleared: the writer's own, or its later calls would keep failing,
        // and errors_, or failed() would report this font. The reason is already copied into
        // `loaded`.
        HPDF_ResetError(document_.get());
        errors_ = {};
    }
    return loaded;
}

// Needs the flags of all glyphs drawn, so it runs after the last text and before the writer builds
// the file.
void PdfDocument::embed_glyph_parts() {
    for (const EmbeddedFont& embedded : embedded_) {
        if (libharu::is_truetype(embedded.definition)) {
            add_glyph_parts(embedded.font.bytes, libharu::glyph_flags(embedded.definition));
        }
    }
}

std::variant<TrueTypeFont, std::string> PdfDocument::try_load_truetype(
    EmbeddedFont& embedded, std::optional<std::string_view> registered_name) {
    // The "UTF-8" encoding requested below exists only after this call. The flag is set on success
    // alone, so the encodings are enabled once per document.
    if (!utf8_enabled_) {
        if (HPDF_UseUTFEncodings(document_.get()) != HPDF_OK) return error_text();
        utf8_enabled_ = true;
    }
    const char* loaded = libharu::load_truetype(document_.get(), embedded.font);
    HPDF_FontDef definition = loaded ? HPDF_GetFontDef(document_.get(), loaded) : nullptr;
    // Recorded before the checks, because load_truetype decides by it whether the bytes must stay
    // after a failure.
    embedded.definition = definition;
    if (!libharu::is_truetype(definition) || errors_.error != HPDF_OK) {
        return errors_.error != HPDF_OK ? error_text() : std::string("the PDF writer cannot load it");
    }
    // The document keeps the font's own PostScript name; the writer finds the
    // font by the registered one.
    const std::string name = registered_name ? std::string(*registered_name) : std::string(loaded);
    // Renaming has to come before HPDF_GetFont, which looks the font up by this name.
    if (registered_name) libharu::rename(definition, name);
    HPDF_Font font = HPDF_GetFont(document_.get(), name.c_str(), "UTF-8");
    if (!font || errors_.error != HPDF_OK) return error_text();
    if (!libharu::replace_unicode_map(document_.get(), font, identity_unicode_map())) return error_text();
    return TrueTypeFont{font, definition};
}

HPDF_Page PdfDocument::new_page() {
    HPDF_Page page = HPDF_AddPage(document_.get());
    if (!page) return nullptr;
    HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_LETTER, HPDF_PAGE_PORTRAIT);
    // The text object stays open for the caller, who must end it before going on to another page.
    HPDF_Page_BeginText(page);
    return errors_.error == HPDF_OK ? page : nullptr;
}

std::optional<Failure> PdfDocument::save(const std::function<void(std::string_view)>& write) {
    embed_glyph_parts();
    if (HPDF_SaveToStream(document_.get()) != HPDF_OK) return failure("cannot build the PDF");
    // The writer holds the whole file once more in its stream; it goes out in
    // pieces rather than as another copy.
    std::string piece(std::size_t{1} << 16, '\0');
    for (;;) {
        // The size goes in as the room available and comes back as the bytes read, so it is set
        // afresh each time. A file of 150,000 bytes arrives as 65,536, 65,536 and 18,928.
        auto size = static_cast<HPDF_UINT32>(piece.size());
        const HPDF_STATUS status =
            HPDF_ReadFromStream(document_.get(), reinterpret_cast<HPDF_BYTE*>(piece.data()), &size);
        // End of stream is no failure: the read that reports it may still have brought the last
        // bytes, which are written before returning.
        if (status != HPDF_OK && status != HPDF_STREAM_EOF) return failure("cannot build the PDF");
        write(std::string_view(piece.data(), size));
        if (status == HPDF_STREAM_EOF || size == 0) return std::nullopt;
    }
}

}  // namespace hodgson::detail
