// SPDX-License-Identifier: GPL-3.0-or-later

// The PDF writer, read back with poppler: pages, page size, fonts, and every
// line of text with its position.

#include "export_test_support.h"
#include "expected_texts.h"
#include "worked_example.h"

#include "hodgson/export/export.h"
#include "pdf_document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <new>
#include <stdexcept>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using hodgson::ExportStatus;
using hodgson::Language;
using hodgson_test::collapse_spaces;
using hodgson_test::PdfContent;
using hodgson_test::PdfLine;
using hodgson_test::read_pdf;
using hodgson_test::WorkingDirectory;

constexpr double tolerance = 0.05;
constexpr double first_baseline = 750;
constexpr double spacing = 14.4;
constexpr double left_margin = 40;
constexpr double right_margin = 572;

PdfContent save_and_read(const std::string& content, Language language) {
    const auto result = hodgson::save_pdf(content, language, "out.pdf");
    EXPECT_TRUE(result.ok()) << result.message;
    PdfContent pdf = read_pdf("out.pdf");
    EXPECT_TRUE(pdf.loaded) << "the PDF cannot be read back";
    return pdf;
}

void expect_letter_pages(const PdfContent& pdf, std::size_t count) {
    ASSERT_EQ(pdf.pages.size(), count);
    for (const auto& page : pdf.pages) {
        EXPECT_NEAR(page.width, 612, tolerance);
        EXPECT_NEAR(page.height, 792, tolerance);
    }
}

void expect_only_helvetica(const PdfContent& pdf) {
    ASSERT_EQ(pdf.fonts.size(), 1u);
    EXPECT_EQ(pdf.fonts[0].name, "Helvetica");
    EXPECT_FALSE(pdf.fonts[0].embedded);
}

void expect_only_embedded_vazir(const PdfContent& pdf) {
    ASSERT_EQ(pdf.fonts.size(), 1u);
    EXPECT_NE(pdf.fonts[0].name.find("Vazir"), std::string::npos) << pdf.fonts[0].name;
    EXPECT_TRUE(pdf.fonts[0].embedded);
}

// Each trace line is followed by one empty line: text every second row.
void expect_trace_rows(const PdfContent& pdf, std::size_t count) {
    ASSERT_EQ(pdf.lines.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_NEAR(pdf.lines[i].baseline, first_baseline - 2 * spacing * static_cast<double>(i), tolerance)
            << "line " << i;
    }
}

// For text of ASCII and Arabic-script letters: every character beyond Latin-1
// becomes '?'.
std::string as_helvetica_draws_it(std::string_view utf8) {
    std::u32string text = hodgson_test::to_utf32(utf8);
    for (char32_t& c : text) {
        if (c > 0xFF) c = U'?';
    }
    return hodgson_test::to_utf8(text);
}

TEST(PdfExport, EnglishWorkedExample) {
    WorkingDirectory dir;
    hodgson_test::install_persian_font();  // present, but not for English
    const PdfContent pdf = save_and_read(hodgson_test::results_area(hodgson_test::english_trace), Language::english);
    expect_letter_pages(pdf, 1);
    expect_only_helvetica(pdf);
    EXPECT_EQ(pdf.texts(), hodgson_test::english_trace);
    expect_trace_rows(pdf, hodgson_test::english_trace.size());
    for (const PdfLine& line : pdf.lines) EXPECT_NEAR(line.left, left_margin, tolerance) << line.text;
    ASSERT_FALSE(pdf.lines.empty());
    EXPECT_NEAR(pdf.lines[0].baseline, 750, tolerance);
}

TEST(PdfExport, PersianWithTheFontIsEmbeddedRightAlignedAndReadsInOrder) {
    WorkingDirectory dir;
    hodgson_test::install_persian_font();
    const std::vector<std::string> visual = hodgson_test::persian_visual_trace();
    const PdfContent pdf = save_and_read(hodgson_test::results_area(visual), Language::persian);
    expect_letter_pages(pdf, 1);
    expect_only_embedded_vazir(pdf);
    expect_trace_rows(pdf, visual.size());
    ASSERT_EQ(pdf.lines.size(), visual.size());
    for (std::size_t i = 0; i < visual.size(); ++i) {
        SCOPED_TRACE(i);
        // Lines already in display form are drawn as they stand; read left to
        // right they give back the display form, not a second conversion.
        EXPECT_EQ(pdf.lines[i].text, collapse_spaces(visual[i]));
        EXPECT_NEAR(pdf.lines[i].right, right_margin, tolerance);
        EXPECT_GT(pdf.lines[i].left, left_margin);
    }
}

