// SPDX-License-Identifier: GPL-3.0-or-later

// Damaged Persian font files: the font check names the problem, and a PDF
// save with such a file fails cleanly, never crashes and leaves an existing
// file at the target as it was.

#include "export_test_support.h"

#include "hodgson/export/export.h"
#include "hodgson/export/truetype_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <ostream>
#include <string>
#include <vector>

namespace {

using hodgson::ExportStatus;
using hodgson::Language;
using hodgson_test::read_file;
using hodgson_test::WorkingDirectory;
using hodgson_test::write_file;

// Takes the bytes of a good TrueType font, damages a copy, and expects both the font check and a
// Persian PDF save to refuse it. Small helpers read and write big-endian numbers and turn a table
// tag into positions in the file; the list of damages uses them to spoil chosen fields. Each
// spoiled font is written as Vazir.ttf in a working directory before the save runs there. Other
// tests put a directory or noise in the font's place, save in English, or try random damage in a
// child process.
std::string fixture_bytes() { return read_file(hodgson_test::fixture_font()); }

std::uint32_t get32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    // The cast to unsigned char keeps a byte of 0x80 or more from being sign-extended and setting
    // the higher bits. The first byte ends up highest: 00 01 00 00 gives 65536.
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::uint16_t get16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) << 8 | static_cast<unsigned char>(bytes[at + 1]));
}

void put16(std::string& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<char>(value >> 8);
    bytes[at + 1] = static_cast<char>(value & 0xFF);
}

void put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    // High half first, to match get32: 0x00012345 is stored as 00 01 23 45.
    put16(bytes, at, static_cast<std::uint16_t>(value >> 16));
    put16(bytes, at + 2, static_cast<std::uint16_t>(value & 0xFFFF));
}

// Where a table's directory record and data are in the file.
struct TableSpot {
    // Position of the 16-byte directory entry, for damage to the tag, offset or length; the other
    // two members are the values read from that entry.
    std::size_t record = 0;
    std::size_t offset = 0;
    std::size_t length = 0;
};

TableSpot find_table(const std::string& bytes, std::string_view tag) {
    const std::size_t count = get16(bytes, 4);
    for (std::size_t i = 0; i < count; ++i) {
        // The directory starts after the 12-byte header, so the entry with i = 2 is at 12 + 32 =
        // 44. Within an entry the tag comes first, the data offset is at 8 and the length at 12.
        const std::size_t record = 12 + 16 * i;
        if (bytes.compare(record, 4, tag) == 0) return {record, get32(bytes, record + 8), get32(bytes, record + 12)};
    }
    // This marks the test as failed but does not stop it: the caller goes on with a spot of zeros,
    // which points at the file header.
    ADD_FAILURE() << "the fixture has no table " << tag;
    return {};
}

TEST(FontCheck, TheFixtureIsUsable) {
    const auto problem = hodgson::truetype_font_problem(fixture_bytes());
    // The streamed part is evaluated only when the expectation fails, so the optional is
    // dereferenced only when it holds a problem.
    EXPECT_FALSE(problem.has_value()) << *problem;
}

struct Damage {
    const char* name;
    // Changes the font in place, and may change its size as well.
    std::function<void(std::string&)> apply;
};

// Tests are named by the case; gtest prints the case by its name too.
void PrintTo(const Damage& value, std::ostream* out) { *out << value.name; }

