// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Saving the content of the results area, as a text file or as a PDF.
//
// Both writers take the content exactly as the results area holds it, the
// interface language and the path chosen by the user. A regular file at the
// path is only ever replaced by a complete new one, written next to it under a
// temporary name, flushed to disk and renamed over it, so a failed save leaves
// it untouched and no temporary file behind; a device or FIFO there (/dev/null,
// /dev/stdout) is written into directly, as a shell redirection would.
//
// Neither function shows anything or throws: the caller turns the status into
// behaviour (an information box after a save, nothing after a failure) and may
// log the message.

#include "hodgson/texts.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace hodgson {

enum class ExportStatus {
    saved,           // the complete file is at the path
    write_failed,    // the file could not be created, written or put in place
    font_unusable,   // the Persian font file exists but cannot be used
    pdf_failed,      // the PDF writer reported an error
    convert_failed,  // the text could not be converted for display
    too_many_pages,  // the PDF would have more than pdf_max_pages pages
    no_memory,       // memory ran out, wherever in the save (system_error ENOMEM)
    unexpected,      // something threw that no save expects; the message says what
};

// The most pages a PDF may have: 250,000 rows. The PDF writer holds the whole
// document in memory until it is complete (about 10 KB a page), so a longer
// result is refused as soon as it reaches the limit, rather than filling the
// memory; Save Result: Text has no such limit.
inline constexpr std::size_t pdf_max_pages = 5000;

struct ExportResult {
    ExportStatus status = ExportStatus::saved;
    std::string message;  // what went wrong, for a diagnostic; empty when saved
    // The system's error number (errno) behind a failure, 0 when there is
    // none; ENOMEM when memory ran out.
    int system_error = 0;
    std::size_t page_limit = 0;  // for too_many_pages: pdf_max_pages, for the message to name
    // For write_failed: the file at the path is there and may not be written
    // by this user (system_error EACCES or EPERM), though its folder may be.
    bool file_refused = false;

    bool ok() const { return status == ExportStatus::saved; }
    explicit operator bool() const { return ok(); }
};

// The Persian font for PDF export, looked for relative to the current working
// directory each time a PDF is saved in Persian.
inline constexpr std::string_view persian_font_file = "Vazir.ttf";

// Any other finished content, such as a chart, written byte for byte.
ExportResult save_file(std::string_view bytes, const std::filesystem::path& path);

// Writes the content as UTF-8 without a byte-order mark, every line break
// (LF, CR LF or CR) written as the host's line end, nothing added. In Persian
// the whole content is first passed through visual_form once.
ExportResult save_text(std::string_view content, Language language, const std::filesystem::path& path);

// Content handed over a part at a time, for a content too long to be copied
// whole on its way to a file: each call gives the next part, and an empty
// part ends it. A part may end anywhere, even inside a line, and needs to
// stay valid only until the next call.
using ContentParts = std::function<std::string_view()>;

// save_text for content handed over in parts: the same file, written as the
// parts come.
ExportResult save_text(const ContentParts& next_part, Language language, const std::filesystem::path& path);

// Draws the content line by line on US Letter pages, 12 points, 14.4 points
// from one baseline to the next, starting 42 points below the top edge and
// turning to a new page before a line would fall below 40 points from the
// bottom edge.
//
// In Persian, when "Vazir.ttf" exists in the working directory, that TrueType
// file is read anew, checked, embedded and used for every line: a line already
// in display form is drawn as it stands, every other line passes through
// visual_form once, and each line ends 40 points from the right edge. A font
// file that exists but cannot be used fails the save with font_unusable.
//
// Otherwise every line is drawn unchanged in Helvetica (not embedded) from
// 40 points from the left edge; characters outside Helvetica's Windows
// character set are drawn as '?'.
//
// A line wider than the 532 points between the margins is wrapped at spaces,
// or inside a word that alone is too wide. A right-to-left line is wrapped from
// its right-hand end, so that the rows still read in order from top to bottom.
//
// Content that needs more than pdf_max_pages pages fails with too_many_pages
// (page_limit tells the limit) and writes nothing. Any failure of the PDF
// writer fails with pdf_failed and a message, running out of memory with
// no_memory, anything else thrown with unexpected; nothing is thrown.
ExportResult save_pdf(std::string_view content, Language language, const std::filesystem::path& path);

// save_pdf for content handed over in parts, line ends as in one string; the
// lines are drawn as the parts come, so the content is never held whole. A
// failure thrown by `next_part` fails the save like one of the writer's own.
ExportResult save_pdf(const ContentParts& next_part, Language language, const std::filesystem::path& path);

}  // namespace hodgson