TEST(PdfExport, PersianLinesInLogicalOrderAreConvertedOnce) {
    WorkingDirectory dir;
    hodgson_test::install_persian_font();
    // The no-data line as stored, a logical Persian trace line and a line
    // already in display form, mixed in one content.
    const std::string no_data(hodgson::Texts()(Language::persian, hodgson::MessageKey::no_data));
    const std::string logical = hodgson_test::persian_trace()[3];
    const std::string visual = hodgson_test::persian_visual_trace()[4];
    const PdfContent pdf = save_and_read(no_data + "\n" + logical + "\n" + visual + "\n", Language::persian);
    ASSERT_EQ(pdf.lines.size(), 3u);
    EXPECT_EQ(pdf.lines[0].text, collapse_spaces(hodgson_test::to_utf8(hodgson_test::persian_no_data_shown)));
    EXPECT_EQ(pdf.lines[1].text, collapse_spaces(hodgson_test::persian_visual_trace()[3]));
    EXPECT_EQ(pdf.lines[2].text, collapse_spaces(visual));
    for (const PdfLine& line : pdf.lines) EXPECT_NEAR(line.right, right_margin, tolerance);
    for (std::size_t i = 0; i < pdf.lines.size(); ++i) {
        EXPECT_NEAR(pdf.lines[i].baseline, first_baseline - spacing * static_cast<double>(i), tolerance);
    }
}

// Without the font file, Helvetica draws what it can and an installed font
// (here only the Persian font shipped with the tests) the Persian letters,
// embedded; the lines are drawn as the area holds them, from the left margin.
void expect_drawn_with_an_installed_font(Language language) {
    WorkingDirectory dir;
    const hodgson_test::InstalledFonts fonts({hodgson_test::fixture_fonts()});
    const std::vector<std::string> visual = hodgson_test::persian_visual_trace();
    const PdfContent pdf = save_and_read(hodgson_test::results_area(visual), language);
    expect_letter_pages(pdf, 1);
    ASSERT_EQ(pdf.fonts.size(), 2u);
    EXPECT_EQ(pdf.fonts[0].name, "Helvetica");
    EXPECT_FALSE(pdf.fonts[0].embedded);
    EXPECT_NE(pdf.fonts[1].name.find("Vazir"), std::string::npos) << pdf.fonts[1].name;
    EXPECT_TRUE(pdf.fonts[1].embedded);
    expect_trace_rows(pdf, visual.size());
    for (std::size_t i = 0; i < visual.size(); ++i) {
        EXPECT_EQ(pdf.lines[i].text, collapse_spaces(visual[i]));
        EXPECT_NEAR(pdf.lines[i].left, left_margin, tolerance);
    }
}

TEST(PdfExport, PersianWithoutTheFontFileDrawsLettersWithAnInstalledFont) {
    expect_drawn_with_an_installed_font(Language::persian);
}

TEST(PdfExport, PersianTraceSavedInEnglishIsDrawnUnchangedWithAnInstalledFont) {
    expect_drawn_with_an_installed_font(Language::english);
}

TEST(PdfExport, WithoutAnyInstalledFontPersianLettersBecomeQuestionMarks) {
    WorkingDirectory dir;
    const hodgson_test::InstalledFonts no_fonts({});
    const std::vector<std::string> visual = hodgson_test::persian_visual_trace();
    const PdfContent pdf = save_and_read(hodgson_test::results_area(visual), Language::persian);
    expect_only_helvetica(pdf);
    ASSERT_EQ(pdf.lines.size(), visual.size());
    for (std::size_t i = 0; i < visual.size(); ++i) {
        const std::string expected = as_helvetica_draws_it(visual[i]);
        EXPECT_NE(expected.find('?'), std::string::npos);
        EXPECT_EQ(pdf.lines[i].text, collapse_spaces(expected));
    }
}

