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

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <future>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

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

// --- targets that are not regular files ------------------------------------
// A device, a FIFO or a pipe at the path is written into, as a shell
// redirection would, and stays what it was.

// Everything that comes out of a descriptor until its writer closes it.
std::string read_to_end(int fd) {
    std::string bytes;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

// What each writer is expected to put into the target, known without it.
struct TargetWriter {
    const char* name;
    std::function<hodgson::ExportResult(const std::filesystem::path&)> save;
    std::function<void(const std::string&)> check_bytes;
};

std::vector<TargetWriter> target_writers() {
    return {
        {"SaveFile", [](const std::filesystem::path& path) { return hodgson::save_file("<svg/>\n", path); },
         [](const std::string& bytes) { EXPECT_EQ(bytes, "<svg/>\n"); }},
        {"SaveText",
         [](const std::filesystem::path& path) {
             return hodgson::save_text(hodgson_test::results_area(hodgson_test::english_trace), Language::english,
                                       path);
         },
         [](const std::string& bytes) { EXPECT_EQ(bytes, hodgson_test::first_example_english_area); }},
        {"SavePdf",
         [](const std::filesystem::path& path) {
             return hodgson::save_pdf(hodgson_test::results_area(hodgson_test::english_trace), Language::english,
                                      path);
         },
         [](const std::string& bytes) {
             EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
             EXPECT_NE(bytes.find("%%EOF"), std::string::npos);
         }},
    };
}

TEST(SaveTarget, AFifoIsWrittenIntoAndStaysAFifo) {
    for (const TargetWriter& writer : target_writers()) {
        SCOPED_TRACE(writer.name);
        WorkingDirectory dir;
        const auto fifo = dir / "pipe";
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        // The reader opens the FIFO as another program would; the save waits
        // for it, as a redirection does.
        auto read = std::async(std::launch::async, [&fifo] {
            const int fd = ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) return std::string("cannot open the FIFO");
            std::string bytes = read_to_end(fd);
            ::close(fd);
            return bytes;
        });
        const hodgson::ExportResult result = writer.save(fifo);
        EXPECT_TRUE(result.ok()) << result.message;
        writer.check_bytes(read.get());
        EXPECT_TRUE(std::filesystem::is_fifo(std::filesystem::symlink_status(fifo)));
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"pipe"});
    }
}

// A pipe reached through /proc/self/fd, as /dev/stdout reaches standard
// output, directly and through a symbolic link of its own.
TEST(SaveTarget, APipeIsWrittenIntoThroughItsDescriptorsPath) {
    for (const bool through_link : {false, true}) {
        SCOPED_TRACE(through_link ? "through a link" : "directly");
        WorkingDirectory dir;
        int ends[2];
        ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        const std::filesystem::path descriptor = "/proc/self/fd/" + std::to_string(ends[1]);
        const std::filesystem::path path = through_link ? dir / "out" : descriptor;
        if (through_link) std::filesystem::create_symlink(descriptor, path);
        auto read = std::async(std::launch::async, [fd = ends[0]] { return read_to_end(fd); });
        const hodgson::ExportResult result = hodgson::save_file("through the pipe\n", path);
        ::close(ends[1]);
        EXPECT_TRUE(result.ok()) << result.message;
        EXPECT_EQ(read.get(), "through the pipe\n");
        ::close(ends[0]);
        if (through_link) {
            EXPECT_TRUE(std::filesystem::is_symlink(path));
            EXPECT_EQ(dir.entries(), std::vector<std::string>{"out"});
        }
    }
}

TEST(SaveTarget, AFullDeviceFailsWithItsReason) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    for (const TargetWriter& writer : target_writers()) {
        SCOPED_TRACE(writer.name);
        const hodgson::ExportResult result = writer.save("/dev/full");
        EXPECT_EQ(result.status, ExportStatus::write_failed);
        EXPECT_EQ(result.system_error, ENOSPC);
        EXPECT_EQ(result.message, "cannot write '/dev/full': No space left on device");
        EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    }
}

// A device node of the user's own, like /dev/null: it takes the bytes and
// stays a device. Making one needs the right to (root, as a tester ran).
TEST(SaveTarget, ADeviceNodeStaysADevice) {
    WorkingDirectory dir;
    const auto node = dir / "mynull";
    if (::mknod(node.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) GTEST_SKIP() << "cannot make a device node";
    for (const TargetWriter& writer : target_writers()) {
        SCOPED_TRACE(writer.name);
        const hodgson::ExportResult result = writer.save(node);
        EXPECT_TRUE(result.ok()) << result.message;
        EXPECT_TRUE(std::filesystem::is_character_file(node));
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"mynull"});
    }
}

// A link to a regular file is followed: the file is replaced whole, the link
// stays a link to it, and nothing else appears beside either.
TEST(SaveTarget, ALinkToARegularFileKeepsTheLinkAndReplacesTheFile) {
    WorkingDirectory dir;
    std::filesystem::create_directory(dir / "results");
    write_file(dir / "results" / "trace.txt", "an earlier, longer result\n");
    std::filesystem::create_symlink("results/trace.txt", dir / "latest");
    std::filesystem::create_symlink("latest", dir / "link-to-link");
    const auto result = hodgson::save_text("new\n", Language::english, dir / "link-to-link");
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(std::filesystem::read_symlink(dir / "latest"), "results/trace.txt");
    EXPECT_EQ(std::filesystem::read_symlink(dir / "link-to-link"), "latest");
    EXPECT_EQ(read_file(dir / "results" / "trace.txt"), "new\n");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"latest", "link-to-link", "results"}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "results"), {}), 1);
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