// Building the list reads no font: the table lookups are inside the lambdas and run when a test
// applies them, on that test's own copy.
std::vector<Damage> damages() {
    return {
        {"Empty", [](std::string& f) { f.clear(); }},
        {"OnlyTheHeader", [](std::string& f) { f.resize(12); }},
        {"CutInTheDirectory", [](std::string& f) { f.resize(100); }},
        {"CutInHalf", [](std::string& f) { f.resize(f.size() / 2); }},
        {"LastTableCutShort", [](std::string& f) { f.resize(f.size() - 100); }},
        {"NotAFont", [](std::string& f) { f.replace(0, 4, "wOFF"); }},
        {"OpenTypeWithPostScriptOutlines", [](std::string& f) { f.replace(0, 4, "OTTO"); }},
        {"TableOffsetBeyondTheEnd",
         [](std::string& f) { put32(f, find_table(f, "hmtx").record + 8, static_cast<std::uint32_t>(f.size())); }},
        {"HugeTableLength", [](std::string& f) { put32(f, find_table(f, "glyf").record + 12, 0xFFFFFFF0u); }},
        {"NoCmapTable", [](std::string& f) { f.replace(find_table(f, "cmap").record, 4, "zzzz"); }},
        {"NoOs2Table", [](std::string& f) { f.replace(find_table(f, "OS/2").record, 4, "zzzz"); }},
        {"NoLocaTable", [](std::string& f) { f.replace(find_table(f, "loca").record, 4, "zzzz"); }},
        {"ZeroUnitsPerEm", [](std::string& f) { put16(f, find_table(f, "head").offset + 18, 0); }},
        {"UnknownLocationFormat", [](std::string& f) { put16(f, find_table(f, "head").offset + 50, 7); }},
        {"NoGlyphs", [](std::string& f) { put16(f, find_table(f, "maxp").offset + 4, 0); }},
        {"MoreGlyphsThanLocations", [](std::string& f) { put16(f, find_table(f, "maxp").offset + 4, 0xFFFF); }},
        {"MoreMetricsThanGlyphs", [](std::string& f) { put16(f, find_table(f, "hhea").offset + 34, 0xFFFF); }},
        {"GlyphLocationsGoBackwards",
         [](std::string& f) {
             const std::size_t loca = find_table(f, "loca").offset;
             // Treats the table as two-byte entries and puts entry 10 one above entry 12. If entry
             // 12 holds 500, entry 10 becomes 501, so the locations must fall somewhere between
             // the two.
             put16(f, loca + 2 * 10, static_cast<std::uint16_t>(get16(f, loca + 2 * 12) + 1));
         }},
        {"CharacterMapSubtableOutside",
         [](std::string& f) {
             // Every subtable record of the character map points past its end.
             const TableSpot cmap = find_table(f, "cmap");
             for (std::size_t i = 0; i < get16(f, cmap.offset + 2); ++i) {
                 // A map record is platform, encoding and a four-byte offset counted from the
                 // start of the table. An offset equal to the table's length is the first one
                 // outside it.
                 put32(f, cmap.offset + 4 + 8 * i + 4, static_cast<std::uint32_t>(cmap.length));
             }
         }},
        {"NoWindowsUnicodeMap",
         [](std::string& f) {
             const TableSpot cmap = find_table(f, "cmap");
             // Sets the platform number of every record to 0, while Windows maps carry 3; the maps
             // themselves stay intact.
             for (std::size_t i = 0; i < get16(f, cmap.offset + 2); ++i) put16(f, cmap.offset + 4 + 8 * i, 0);
         }},
        {"NoPostScriptName",
         [](std::string& f) {
             const TableSpot name = find_table(f, "name");
             for (std::size_t i = 0; i < get16(f, name.offset + 2); ++i) {
                 // Name records are 12 bytes each after a 6-byte header, with the name's number 6
                 // bytes into the record: at 12 for the first, 24 for the second.
                 const std::size_t id = name.offset + 6 + 12 * i + 6;
                 // Number 6 is the PostScript name. A font may hold it once per platform or
                 // language, so all records are searched.
                 if (get16(f, id) == 6) put16(f, id, 99);
             }
         }},
        {"Os2TooShort", [](std::string& f) { put32(f, find_table(f, "OS/2").record + 12, 20); }},
    };
}

class DamagedFont : public testing::TestWithParam<Damage> {};

TEST_P(DamagedFont, IsRefusedAndTheSaveFails) {
    std::string font = fixture_bytes();
    GetParam().apply(font);
    EXPECT_TRUE(hodgson::truetype_font_problem(font).has_value());

    WorkingDirectory dir;
    write_file("Vazir.ttf", font);
    write_file("result.pdf", "the earlier result");
    const auto result = hodgson::save_pdf("سلام\n", Language::persian, "result.pdf");
    EXPECT_EQ(result.status, ExportStatus::font_unusable);
    // The message has to name the file, so that the user can tell which one to replace.
    EXPECT_NE(result.message.find("Vazir.ttf"), std::string::npos) << result.message;
    EXPECT_EQ(read_file("result.pdf"), "the earlier result");
    // Also shows that the failed save left no temporary file behind.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"Vazir.ttf", "result.pdf"}));
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Damages, DamagedFont, testing::ValuesIn(damages()),
                         [](const testing::TestParamInfo<Damage>& case_info) { return case_info.param.name; });