TEST(PdfExport, EnglishTraceSavedInPersianUsesTheFontRightAligned) {
    WorkingDirectory dir;
    hodgson_test::install_persian_font();
    const PdfContent pdf = save_and_read(hodgson_test::results_area(hodgson_test::english_trace), Language::persian);
    expect_only_embedded_vazir(pdf);
    EXPECT_EQ(pdf.texts(), hodgson_test::english_trace);
    for (const PdfLine& line : pdf.lines) EXPECT_NEAR(line.right, right_margin, tolerance) << line.text;
}

TEST(PdfExport, LatinCharactersOutsideAsciiSurviveInHelvetica) {
    WorkingDirectory dir;
    const hodgson_test::InstalledFonts no_fonts({});
    const std::string text = "caf\u00e9 \u00fcber \u20ac5 \u2014 \u201cquoted\u201d \u0141\u00f3d\u017a";
    const PdfContent pdf = save_and_read(text, Language::english);
    ASSERT_EQ(pdf.lines.size(), 1u);
    // Ł and ź are not in Windows-1252; é, ü, €, the dash, the quotes and ó are.
    EXPECT_EQ(pdf.lines[0].text, "caf\u00e9 \u00fcber \u20ac5 \u2014 \u201cquoted\u201d ?\u00f3d?");
}

TEST(PdfExport, EmptyContentGivesOnePageWithoutText) {
    for (const Language language : {Language::english, Language::persian}) {
        WorkingDirectory dir;
        hodgson_test::install_persian_font();
        const PdfContent pdf = save_and_read("", language);
        expect_letter_pages(pdf, 1);
        EXPECT_TRUE(pdf.lines.empty());
    }
}

struct LongCase {
    const char* name;
    Language language;
    bool with_font;
};

// Tests are named by the case; gtest prints the case by its name too.
void PrintTo(const LongCase& value, std::ostream* out) { *out << value.name; }

class LongContent : public testing::TestWithParam<LongCase> {};

// 300 numbered lines: 50 rows fit between 750 and 40 points, so six pages,
// each starting again at the top, and every line there once, in order.
TEST_P(LongContent, ThreeHundredLinesFillSeveralPages) {
    const LongCase& c = GetParam();
    WorkingDirectory dir;
    const hodgson_test::InstalledFonts fonts({hodgson_test::fixture_fonts()});
    if (c.with_font) hodgson_test::install_persian_font();
    std::vector<std::string> expected;
    std::string content;
    for (int i = 1; i <= 300; ++i) {
        const std::string line = (c.language == Language::persian ? "سطر " : "Line ") + std::to_string(i);
        content += line + "\n";
        expected.push_back(collapse_spaces(c.with_font ? hodgson_test::fribidi_visual_form(line) : line));
    }
    const PdfContent pdf = save_and_read(content, c.language);
    expect_letter_pages(pdf, 6);
    EXPECT_EQ(pdf.texts(), expected);
    ASSERT_EQ(pdf.lines.size(), 300u);
    for (std::size_t i = 0; i < pdf.lines.size(); ++i) {
        const PdfLine& line = pdf.lines[i];
        EXPECT_EQ(line.page, static_cast<int>(i / 50)) << line.text;
        EXPECT_NEAR(line.baseline, first_baseline - spacing * static_cast<double>(i % 50), tolerance) << line.text;
        EXPECT_GE(line.baseline, 40);
    }
}

