// SPDX-License-Identifier: GPL-3.0-or-later

// The reason a failed save gives the user, by the system's error number and
// the kind of failure, as written down here; and the result of a save that
// ended in an exception, one kind for one cause.

#include "hodgson/export/failure_reason.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

using hodgson::ExportResult;
using hodgson::ExportStatus;
using hodgson::Language;

struct Case {
    ExportStatus status;
    int system_error;
    const char* message;
    const char* english;
};

TEST(FailureReason, EachFailureHasWordsOfItsOwn) {
    const Case cases[] = {
        {ExportStatus::write_failed, ENOENT, "", "the folder does not exist."},
        {ExportStatus::write_failed, ENOTDIR, "", "the folder does not exist."},
        {ExportStatus::write_failed, EACCES, "", "you may not write in that folder."},
        {ExportStatus::write_failed, EPERM, "", "you may not write in that folder."},
        {ExportStatus::write_failed, EROFS, "", "the disk is read-only."},
        {ExportStatus::write_failed, ENOSPC, "", "the disk is full."},
        {ExportStatus::write_failed, EISDIR, "", "a folder has that name."},
        {ExportStatus::write_failed, ENAMETOOLONG, "", "the name is too long."},
        {ExportStatus::pdf_failed, ENOMEM, "", "there is not enough memory."},
        {ExportStatus::no_memory, ENOMEM, "not enough memory", "there is not enough memory."},
        {ExportStatus::unexpected, 0, "unexpected failure: vector::_M_range_check", "the save failed unexpectedly."},
        {ExportStatus::font_unusable, 0, "bad table", "the font file Vazir.ttf cannot be used."},
        {ExportStatus::pdf_failed, 0, "libharu error 0x1015", "the PDF could not be made."},
        {ExportStatus::convert_failed, 0, "ICU", "the text could not be prepared for display."},
        {ExportStatus::too_many_pages, 0, "", "it would have more than 5000 pages; save the result as text instead."},
        // No words of its own: as the system or the writer describes it.
        {ExportStatus::write_failed, EIO, "", "the file could not be written (Input/output error)."},
        {ExportStatus::write_failed, 0, "the image could not be written",
         "the file could not be written (the image could not be written)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        const ExportResult result{c.status, c.message, c.system_error,
                                  c.status == ExportStatus::too_many_pages ? std::size_t{5000} : 0};
        EXPECT_EQ(hodgson::failure_reason(result, Language::english),
                  c.english);
    }
}

TEST(FailureReason, AnExceptionHasOneResultForOneCause) {
    struct Thrown {
        const char* name;
        std::function<void()> thrown;
        ExportStatus status;
        int system_error;
        std::string message;
        const char* english;
    };
    const Thrown cases[] = {
        {"OutOfMemory", [] { throw std::bad_alloc(); }, ExportStatus::no_memory, ENOMEM, "not enough memory",
         "there is not enough memory."},
        {"SystemOutOfMemory", [] { throw std::system_error(ENOMEM, std::generic_category(), "mmap"); },
         ExportStatus::no_memory, ENOMEM, "not enough memory", "there is not enough memory."},
        {"DiskFull", [] { throw std::system_error(ENOSPC, std::generic_category(), "write"); },
         ExportStatus::write_failed, ENOSPC, "write: No space left on device", "the disk is full."},
        {"AnyOtherError", [] { throw std::out_of_range("no such line"); }, ExportStatus::unexpected, 0,
         "unexpected failure: no such line", "the save failed unexpectedly."},
        {"NotAnError", [] { throw 7; }, ExportStatus::unexpected, 0, "unexpected failure",
         "the save failed unexpectedly."},
    };
    for (const Thrown& c : cases) {
        SCOPED_TRACE(c.name);
        std::exception_ptr error;
        try {
            c.thrown();
        } catch (...) {
            error = std::current_exception();
        }
        const ExportResult result = hodgson::result_of_exception(error);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.system_error, c.system_error);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(hodgson::failure_reason(result, Language::english), c.english);
    }
}

// A file the user may not write, in a folder the user may: the file is
// named as the reason, not the folder. Without the mark the same error
// number is the folder's.
TEST(FailureReason, AFileThatMayNotBeWrittenIsNamedAsTheReason) {
    for (const int error : {EACCES, EPERM}) {
        SCOPED_TRACE(error);
        const ExportResult refused{ExportStatus::write_failed, "", error, 0, true};
        EXPECT_EQ(hodgson::failure_reason(refused, Language::english), "you may not write that file.");
        // "اجازه نوشتن در این فایل را ندارید."
        EXPECT_EQ(hodgson::failure_reason(refused, Language::persian),
                  "\u0627\u062C\u0627\u0632\u0647 \u0646\u0648\u0634\u062A\u0646 \u062F\u0631 \u0627\u06CC\u0646 "
                  "\u0641\u0627\u06CC\u0644 \u0631\u0627 \u0646\u062F\u0627\u0631\u06CC\u062F.");
        const ExportResult folder{ExportStatus::write_failed, "", error};
        EXPECT_EQ(hodgson::failure_reason(folder, Language::english), "you may not write in that folder.");
    }
    // The mark alone names no reason of its own.
    EXPECT_EQ(hodgson::failure_reason(ExportResult{ExportStatus::write_failed, "", EROFS, 0, true}, Language::english),
              "the disk is read-only.");
}

TEST(FailureReason, InPersian) {
    // "این پوشه وجود ندارد."
    EXPECT_EQ(hodgson::failure_reason(ExportResult{ExportStatus::write_failed, "", ENOENT}, Language::persian),
              "\u0627\u06CC\u0646 \u067E\u0648\u0634\u0647 \u0648\u062C\u0648\u062F \u0646\u062F\u0627\u0631\u062F.");
    // "دیسک پر است."
    EXPECT_EQ(hodgson::failure_reason(ExportResult{ExportStatus::write_failed, "", ENOSPC}, Language::persian),
              "\u062F\u06CC\u0633\u06A9 \u067E\u0631 \u0627\u0633\u062A.");
    // "ذخیره به‌طور غیرمنتظره‌ای انجام نشد.", a zero-width non-joiner after
    // "به" and before "ای".
    EXPECT_EQ(hodgson::failure_reason(ExportResult{ExportStatus::unexpected, "unexpected failure"}, Language::persian),
              "\u0630\u062E\u06CC\u0631\u0647 \u0628\u0647\u200C\u0637\u0648\u0631 "
              "\u063A\u06CC\u0631\u0645\u0646\u062A\u0638\u0631\u0647\u200C\u0627\u06CC "
              "\u0627\u0646\u062C\u0627\u0645 \u0646\u0634\u062F.");
}

}  // namespace