TEST(DamagedFont, DirectoryNamedLikeTheFontFailsTheSave) {
    WorkingDirectory dir;
    std::filesystem::create_directory("Vazir.ttf");
    write_file("result.pdf", "the earlier result");
    const auto result = hodgson::save_pdf("سلام\n", Language::persian, "result.pdf");
    EXPECT_EQ(result.status, ExportStatus::font_unusable);
    EXPECT_EQ(read_file("result.pdf"), "the earlier result");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"Vazir.ttf", "result.pdf"}));
}

TEST(DamagedFont, GarbageFailsTheSave) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(20240611);
    std::string garbage(100000, '\0');
    for (char& c : garbage) c = static_cast<char>(random());
    WorkingDirectory dir;
    write_file("Vazir.ttf", garbage);
    const auto result = hodgson::save_pdf("سلام\n", Language::persian, "result.pdf");
    EXPECT_EQ(result.status, ExportStatus::font_unusable);
    EXPECT_FALSE(std::filesystem::exists("result.pdf"));
}

TEST(DamagedFont, AnEnglishSaveDoesNotLookAtTheFont) {
    WorkingDirectory dir;
    std::filesystem::create_directory("Vazir.ttf");
    const auto result = hodgson::save_pdf("Hello\n", Language::english, "result.pdf");
    EXPECT_TRUE(result.ok()) << result.message;
}

// Random damage to the parts of the file the writer reads: whatever the font
// check lets through must be saved without a crash. Runs in a child process,
// so that a crash fails the test instead of ending the run.
TEST(DamagedFontDeathTest, RandomDamageNeverCrashesTheWriter) {
    const std::string original = fixture_bytes();
    // Pairs of start and length. The first covers the header and the whole table directory.
    std::vector<std::pair<std::size_t, std::size_t>> regions{{0, 12 + 16 * std::size_t{get16(original, 4)}}};
    for (const char* tag : {"head", "maxp", "hhea", "hmtx", "loca", "cmap", "name", "OS/2"}) {
        const TableSpot spot = find_table(original, tag);
        regions.emplace_back(spot.offset, spot.length);
    }
    const TableSpot glyf = find_table(original, "glyf");
    // Only the first 2000 bytes of the outlines, which must be at least that long for the
    // positions chosen below to stay inside the table.
    regions.emplace_back(glyf.offset, 2000);

    EXPECT_EXIT(
        {
            // The folder goes before exit(), which runs no destructors.
            const int status = [&] {
                WorkingDirectory dir;
                std::mt19937 random(7);
                int accepted = 0;
                for (int round = 0; round < 200; ++round) {
                    std::string font = original;
                    const int changes = 1 + static_cast<int>(random() % 4);
                    for (int k = 0; k < changes; ++k) {
                        const auto& region = regions[random() % regions.size()];
                        // The last byte of a region is never chosen, because put16 also writes the
                        // byte after it: a region of 10 bytes gives positions 0 to 8. A region
                        // therefore needs at least 2 bytes.
                        const std::size_t at = region.first + random() % (region.second - 1);
                        if (random() % 2) {
                            font[at] = static_cast<char>(random());
                        } else {
                            // The extreme values are the ones most likely to upset counts, offsets
                            // and lengths.
                            put16(font, at, random() % 2 ? 0xFFFF : 0);
                        }
                    }
                    write_file("Vazir.ttf", font);
                    const auto result = hodgson::save_pdf("سلام دنیا\nHello\n", Language::persian, "out.pdf");
                    if (result.ok()) {
                        ++accepted;
                    } else if (result.status != ExportStatus::font_unusable &&
                               result.status != ExportStatus::pdf_failed) {
                        // A refusal by the font check or an error from the PDF writer is an
                        // acceptable end; any other status ends the child with a code of its own,
                        // distinct from 4 for no accepted font.
                        return 3;
                    }
                }
                // Some damage is harmless (a changed glyph outline): the
                // writer was reached, not only the check.
                return accepted > 0 ? 0 : 4;
            }();
            std::exit(status);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