// One line of 2,000 characters: wrapped into rows within the margins, one row
// below the other, and nothing lost.
TEST_P(LongContent, LongLineIsWrappedWithNothingLost) {
    const LongCase& c = GetParam();
    WorkingDirectory dir;
    const hodgson_test::InstalledFonts fonts({hodgson_test::fixture_fonts()});
    if (c.with_font) hodgson_test::install_persian_font();
    std::string line;
    for (int word = 1; line.size() < 2000; ++word) {
        if (!line.empty()) line += ' ';
        line += (c.language == Language::persian ? "کار" : "word") + std::to_string(word);
    }
    line.resize(2000);
    if (line.back() == ' ') line.back() = 'x';
    const std::string drawn = c.with_font ? hodgson_test::fribidi_visual_form(line) : line;

    const PdfContent pdf = save_and_read(line, c.language);
    ASSERT_GT(pdf.lines.size(), 2u);
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < pdf.lines.size(); ++i) {
        const PdfLine& row = pdf.lines[i];
        EXPECT_NEAR(row.baseline, first_baseline - spacing * static_cast<double>(i), tolerance);
        EXPECT_GE(row.left, left_margin - tolerance);
        EXPECT_LE(row.right, right_margin + tolerance);
        if (c.with_font) {
            EXPECT_NEAR(row.right, right_margin, tolerance);
        } else {
            EXPECT_NEAR(row.left, left_margin, tolerance);
        }
        rows.push_back(row.text);
    }
    // A right-to-left line is wrapped from its right-hand end: the rows read
    // top to bottom are its pieces from right to left.
    if (c.with_font) std::reverse(rows.begin(), rows.end());
    std::string joined;
    for (const std::string& row : rows) joined += (joined.empty() ? "" : " ") + row;
    EXPECT_EQ(joined, drawn);
}

INSTANTIATE_TEST_SUITE_P(Fonts, LongContent,
                         testing::Values(LongCase{"English", Language::english, false},
                                         LongCase{"PersianWithFont", Language::persian, true},
                                         LongCase{"PersianWithoutFont", Language::persian, false}),
                         [](const testing::TestParamInfo<LongCase>& case_info) { return case_info.param.name; });

TEST(PdfExport, WordTooWideForALineIsBrokenInside) {
    for (const bool with_font : {false, true}) {
        SCOPED_TRACE(with_font ? "Vazir" : "Helvetica");
        WorkingDirectory dir;
        if (with_font) hodgson_test::install_persian_font();
        std::string word;
        for (int i = 0; i < 400; ++i) word += static_cast<char>('a' + i % 26);
        const PdfContent pdf = save_and_read(word, with_font ? Language::persian : Language::english);
        ASSERT_GT(pdf.lines.size(), 1u);
        std::string joined;
        for (const PdfLine& row : pdf.lines) {
            EXPECT_LE(row.right - row.left, right_margin - left_margin + tolerance);
            joined += row.text;
        }
        EXPECT_EQ(joined, word);
    }
}

// Several letters' contextual forms are built from parts that are themselves
// built from parts (a dot group made of dots, say), and the writer embeds only
// the glyphs a document draws. Each form must leave as much ink as the font
// file's own glyph for it, drawn by FreeType from the file with all its
// parts: a part missing from the embedded font leaves less. poppler draws
// glyphs with FreeType too, so the two agree to the pixel.
TEST(PdfExport, ContextualFormsAreDrawnWhole) {
    WorkingDirectory dir;
    hodgson_test::install_persian_font();
    // Every contextual form of the Persian letters with dots or a bar, and
    // of the letters built like them.
    std::u32string forms;
    for (const auto& [first, last] : std::vector<std::pair<char32_t, char32_t>>{
             {0xFB56, 0xFB59}, {0xFB7A, 0xFB7D}, {0xFB8A, 0xFB8B}, {0xFB8E, 0xFB95}, {0xFBFC, 0xFBFF},
             {0xFE8F, 0xFEA0}, {0xFEA5, 0xFEA8}, {0xFEAF, 0xFEB0}, {0xFEB5, 0xFEB8}, {0xFEBD, 0xFEC0},
             {0xFEC5, 0xFEC8}, {0xFECD, 0xFED8}, {0xFEE5, 0xFEE8}}) {
        for (char32_t c = first; c <= last; ++c) forms += c;
    }
    // One form on every second row, so that no glyph reaches into the band
    // of another: 25 forms a page, the band of each from 19 points above its
    // baseline to 9.8 points below.
    std::string content;
    for (const char32_t form : forms) content += hodgson_test::to_utf8(std::u32string(1, form)) + "\n\n";
    const auto result = hodgson::save_pdf(content, Language::persian, "forms.pdf");
    ASSERT_TRUE(result.ok()) << result.message;
    constexpr std::size_t forms_per_page = 25;
    constexpr double band = 2 * spacing;
    const double first_band_top = 792 - first_baseline - 19;
    for (std::size_t page = 0; page * forms_per_page < forms.size(); ++page) {
        const std::vector<double> drawn = hodgson_test::ink_in_bands("forms.pdf", static_cast<int>(page),
                                                                     first_band_top, band, forms_per_page);
        ASSERT_EQ(drawn.size(), forms_per_page) << "cannot render page " << page;
        for (std::size_t i = 0; i < forms_per_page && page * forms_per_page + i < forms.size(); ++i) {
            const char32_t form = forms[page * forms_per_page + i];
            SCOPED_TRACE(hodgson_test::code_points(std::u32string(1, form)));
            const double expected = hodgson_test::glyph_ink(hodgson_test::fixture_font(), form, 12);
            ASSERT_GT(expected, 0) << "the font has no glyph for it";
            EXPECT_NEAR(drawn[i] / expected, 1.0, 0.01);
        }
    }
}

