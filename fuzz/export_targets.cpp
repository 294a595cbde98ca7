// SPDX-License-Identifier: GPL-3.0-or-later

// The two writers on arbitrary content in both languages.

#include "support.h"

#include "hodgson/export/content_lines.h"
#include "hodgson/export/export.h"
#include "hodgson/visual_form.h"

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace hodgson::fuzz {
namespace {

using detail::expect;
using detail::printable;

// The first input byte selects the language and, for PDF, whether a font is present; the remaining
// bytes are the content to save. Each target works out on its own whether visual_form can convert
// that content, runs the real writer in a work directory, then holds the status, the output file
// and the files left behind against that expectation. Text output is compared byte for byte, PDF
// output only by its opening and closing markers.
std::string describe(const ExportResult& result) {
    return "status " + std::to_string(static_cast<int>(result.status)) + " (" + result.message + ")";
}

// LF, CR LF and a lone CR all become LF, the line end on this system. A
// character loop of its own rather than content_lines, which the writer
// itself splits lines with.
std::string with_lf_line_ends(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
            continue;
        }
        out += '\n';
        // Skips the LF of a CR LF pair so that it counts once: "a\r\r\nb" becomes "a\n\nb", the
        // first CR standing alone and the second taking the LF with it.
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return out;
}

// visual_form of the text, or nothing when it cannot convert it.
std::optional<std::string> converted(std::string_view text) {
    try {
        return hodgson::visual_form(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void expect_no_leftovers(const std::filesystem::path& directory, std::initializer_list<std::string_view> expected) {
    const std::vector<std::string> others = detail::other_files(directory, expected);
    // The message is built even when the check passes, so front() needs the guard against an empty
    // list.
    expect(others.empty(), "a save leaves " + (others.empty() ? std::string() : others.front()) + " behind in " +
                               directory.string());
}

}  // namespace

void export_text(Input data) {
    // Without a first byte there is no selector to read, and data[0] would be out of range.
    if (data.empty()) return;
    const Language language = (data[0] & 1) != 0 ? Language::persian : Language::english;
    const std::string_view content = detail::as_text(data.subspan(1));
    const std::filesystem::path& directory = detail::work_directory("export_text");
    const std::filesystem::path path = directory / "result.txt";
    const std::string shown = std::string(language_name(language)) + " content " + printable(content);

    // English is expected unchanged apart from line ends; Persian is converted as a whole, and an
    // empty result means the save has to report convert_failed.
    const std::optional<std::string> text =
        language == Language::persian ? converted(content) : std::optional<std::string>(content);
    const ExportResult result = save_text(content, language, path);
    if (text) {
        expect(result.ok(), "save_text fails with " + describe(result) + " for " + shown);
        expect(detail::read_file(path) == with_lf_line_ends(*text), "save_text writes other bytes for " + shown);
    } else {
        expect(result.status == ExportStatus::convert_failed,
               "save_text gives " + describe(result) + " for text it cannot convert: " + shown);
    }
    expect_no_leftovers(directory, {"result.txt"});
}

void export_pdf(Input data) {
    if (data.empty()) return;
    // 0 is English, 1 Persian with the font, 2 Persian without it; a first byte of 7 gives 1.
    const int mode = data[0] % 3;
    const Language language = mode == 0 ? Language::english : Language::persian;
    const bool with_font = mode == 1;
    const std::string_view content = detail::as_text(data.subspan(1));
    // The two font cases keep separate directories because the font file stays there between
    // inputs and would otherwise turn up in runs meant to lack it.
    const std::filesystem::path& directory =
        detail::work_directory(with_font ? "export_pdf/with_font" : "export_pdf/without_font");
    const std::filesystem::path font_path = directory / persian_font_file;
    if (with_font && !std::filesystem::exists(font_path)) detail::write_file(font_path, detail::shipped_font());
    const std::string shown = std::string(language_name(language)) + (with_font ? " with" : " without") +
                              " the font, content " + printable(content);

    // Only lines drawn in Persian with the font are converted for display.
    bool convertible = true;
    if (with_font) {
        for (const std::string_view line : content_lines(content)) convertible = convertible && converted(line);
    }

    const detail::InDirectory in_directory(directory);
    const ExportResult result = save_pdf(content, language, "result.pdf");
    if (convertible) {
        expect(result.ok(), "save_pdf fails with " + describe(result) + " for " + shown);
    } else {
        // Looser than the text target: success is accepted here as well, but any other failure
        // status is not.
        expect(result.ok() || result.status == ExportStatus::convert_failed,
               "save_pdf gives " + describe(result) + " for text it cannot convert: " + shown);
    }
    if (result.ok()) {
        const std::string pdf = detail::read_file(directory / "result.pdf");
        // The end marker has to start within the last 16 bytes, from offset 984 in a 1000-byte
        // file; the size test keeps the unsigned subtraction from wrapping on shorter files.
        expect(pdf.starts_with("%PDF-") && pdf.find("%%EOF", pdf.size() < 16 ? 0 : pdf.size() - 16) !=
                                               std::string::npos,
               "save_pdf writes no complete PDF for " + shown);
    }
    if (with_font) {
        expect_no_leftovers(directory, {"result.pdf", persian_font_file});
    } else {
        expect_no_leftovers(directory, {"result.pdf"});
    }
}

}  // namespace hodgson::fuzz
