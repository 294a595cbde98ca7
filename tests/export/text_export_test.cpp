// SPDX-License-Identifier: GPL-3.0-or-later

// The text file writer: exact bytes written for each language, and a file at
// the path replaced only by a complete new one.

#include "export_test_support.h"
#include "expected_texts.h"
#include "files.h"
#include "worked_example.h"

#include "hodgson/export/export.h"
#include "hodgson/visual_form.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <ostream>
#include <string>

namespace {

using hodgson::ExportStatus;
using hodgson::Language;
using hodgson_test::read_file;
using hodgson_test::WorkingDirectory;
using hodgson_test::write_file;

TEST(TextExport, EnglishWorkedExampleIsWrittenByteForByte) {
    WorkingDirectory dir;
    const std::string content = hodgson_test::results_area(hodgson_test::english_trace);
    const auto result = hodgson::save_text(content, Language::english, dir / "result.txt");
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(read_file(dir / "result.txt"), hodgson_test::first_example_english_area);
}

struct TextCase {
    const char* name;
    std::string content;
    Language language;
    std::string expected;
};

// Tests are named by the case; gtest prints the case by its name too.
void PrintTo(const TextCase& value, std::ostream* out) { *out << value.name; }

std::string persian_no_data() { return std::string(hodgson::Texts()(Language::persian, hodgson::MessageKey::no_data)); }

std::vector<TextCase> text_cases() {
    const std::string visual_trace = hodgson_test::golden_file("persian-first-example-area.txt");
    const std::string english = hodgson_test::results_area(hodgson_test::english_trace);
    return {
        {"EmptyEnglish", "", Language::english, ""},
        {"EmptyPersian", "", Language::persian, ""},
        // The area shows the no-data line as stored; the file holds its display form.
        {"PersianNoDataIsConverted", persian_no_data() + "\n", Language::persian,
         hodgson_test::to_utf8(hodgson_test::persian_no_data_shown) + "\n"},
        // The whole content goes through the conversion once more, lines and
        // breaks together: the words keep their shapes and return to reading
        // order.
        {"PersianTraceSavedInPersianIsConvertedAgain", visual_trace, Language::persian,
         hodgson_test::golden_file("persian-first-example-saved.txt")},
        // The language at the moment of saving decides: no conversion in English.
        {"PersianTraceSavedInEnglishIsUnchanged", visual_trace, Language::english, visual_trace},
        {"EnglishTraceSavedInPersianIsUnchanged", english, Language::persian, english},
        {"LineBreaksBecomeLineFeeds", "a\r\nb\rc\n\nd", Language::english, "a\nb\nc\n\nd"},
        {"NoLineEndIsAdded", "last line", Language::english, "last line"},
    };
}

class TextExportCases : public testing::TestWithParam<TextCase> {};

TEST_P(TextExportCases, WritesExactlyTheExpectedBytes) {
    const TextCase& c = GetParam();
    WorkingDirectory dir;
    const auto result = hodgson::save_text(c.content, c.language, dir / "out.txt");
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(read_file(dir / "out.txt"), c.expected);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"out.txt"}) << "a temporary file was left behind";
}

// Parts handed over one after the other, each `size` bytes long (the last
// one shorter): cuts fall inside CR LF pairs, inside UTF-8 sequences and
// inside Persian lines.
hodgson::ContentParts parts_of(std::string_view content, std::size_t size) {
    return [content, size]() mutable {
        const std::string_view part = content.substr(0, size);
        content.remove_prefix(part.size());
        return part;
    };
}

TEST_P(TextExportCases, SameBytesWhenTheContentComesInParts) {
    const TextCase& c = GetParam();
    for (const std::size_t size : {1u, 2u, 3u, 7u, 64u, 4096u}) {
        SCOPED_TRACE(size);
        WorkingDirectory dir;
        const auto result = hodgson::save_text(parts_of(c.content, size), c.language, dir / "out.txt");
        ASSERT_TRUE(result.ok()) << result.message;
        EXPECT_EQ(read_file(dir / "out.txt"), c.expected);
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"out.txt"}) << "a temporary file was left behind";
    }
}