// Only the glyphs drawn (with the parts they are built from) are embedded,
// not the whole font.
TEST(PdfExport, EmbedsOnlyTheGlyphsItDraws) {
    WorkingDirectory dir;
    hodgson_test::install_persian_font();
    const PdfContent pdf = save_and_read(hodgson_test::results_area(hodgson_test::persian_visual_trace()),
                                         Language::persian);
    expect_only_embedded_vazir(pdf);
    EXPECT_LT(std::filesystem::file_size("out.pdf"), std::filesystem::file_size("Vazir.ttf") / 2);
}

TEST(PdfExport, ExistingFileIsReplacedWhole) {
    WorkingDirectory dir;
    hodgson_test::write_file("out.pdf", std::string(500000, 'x'));
    const PdfContent pdf = save_and_read("fresh", Language::english);
    ASSERT_EQ(pdf.lines.size(), 1u);
    EXPECT_EQ(pdf.lines[0].text, "fresh");
    EXPECT_LT(std::filesystem::file_size("out.pdf"), 500000u);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"out.pdf"});
}

// Content handed over in parts ending anywhere, even inside a CR LF or a
// character, gives the PDF that the whole content gives, byte for byte.
TEST(PdfExport, SameFileWhenTheContentComesInParts) {
    struct Case {
        const char* name;
        Language language;
        bool with_font;
        std::string content;
    };
    const std::string persian = hodgson_test::results_area(hodgson_test::persian_visual_trace());
    const std::vector<Case> cases{
        {"EnglishTrace", Language::english, false, hodgson_test::results_area(hodgson_test::english_trace)},
        {"LineEndsOfEveryKind", Language::english, false, "one\r\ntwo\rthree\n\r\nfour\r\rfive\r"},
        {"PersianWithTheFont", Language::persian, true, persian + "\u0633\u0637\u0631 \u06F1\r\n"},
        {"PersianWithoutTheFont", Language::persian, false, persian},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkingDirectory dir;
        const hodgson_test::InstalledFonts fonts({hodgson_test::fixture_fonts()});
        if (c.with_font) hodgson_test::install_persian_font();
        ASSERT_TRUE(hodgson::save_pdf(c.content, c.language, "whole.pdf").ok());
        const std::string whole = hodgson_test::read_file("whole.pdf");
        for (const std::size_t part_size : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}}) {
            std::size_t handed = 0;
            const auto result = hodgson::save_pdf(
                [&]() -> std::string_view {
                    const std::string_view part = std::string_view(c.content).substr(handed, part_size);
                    handed += part.size();
                    return part;
                },
                c.language, "parts.pdf");
            ASSERT_TRUE(result.ok()) << result.message;
            EXPECT_EQ(hodgson_test::read_file("parts.pdf"), whole) << "parts of " << part_size << " bytes";
        }
    }
}

// LF, CR LF and a lone CR each end a line, wherever they stand.
TEST(PdfExport, EveryKindOfLineEndEndsARow) {
    WorkingDirectory dir;
    const PdfContent pdf = save_and_read("one\r\ntwo\rthree\n\r\nfour\r\rfive\r", Language::english);
    EXPECT_EQ(pdf.texts(), (std::vector<std::string>{"one", "two", "three", "four", "five"}));
    ASSERT_EQ(pdf.lines.size(), 5u);
    const double rows[] = {0, 1, 2, 4, 6};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(pdf.lines[i].baseline, first_baseline - spacing * rows[i], tolerance) << pdf.lines[i].text;
    }
}

