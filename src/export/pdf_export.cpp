// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/export/export.h"

#include "hodgson/detail/utf8.h"
#include "hodgson/export/truetype_check.h"
#include "hodgson/unicode.h"
#include "hodgson/visual_form.h"
#include "line_layout.h"
#include "replace_file.h"

#include <hpdf.h>
#include <hpdf_fontdef.h>

#include <unicode/ubidi.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cerrno>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace hodgson {
namespace {

// The page and its text, in PDF points from the bottom-left corner.
constexpr HPDF_REAL font_size = 12;
constexpr double line_spacing = 14.4;
constexpr double first_baseline = 750;  // 42 points below the top edge
constexpr double lowest_baseline = 40;
constexpr double left_margin = 40;
constexpr double right_edge_of_text = 572;  // 40 points from the right edge
constexpr double line_width = right_edge_of_text - left_margin;

constexpr const char* persian_font_name = "Vazir";
constexpr std::size_t largest_font_file = std::size_t{64} << 20;

// A failure inside the writer: the status to report and what happened.
struct Failure {
    ExportStatus status;
    std::string message;
};

// The writer calls this for every error; the document is unusable after one,
// so only the first is kept.
struct WriterErrors {
    HPDF_STATUS error = HPDF_OK;
    HPDF_STATUS detail = 0;
};

void HPDF_STDCALL on_writer_error(HPDF_STATUS error, HPDF_STATUS detail, void* data) {
    auto* errors = static_cast<WriterErrors*>(data);
    if (errors->error == HPDF_OK) {
        errors->error = error;
        errors->detail = detail;
    }
}

std::string writer_error_text(const WriterErrors& errors) {
    char text[64];
    std::snprintf(text, sizeof text, "PDF writer error 0x%04X (detail %u)", static_cast<unsigned>(errors.error),
                  static_cast<unsigned>(errors.detail));
    return text;
}

struct DocumentCloser {
    void operator()(HPDF_Doc document) const { HPDF_Free(document); }
};
using DocumentPointer = std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, DocumentCloser>;

std::vector<char32_t> code_points(std::string_view utf8) {
    std::vector<char32_t> out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) out.push_back(detail::next_code_point(utf8, pos));
    return out;
}

bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// Windows-1252 (the PDF's WinAnsiEncoding) for Helvetica; '?' for anything
// it cannot hold.
char win_ansi_byte(char32_t c) {
    if (c == detail::invalid_code_point || is_control(c)) return '?';
    if (c < 0x7F || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    static const std::unordered_map<char32_t, unsigned char> extra{
        {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
        {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
        {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
        {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
        {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F}};
    const auto found = extra.find(c);
    return found == extra.end() ? '?' : static_cast<char>(found->second);
}

// The direction of a paragraph in logical order, from its first strong
// letter; left to right when it has none, as for visual_form.
bool reads_right_to_left(std::string_view logical) {
    const std::u16string text = utf8_to_utf16(logical);
    return ubidi_getBaseDirection(text.data(), static_cast<int32_t>(text.size())) == UBIDI_RTL;
}

// The same for a line already in visual order: its right-hand end is where a
// right-to-left paragraph begins.
bool visual_line_reads_right_to_left(const std::vector<char32_t>& visual) {
    for (auto it = visual.rbegin(); it != visual.rend(); ++it) {
        if (*it == detail::invalid_code_point) continue;
        switch (u_charDirection(static_cast<UChar32>(*it))) {
        case U_RIGHT_TO_LEFT:
        case U_RIGHT_TO_LEFT_ARABIC:
            return true;
        case U_LEFT_TO_RIGHT:
            return false;
        default:
            break;
        }
    }
    return false;
}

// The lines of the content: split at LF, CR LF or CR; the text after the last
// break is a line too, empty when the content ends with a break.
std::vector<std::string_view> split_lines(std::string_view content) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < content.size(); ++i) {
        if (content[i] != '\n' && content[i] != '\r') continue;
        lines.push_back(content.substr(start, i - start));
        if (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ++i;
        start = i + 1;
    }
    lines.push_back(content.substr(start));
    return lines;
}

// One row on a page: the text in the font's encoding and where it starts.
struct Row {
    std::string text;
    double x = 0;
};

// A font with what the layout needs: the text of a character in the font's
// encoding and its width.
class DrawingFont {
public:
    virtual ~DrawingFont() = default;
    DrawingFont() = default;
    DrawingFont(const DrawingFont&) = delete;
    DrawingFont& operator=(const DrawingFont&) = delete;

    HPDF_Font font() const { return font_; }
    // Rows of one line of the content, laid out for this font.
    virtual std::vector<Row> lay_out(std::string_view line) = 0;

protected:
    explicit DrawingFont(HPDF_Font font) : font_(font) {}

    // Width in thousandths of the font size.
    HPDF_UINT measure(std::string_view encoded) const {
        return HPDF_Font_TextWidth(font_, reinterpret_cast<const HPDF_BYTE*>(encoded.data()),
                                   static_cast<HPDF_UINT>(encoded.size()))
            .width;
    }

private:
    HPDF_Font font_ = nullptr;
};

std::vector<Row> make_rows(const std::vector<std::string>& glyphs, const std::vector<unsigned>& widths,
                           const std::vector<bool>& spaces, bool right_to_left, bool right_aligned) {
    // Widths are in thousandths of the font size: a row fits when
    // width * size / 1000 <= line_width.
    const auto limit = static_cast<unsigned long long>(line_width * 1000 / font_size);
    const auto rows = detail::wrap_line(widths, spaces, limit, right_to_left);
    std::vector<Row> out;
    out.reserve(rows.size());
    for (const detail::Span& span : rows) {
        Row row;
        unsigned long long width = 0;
        for (std::size_t i = span.begin; i < span.end; ++i) {
            row.text += glyphs[i];
            width += widths[i];
        }
        const double points = static_cast<double>(width) * font_size / 1000;
        row.x = right_aligned ? right_edge_of_text - points : left_margin;
        out.push_back(std::move(row));
    }
    return out;
}

class HelveticaFont final : public DrawingFont {
public:
    explicit HelveticaFont(HPDF_Font font) : DrawingFont(font) {
        for (unsigned byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            widths_[byte] = measure(std::string_view(&c, 1));
        }
    }

    std::vector<Row> lay_out(std::string_view line) override {
        std::vector<std::string> glyphs;
        std::vector<unsigned> widths;
        std::vector<bool> spaces;
        for (const char32_t c : code_points(line)) {
            const char byte = win_ansi_byte(c);
            glyphs.emplace_back(1, byte);
            widths.push_back(widths_[static_cast<unsigned char>(byte)]);
            spaces.push_back(byte == ' ');
        }
        return make_rows(glyphs, widths, spaces, false, false);
    }

private:
    unsigned widths_[256] = {};
};

class PersianFont final : public DrawingFont {
public:
    PersianFont(HPDF_Font font, HPDF_FontDef definition) : DrawingFont(font), definition_(definition) {}

    std::vector<Row> lay_out(std::string_view line) override {
        std::string converted;
        bool right_to_left = false;
        std::vector<char32_t> visual;
        if (is_in_visual_form(line)) {
            visual = code_points(line);
            right_to_left = visual_line_reads_right_to_left(visual);
        } else {
            converted = visual_form(line);
            visual = code_points(converted);
            right_to_left = reads_right_to_left(line);
        }
        std::vector<std::string> glyphs;
        std::vector<unsigned> widths;
        std::vector<bool> spaces;
        glyphs.reserve(visual.size());
        for (const char32_t c : visual) {
            const char32_t drawn = drawable(c);
            const Glyph& glyph = glyph_of(drawn);
            glyphs.push_back(glyph.text);
            widths.push_back(glyph.width);
            spaces.push_back(drawn == U' ');
        }
        return make_rows(glyphs, widths, spaces, right_to_left, true);
    }

private:
    struct Glyph {
        std::string text;
        unsigned width = 0;
    };

    // The character itself when the font has a glyph for it, otherwise '?'.
    // The writer's text is 16 bits wide, so characters beyond the Basic
    // Multilingual Plane cannot be drawn at all.
    char32_t drawable(char32_t c) const {
        if (c == detail::invalid_code_point || c > 0xFFFF || is_control(c)) return U'?';
        if (c >= 0xD800 && c <= 0xDFFF) return U'?';
        if (HPDF_TTFontDef_GetGlyphid(definition_, static_cast<HPDF_UINT16>(c)) == 0) return U'?';
        return c;
    }

    const Glyph& glyph_of(char32_t c) {
        const auto found = glyphs_.find(c);
        if (found != glyphs_.end()) return found->second;
        Glyph glyph;
        append_utf8(glyph.text, c);
        glyph.width = measure(glyph.text);
        return glyphs_.emplace(c, std::move(glyph)).first->second;
    }

    HPDF_FontDef definition_;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

// The writer draws text in this font with two-byte codes that are the
// characters' own Unicode values, but gives it a ToUnicode map that PDF readers
// cannot parse (a character-to-glyph map). The map that says so plainly lets
// readers extract and search the text.
constexpr const char* unicode_map_head =
    "/CIDInit /ProcSet findresource begin\n"
    "12 dict begin\n"
    "begincmap\n"
    "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
    "/CMapName /Adobe-Identity-UCS def\n"
    "/CMapType 2 def\n"
    "1 begincodespacerange\n"
    "<0000> <FFFF>\n"
    "endcodespacerange\n";
constexpr const char* unicode_map_tail =
    "endcmap\n"
    "CMapName currentdict /CMap defineresource pop\n"
    "end\n"
    "end\n";

std::string unicode_map() {
    // One range per high byte, leaving out the surrogates; a block holds at
    // most 100 ranges.
    std::vector<unsigned> high_bytes;
    for (unsigned high = 0; high < 256; ++high) {
        if (high < 0xD8 || high > 0xDF) high_bytes.push_back(high);
    }
    std::string map = unicode_map_head;
    for (std::size_t first = 0; first < high_bytes.size(); first += 100) {
        const std::size_t count = std::min<std::size_t>(100, high_bytes.size() - first);
        map += std::to_string(count) + " beginbfrange\n";
        for (std::size_t i = first; i < first + count; ++i) {
            char range[32];
            std::snprintf(range, sizeof range, "<%02X00> <%02XFF> <%02X00>\n", high_bytes[i], high_bytes[i],
                          high_bytes[i]);
            map += range;
        }
        map += "endbfrange\n";
    }
    map += unicode_map_tail;
    return map;
}

// Reads the font file anew and checks it before the writer may see it.
std::optional<Failure> check_font_file(const std::filesystem::path& path) {
    const auto unusable = [&](const std::string& why) {
        return Failure{ExportStatus::font_unusable, "cannot use the font '" + path.string() + "': " + why};
    };
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return unusable("not a regular file");
    std::string bytes;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return unusable(std::strerror(errno));
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        bytes.append(buffer, got);
        // The check refuses anything this large; there is no need to read on.
        if (bytes.size() > largest_font_file) break;
    }
    if (std::ferror(file.get())) return unusable("cannot read it");
    if (auto problem = truetype_font_problem(bytes)) return unusable(*problem);
    return std::nullopt;
}

class PdfWriter {
public:
    PdfWriter() : document_(HPDF_New(on_writer_error, &errors_)) {
        if (!document_) throw std::bad_alloc();
        HPDF_SetCompressionMode(document_.get(), HPDF_COMP_ALL);
    }

    // The failure of a step, when the writer reported one.
    std::optional<Failure> failed(std::string_view step) const {
        if (errors_.error == HPDF_OK) return std::nullopt;
        return failure(step);
    }

    // The failure of a step that did not give what it should.
    Failure failure(std::string_view step) const {
        return Failure{ExportStatus::pdf_failed,
                       std::string(step) + ": " +
                           (errors_.error == HPDF_OK ? std::string("no result") : writer_error_text(errors_))};
    }

    std::unique_ptr<DrawingFont> helvetica() {
        HPDF_Font font = HPDF_GetFont(document_.get(), "Helvetica", "WinAnsiEncoding");
        if (!font) return nullptr;
        return std::make_unique<HelveticaFont>(font);
    }

    // The checked font file, embedded whole and registered as "Vazir".
    std::variant<std::unique_ptr<DrawingFont>, Failure> persian(const std::filesystem::path& path) {
        const auto unusable = [&](const std::string& why) {
            return Failure{ExportStatus::font_unusable, "cannot use the font '" + path.string() + "': " + why};
        };
        if (HPDF_UseUTFEncodings(document_.get()) != HPDF_OK) return unusable(writer_error_text(errors_));
        const char* loaded = HPDF_LoadTTFontFromFile(document_.get(), path.c_str(), HPDF_TRUE);
        HPDF_FontDef definition = loaded ? HPDF_GetFontDef(document_.get(), loaded) : nullptr;
        if (!definition || errors_.error != HPDF_OK || definition->type != HPDF_FONTDEF_TYPE_TRUETYPE) {
            return unusable(errors_.error != HPDF_OK ? writer_error_text(errors_) : "the PDF writer cannot load it");
        }
        // The writer finds fonts by this name; the document keeps the font's
        // own PostScript name.
        std::snprintf(definition->base_font, sizeof definition->base_font, "%s", persian_font_name);
        // The writer embeds only the glyphs it has seen used and follows
        // composite glyphs one level deep, which loses the parts of deeper
        // composites (several Arabic letters are built that way). Embedding
        // every glyph keeps them all.
        auto* attributes = static_cast<HPDF_TTFontDefAttr>(definition->attr);
        if (attributes && attributes->glyph_tbl.flgs) std::memset(attributes->glyph_tbl.flgs, 1, attributes->num_glyphs);

        HPDF_Font font = HPDF_GetFont(document_.get(), persian_font_name, "UTF-8");
        if (!font || errors_.error != HPDF_OK) return unusable(writer_error_text(errors_));
        if (!replace_unicode_map(font)) return unusable(writer_error_text(errors_));
        return std::make_unique<PersianFont>(font, definition);
    }

    bool replace_unicode_map(HPDF_Font font) {
        HPDF_Doc document = document_.get();
        HPDF_Dict map = HPDF_DictStream_New(document->mmgr, document->xref);
        if (!map) return false;
        if (document->compression_mode & HPDF_COMP_TEXT) map->filter = HPDF_STREAM_FILTER_FLATE_DECODE;
        const std::string text = unicode_map();
        return HPDF_Stream_WriteStr(map->stream, text.c_str()) == HPDF_OK &&
               HPDF_Dict_Add(font, "ToUnicode", map) == HPDF_OK;
    }

    HPDF_Page new_page(HPDF_Font font) {
        HPDF_Page page = HPDF_AddPage(document_.get());
        if (!page) return nullptr;
        HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_LETTER, HPDF_PAGE_PORTRAIT);
        HPDF_Page_BeginText(page);
        HPDF_Page_SetFontAndSize(page, font, font_size);
        return page;
    }

    std::variant<std::string, Failure> bytes() {
        if (HPDF_SaveToStream(document_.get()) != HPDF_OK) return failure("cannot build the PDF");
        std::string out(HPDF_GetStreamSize(document_.get()), '\0');
        std::size_t filled = 0;
        while (filled < out.size()) {
            auto size = static_cast<HPDF_UINT32>(out.size() - filled);
            const HPDF_STATUS status =
                HPDF_ReadFromStream(document_.get(), reinterpret_cast<HPDF_BYTE*>(out.data() + filled), &size);
            filled += size;
            if (status == HPDF_STREAM_EOF || size == 0) break;
            if (status != HPDF_OK) return failure("cannot build the PDF");
        }
        out.resize(filled);
        return out;
    }

private:
    WriterErrors errors_;
    DocumentPointer document_;
};

std::variant<std::string, Failure> build_pdf(std::string_view content, Language language) {
    PdfWriter writer;
    const std::filesystem::path font_path(persian_font_file);
    std::error_code ignored;
    std::unique_ptr<DrawingFont> font;
    if (language == Language::persian && std::filesystem::exists(font_path, ignored)) {
        if (auto failure = check_font_file(font_path)) return *failure;
        auto loaded = writer.persian(font_path);
        if (auto* failure = std::get_if<Failure>(&loaded)) return *failure;
        font = std::move(std::get<std::unique_ptr<DrawingFont>>(loaded));
    } else {
        font = writer.helvetica();
        if (!font || writer.failed("")) return writer.failure("cannot set up Helvetica");
    }

    // Rows are counted on the page they fall on; a page is only started for a
    // row that has something to draw, so empty lines at the end of the
    // content never add a blank page, while empty lines before more text keep
    // their place.
    HPDF_Page page = writer.new_page(font->font());
    if (!page) return writer.failure("cannot add a page");
    std::size_t pages = 1;
    std::size_t page_of_row = 1;
    std::size_t row_on_page = 0;
    for (const std::string_view line : split_lines(content)) {
        const std::vector<Row> rows = line.empty() ? std::vector<Row>(1) : font->lay_out(line);
        for (const Row& row : rows) {
            if (first_baseline - line_spacing * static_cast<double>(row_on_page) < lowest_baseline) {
                ++page_of_row;
                row_on_page = 0;
            }
            if (!row.text.empty()) {
                while (pages < page_of_row) {
                    HPDF_Page_EndText(page);
                    page = writer.new_page(font->font());
                    if (!page) return writer.failure("cannot add a page");
                    ++pages;
                }
                const double baseline = first_baseline - line_spacing * static_cast<double>(row_on_page);
                HPDF_Page_TextOut(page, static_cast<HPDF_REAL>(row.x), static_cast<HPDF_REAL>(baseline),
                                  row.text.c_str());
            }
            ++row_on_page;
        }
        if (auto failure = writer.failed("cannot draw the text")) return *failure;
    }
    HPDF_Page_EndText(page);
    if (auto failure = writer.failed("cannot draw the text")) return *failure;
    return writer.bytes();
}

}  // namespace

ExportResult save_pdf(std::string_view content, Language language, const std::filesystem::path& path) {
    std::variant<std::string, Failure> built;
    try {
        built = build_pdf(content, language);
    } catch (const std::bad_alloc&) {
        return {ExportStatus::pdf_failed, "not enough memory to build the PDF"};
    } catch (const std::exception& error) {
        return {ExportStatus::convert_failed, std::string("cannot convert the text for display: ") + error.what()};
    }
    if (auto* failure = std::get_if<Failure>(&built)) return {failure->status, std::move(failure->message)};
    try {
        if (auto error = detail::replace_file(path, std::get<std::string>(built))) {
            return {ExportStatus::write_failed, std::move(*error)};
        }
    } catch (const std::exception& error) {
        return {ExportStatus::write_failed, error.what()};
    }
    return {};
}

}  // namespace hodgson
