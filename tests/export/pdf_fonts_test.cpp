// SPDX-License-Identifier: GPL-3.0-or-later

// Where the PDF writer's fonts come from: the checked bytes of a font file and
// nothing read later, installed fonts found once for a word rather than for
// each letter, and font files that are no single font refused by their first
// bytes.

#include "export_test_support.h"

#include "hodgson/export/export.h"
#include "pdf_document.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace {

using hodgson::ExportStatus;
using hodgson::Language;
using hodgson_test::read_file;
using hodgson_test::WorkingDirectory;
using hodgson_test::write_file;

const std::filesystem::path dejavu_sans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool uses_font(const hodgson_test::PdfContent& pdf, std::string_view name) {
    for (const auto& font : pdf.fonts) {
        if (font.name.find(name) != std::string::npos) return true;
    }
    return false;
}

// A folder with copies of the given font files, for InstalledFonts.
std::filesystem::path font_folder(const std::filesystem::path& folder,
                                  const std::vector<std::pair<std::string, std::string>>& files) {
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : files) write_file(folder / name, bytes);
    return std::filesystem::absolute(folder);
}

// The font as the only font of a TrueType collection: the collection header
// (tag, version 1.0, one font, where it starts) before the font, every table
// offset moved by the header's 16 bytes.
std::string as_collection(std::string font) {
    const auto get16 = [&](std::size_t at) {
        return static_cast<std::size_t>(static_cast<unsigned char>(font[at]) << 8 | static_cast<unsigned char>(font[at + 1]));
    };
    const std::size_t tables = get16(4);
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t at = 12 + 16 * i + 8;
        std::uint32_t offset = static_cast<std::uint32_t>(get16(at) << 16 | get16(at + 2)) + 16;
        for (int k = 3; k >= 0; --k, offset >>= 8) font[at + static_cast<std::size_t>(k)] = static_cast<char>(offset & 0xFF);
    }
    return std::string("ttcf\x00\x01\x00\x00\x00\x00\x00\x01\x00\x00\x00\x10", 16) + font;
}

TEST(PdfFonts, AFontIsEmbeddedFromItsBytesWithNoFileToRead) {
    WorkingDirectory dir;
    const hodgson_test::InstalledFonts no_fonts({});
    std::string pdf;
    {
        hodgson::detail::PdfDocument document;
        auto loaded = document.load_truetype(read_file(hodgson_test::fixture_font()), "Vazir");
        ASSERT_TRUE(std::holds_alternative<hodgson::detail::TrueTypeFont>(loaded)) << std::get<std::string>(loaded);
        const HPDF_Font font = std::get<hodgson::detail::TrueTypeFont>(loaded).font;
        HPDF_Page page = document.new_page();
        ASSERT_NE(page, nullptr);
        HPDF_Page_SetFontAndSize(page, font, 12);
        HPDF_Page_TextOut(page, 40, 700, "Read once");
        HPDF_Page_EndText(page);
        const auto failure = document.save([&pdf](std::string_view bytes) { pdf += bytes; });
        ASSERT_FALSE(failure.has_value()) << failure->message;
    }
    write_file("out.pdf", pdf);
    const hodgson_test::PdfContent content = hodgson_test::read_pdf("out.pdf");
    ASSERT_TRUE(content.loaded);
    ASSERT_EQ(content.fonts.size(), 1u);
    EXPECT_NE(content.fonts[0].name.find("Vazir"), std::string::npos) << content.fonts[0].name;
    EXPECT_TRUE(content.fonts[0].embedded);
    EXPECT_EQ(content.texts(), std::vector<std::string>{"Read once"});
}

// A collection is refused by its first four bytes: a large one is never read
// to the end, where its size alone would be the reason.
TEST(PdfFonts, ACollectionIsRefusedByItsFirstBytes) {
    WorkingDirectory dir;
    write_file("Vazir.ttf", std::string("ttcf\x00\x01\x00\x00", 8));
    std::filesystem::resize_file("Vazir.ttf", std::uintmax_t{200} << 20);  // sparse: takes no disk space
    const auto result = hodgson::save_pdf("\u0633\u0644\u0627\u0645\n", Language::persian, "out.pdf");
    EXPECT_EQ(result.status, ExportStatus::font_unusable);
    EXPECT_EQ(result.message, "cannot use the font 'Vazir.ttf': a font collection, not a single font");
    EXPECT_FALSE(std::filesystem::exists("out.pdf"));
}

// Vazir has every letter of the word but U+06A8 (qaf with three dots);
// DejaVu Sans has them all, so the whole word is drawn with it and Vazir is
// not needed at all.
TEST(PdfFonts, AWordIsDrawnWithOneFontThatHasAllItsLetters) {
    ASSERT_TRUE(std::filesystem::exists(dejavu_sans)) << "fonts-dejavu-core is a build dependency";
    WorkingDirectory dir;
    const hodgson_test::InstalledFonts fonts(
        {font_folder("fonts", {{"Vazir.ttf", read_file(hodgson_test::fixture_font())},
                               {"DejaVuSans.ttf", read_file(dejavu_sans)}})});
    const std::string word = "\u06A9\u0627\u0631\u06A8";
    const auto result = hodgson::save_pdf(word + "\n", Language::english, "out.pdf");
    ASSERT_TRUE(result.ok()) << result.message;
    const hodgson_test::PdfContent pdf = hodgson_test::read_pdf("out.pdf");
    EXPECT_TRUE(uses_font(pdf, "DejaVuSans"));
    EXPECT_FALSE(uses_font(pdf, "Vazir"));
    ASSERT_EQ(pdf.lines.size(), 1u);
    EXPECT_EQ(pdf.lines[0].text.find('?'), std::string::npos) << pdf.lines[0].text;

    // A word that Vazir draws whole is drawn with it, the first choice.
    ASSERT_TRUE(hodgson::save_pdf("\u06A9\u0627\u0631\n", Language::english, "out.pdf").ok());
    const hodgson_test::PdfContent vazir = hodgson_test::read_pdf("out.pdf");
    EXPECT_TRUE(uses_font(vazir, "Vazir"));
    EXPECT_FALSE(uses_font(vazir, "DejaVuSans"));
}

// fontconfig offers the first font of a collection like a font file of its
// own; the writer cannot embed it, so the next font that has the letters
// draws them.
TEST(PdfFonts, ACollectionThatFontconfigOffersMakesWayForTheNextFont) {
    ASSERT_TRUE(std::filesystem::exists(dejavu_sans)) << "fonts-dejavu-core is a build dependency";
    WorkingDirectory dir;
    const hodgson_test::InstalledFonts fonts(
        {font_folder("fonts", {{"Vazir.ttc", as_collection(read_file(hodgson_test::fixture_font()))},
                               {"DejaVuSans.ttf", read_file(dejavu_sans)}})});
    const auto result = hodgson::save_pdf("\u0633\u0644\u0627\u0645\n", Language::english, "out.pdf");
    ASSERT_TRUE(result.ok()) << result.message;
    const hodgson_test::PdfContent pdf = hodgson_test::read_pdf("out.pdf");
    EXPECT_TRUE(uses_font(pdf, "DejaVuSans"));
    EXPECT_FALSE(uses_font(pdf, "Vazir"));
    ASSERT_EQ(pdf.lines.size(), 1u);
    EXPECT_EQ(pdf.lines[0].text.find('?'), std::string::npos) << pdf.lines[0].text;
}

}  // namespace