// 50 rows fit on a page: 250,000 one-letter lines fill the 5,000 pages a PDF
// may have, and one line more is refused before anything is written.
TEST(PdfExport, MoreThanTheMostPagesIsRefusedAndWritesNothing) {
    ASSERT_EQ(hodgson::pdf_max_pages, 5000u);
    WorkingDirectory dir;
    std::string content;
    for (int i = 0; i < 250000; ++i) content += "x\n";
    const auto fits = hodgson::save_pdf(content, Language::english, "out.pdf");
    ASSERT_TRUE(fits.ok()) << fits.message;
    EXPECT_EQ(hodgson_test::pdf_page_count("out.pdf"), 5000);

    hodgson_test::write_file("out.pdf", "the earlier result");
    content += "y\n";
    const auto refused = hodgson::save_pdf(content, Language::english, "out.pdf");
    EXPECT_EQ(refused.status, ExportStatus::too_many_pages);
    EXPECT_EQ(refused.page_limit, 5000u);
    EXPECT_EQ(refused.message, "the PDF would have more than 5000 pages");
    EXPECT_EQ(hodgson_test::read_file("out.pdf"), "the earlier result");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"out.pdf"});
}

// Whatever goes wrong while the content comes in fails the save with a
// message; nothing is thrown, and the file at the path stays as it was.
TEST(PdfExport, AFailureWhileTheContentComesInFailsTheSave) {
    struct Case {
        const char* name;
        std::function<void()> fail;
        ExportStatus status;
        std::string message;
    };
    const std::vector<Case> cases{
        {"OutOfMemory", [] { throw std::bad_alloc(); }, ExportStatus::no_memory, "not enough memory"},
        {"ConversionFailed", [] { throw std::runtime_error("U_BUFFER_OVERFLOW_ERROR"); },
         ExportStatus::unexpected, "unexpected failure: U_BUFFER_OVERFLOW_ERROR"},
        {"SomethingElse", [] { throw 42; }, ExportStatus::unexpected, "unexpected failure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkingDirectory dir;
        hodgson_test::write_file("out.pdf", "the earlier result");
        int calls = 0;
        const hodgson::ExportResult result = hodgson::save_pdf(
            [&]() -> std::string_view {
                if (++calls == 3) c.fail();
                return "a line of the trace\n";
            },
            Language::english, "out.pdf");
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(hodgson_test::read_file("out.pdf"), "the earlier result");
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"out.pdf"});
    }
}

// The writer's error handler holds the document's address: a moved or
// copied document would have the writer report its errors to the place it left.
static_assert(!std::is_copy_constructible_v<hodgson::detail::PdfDocument> &&
              !std::is_copy_assignable_v<hodgson::detail::PdfDocument> &&
              !std::is_move_constructible_v<hodgson::detail::PdfDocument> &&
              !std::is_move_assignable_v<hodgson::detail::PdfDocument>);

// An error the PDF writer reports is a failure naming it, never a success.
TEST(PdfDocument, AnErrorOfTheWriterIsAFailure) {
    hodgson::detail::PdfDocument document;
    HPDF_Font helvetica = document.helvetica();
    ASSERT_NE(helvetica, nullptr);
    HPDF_Page page = document.new_page();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(document.failed("drawing").has_value());
    HPDF_Page_SetFontAndSize(page, helvetica, 100000);  // beyond the largest size the writer allows
    const auto failure = document.failed("drawing");
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->status, ExportStatus::pdf_failed);
    EXPECT_EQ(failure->message.rfind("drawing: PDF writer error 0x", 0), 0u) << failure->message;
}

TEST(PdfExport, UnwritablePathFailsAndLeavesNothing) {
    WorkingDirectory dir;
    const auto result = hodgson::save_pdf("text", Language::english, dir / "missing" / "out.pdf");
    EXPECT_EQ(result.status, ExportStatus::write_failed);
    EXPECT_FALSE(result.message.empty());
    EXPECT_TRUE(dir.entries().empty());
}

}  // namespace
