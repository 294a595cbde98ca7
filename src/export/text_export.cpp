// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/export/export.h"

#include "hodgson/export/content_lines.h"
#include "hodgson/export/failure_reason.h"
#include "hodgson/visual_form.h"
#include "replace_file.h"

#include <cerrno>
#include <exception>
#include <new>
#include <optional>
#include <utility>

namespace hodgson {
namespace {

#ifdef _WIN32
constexpr std::string_view host_line_end = "\r\n";
#else
constexpr std::string_view host_line_end = "\n";
#endif

// Turns content into the file's bytes a stretch of whole lines at a time.
// A part is cut after its last LF and the rest waits for the next part, so
// that no CR LF and no paragraph is ever cut in two: line ends and visual_form
// then give for the stretches what they give for the whole.
class TextFileBytes {
public:
    explicit TextFileBytes(Language language) : language_(language) {}

    // The bytes for the lines that the part completes.
    std::string_view take(std::string_view part) {
        const std::size_t last_break = part.rfind('\n');
        if (last_break == std::string_view::npos) {
            waiting_ += part;
            return {};
        }
        std::string_view completed = part.substr(0, last_break + 1);
        if (!waiting_.empty()) {
            // convert() may hand these characters back as they stand, so
            // they must not share a buffer with what waits for the next part.
            completed_.swap(waiting_);
            completed_ += completed;
            completed = completed_;
        }
        waiting_.assign(part.substr(last_break + 1));
        return convert(completed);
    }

    // The bytes for the last, unfinished line.
    std::string_view finish() { return convert(waiting_); }

private:
    std::string_view convert(std::string_view lines) {
        if (language_ == Language::persian) {
            converted_.clear();
            converter_.append(lines, converted_);
            lines = converted_;
        }
        if (host_line_end == "\n" && lines.find('\r') == std::string_view::npos) return lines;
        ended_.clear();
        bool first = true;
        for (const std::string_view line : content_lines(lines)) {
            if (!first) ended_ += host_line_end;
            first = false;
            ended_ += line;
        }
        return ended_;
    }

    Language language_;
    VisualFormConverter converter_;
    std::string waiting_;
    std::string completed_;
    std::string converted_;
    std::string ended_;
};

// The file's bytes, written as the parts come; a conversion failure, if any.
std::optional<ExportResult> write_text(detail::FileReplacement& file, const ContentParts& next_part,
                                       Language language) {
    try {
        TextFileBytes bytes(language);
        for (std::string_view part = next_part(); !part.empty() && !file.failed(); part = next_part()) {
            file.write(bytes.take(part));
        }
        file.write(bytes.finish());
    } catch (...) {
        return result_of_exception(std::current_exception());
    }
    return std::nullopt;
}

}  // namespace

ExportResult save_text(const ContentParts& next_part, Language language, const std::filesystem::path& path) {
    try {
        detail::FileReplacement file;
        if (auto error = file.start(path)) {
            return {ExportStatus::write_failed, std::move(*error), file.system_error(), 0, file.file_refused()};
        }
        if (auto failure = write_text(file, next_part, language)) return std::move(*failure);
        if (auto error = file.commit()) return {ExportStatus::write_failed, std::move(*error), file.system_error()};
    } catch (...) {
        return result_of_exception(std::current_exception());
    }
    return {};
}

ExportResult save_text(std::string_view content, Language language, const std::filesystem::path& path) {
    // The whole content as one part, then the end.
    return save_text([content]() mutable { return std::exchange(content, std::string_view()); }, language, path);
}

}  // namespace hodgson