INSTANTIATE_TEST_SUITE_P(Contents, TextExportCases, testing::ValuesIn(text_cases()),
                         [](const testing::TestParamInfo<TextCase>& case_info) { return case_info.param.name; });

TEST(TextExport, PersianConversionReallyChangesTheText) {
    // Guards the cases above against a conversion that does nothing.
    EXPECT_NE(hodgson::visual_form(persian_no_data()), persian_no_data());
    const std::string visual_trace = hodgson_test::golden_file("persian-first-example-area.txt");
    EXPECT_NE(hodgson::visual_form(visual_trace), visual_trace);
}

TEST(TextExport, ReplacesAnExistingFileWholeAndKeepsItsPermissions) {
    WorkingDirectory dir;
    const auto path = dir / "result.txt";
    write_file(path, std::string(10000, 'x'));
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    const auto result = hodgson::save_text("short\n", Language::english, path);
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(read_file(path), "short\n");
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"result.txt"});
}

TEST(TextExport, LongestFileNameIsWritable) {
    WorkingDirectory dir;
    const std::string name(255, 'n');
    const auto result = hodgson::save_text("text", Language::english, dir / name);
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(read_file(dir / name), "text");
}

TEST(TextExport, WritesThroughASymbolicLink) {
    WorkingDirectory dir;
    write_file(dir / "target.txt", "old");
    std::filesystem::create_symlink("target.txt", dir / "link.txt");
    const auto result = hodgson::save_text("new", Language::english, dir / "link.txt");
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.txt"));
    EXPECT_EQ(read_file(dir / "target.txt"), "new");
}

TEST(TextExport, UnwritablePathsFailAndLeaveNothing) {
    WorkingDirectory dir;
    write_file(dir / "plain-file", "keep");
    std::filesystem::create_directory(dir / "a-directory");
    for (const std::filesystem::path& path :
         {dir / "missing" / "out.txt", dir / "plain-file" / "out.txt", dir / "a-directory", dir.path() / ""}) {
        SCOPED_TRACE(path.string());
        const auto result = hodgson::save_text("text\n", Language::english, path);
        EXPECT_EQ(result.status, ExportStatus::write_failed);
        EXPECT_FALSE(result.message.empty());
    }
    EXPECT_EQ(read_file(dir / "plain-file"), "keep");
    EXPECT_TRUE(std::filesystem::is_empty(dir / "a-directory"));
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"a-directory", "plain-file"}));
}

// Lowers the largest file this process may write, so that writing fails part
// way through even for a user who may write anywhere.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit lowered = previous_;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previous_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previous_handler_)(int) = nullptr;
};

// Both writers, and text handed over in parts: a write that fails part way
// leaves the earlier file as it was and no temporary file behind.
TEST(Export, AFailedWriteLeavesTheExistingFileUntouched) {
    std::string content;
    for (int i = 1; i <= 300; ++i) content += "Line " + std::to_string(i) + " of the result\n";
    enum class Writer { pdf, text, text_in_parts };
    for (const Writer writer : {Writer::pdf, Writer::text, Writer::text_in_parts}) {
        SCOPED_TRACE(static_cast<int>(writer));
        WorkingDirectory dir;
        const auto path = dir / "result";
        write_file(path, "the earlier result\n");
        hodgson::ExportResult result;
        {
            const FileSizeLimit limit(512);
            switch (writer) {
            case Writer::pdf:
                result = hodgson::save_pdf(content, Language::english, path);
                break;
            case Writer::text:
                result = hodgson::save_text(content, Language::english, path);
                break;
            case Writer::text_in_parts:
                result = hodgson::save_text(parts_of(content, 100), Language::english, path);
                break;
            }
        }
        EXPECT_EQ(result.status, ExportStatus::write_failed);
        EXPECT_FALSE(result.message.empty());
        EXPECT_EQ(read_file(path), "the earlier result\n");
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"result"}) << "a temporary file was left behind";
    }
}

}  // namespace
