// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/export/failure_reason.h"

#include "hodgson/extra_texts.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <optional>
#include <system_error>
#include <utility>

namespace hodgson {
namespace {

// Carries a failure from the place it occurred to a sentence for the user. result_of_exception
// turns a caught exception into an ExportResult, and failure_reason puts such a result into words.
// The two meet in system_error, an errno value where 0 means none: a known value decides the
// wording ahead of the status, because it tells more about the cause.
std::optional<ExtraKey> reason_of_system_error(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR: return ExtraKey::reason_folder_missing;
        case EACCES:
        case EPERM: return ExtraKey::reason_permission_denied;
        case EROFS: return ExtraKey::reason_read_only;
        case ENOSPC:
        case EDQUOT: return ExtraKey::reason_disk_full;
        case EISDIR: return ExtraKey::reason_is_folder;
        case ENAMETOOLONG: return ExtraKey::reason_name_too_long;
        case ENOMEM: return ExtraKey::reason_no_memory;
        default: return std::nullopt;
    }
}

}  // namespace

std::string failure_reason(const ExportResult& result, Language language) {
    const ExtraTexts texts;
    // Must come before the general lookup, which would give the same two errors the broader
    // permission text.
    if (result.file_refused && (result.system_error == EACCES || result.system_error == EPERM)) {
        return std::string(texts(language, ExtraKey::reason_file_permission_denied));
    }
    // A write_failed result with ENOSPC is thus explained as a full disk.
    if (const auto key = reason_of_system_error(result.system_error)) return std::string(texts(language, *key));
    switch (result.status) {
        case ExportStatus::font_unusable: return std::string(texts(language, ExtraKey::reason_font_unusable));
        case ExportStatus::pdf_failed: return std::string(texts(language, ExtraKey::reason_pdf_failed));
        case ExportStatus::convert_failed: return std::string(texts(language, ExtraKey::reason_convert_failed));
        case ExportStatus::no_memory: return std::string(texts(language, ExtraKey::reason_no_memory));
        case ExportStatus::unexpected: return std::string(texts(language, ExtraKey::reason_unexpected));
        case ExportStatus::too_many_pages:
            return substitute(texts(language, ExtraKey::reason_too_many_pages),
                              {{"pages", format_number(static_cast<std::int64_t>(result.page_limit))}});
        // These statuses have no wording of their own and fall through to the general text below.
        case ExportStatus::saved:
        case ExportStatus::write_failed: break;
    }
    // An error number without its own text, such as EIO, is described by the C library; with no
    // number, the result's message is used.
    const std::string detail = result.system_error != 0 ? std::strerror(result.system_error) : result.message;
    return substitute(texts(language, ExtraKey::reason_other), {{"detail", detail}});
}

// Needs a non-null exception pointer, as std::rethrow_exception does. The handlers run from
// specific to general: std::exception placed first would also take bad_alloc and system_error.
ExportResult result_of_exception(std::exception_ptr error) {
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::bad_alloc&) {
        return {ExportStatus::no_memory, "not enough memory", ENOMEM};
    } catch (const std::system_error& failure) {
        // Codes of other categories have numbers that are not errno values, so they are stored as
        // 0 and only their text is kept.
        const bool errno_code = failure.code().category() == std::generic_category() ||
                                failure.code().category() == std::system_category();
        // Gives lack of memory the same result whether it arrives as bad_alloc or as an error
        // code.
        if (errno_code && failure.code().value() == ENOMEM) {
            return {ExportStatus::no_memory, "not enough memory", ENOMEM};
        }
        return {ExportStatus::write_failed, failure.what(), errno_code ? failure.code().value() : 0};
    } catch (const std::exception& failure) {
        return {ExportStatus::unexpected, std::string("unexpected failure: ") + failure.what()};
    } catch (...) {
        return {ExportStatus::unexpected, "unexpected failure"};
    }
}

}  // namespace hodgson
