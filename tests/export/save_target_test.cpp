// SPDX-License-Identifier: GPL-3.0-or-later

// Where a save lands and when it is refused, as a shell redirection
// ("> path") decides: symbolic links are followed to the file they point to,
// which is created when missing; loops, missing folders, a name ending in a
// slash and a file the user may not write fail with the system's words.

#include "files.h"
#include "temporary_directory.h"
#include "unprivileged_files.h"

#include "hodgson/export/export.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

namespace {

using hodgson::ExportStatus;
using hodgson_test::read_file;
using hodgson_test::WorkingDirectory;
using hodgson_test::write_file;

namespace fs = std::filesystem;

// Links and files that every case below meets, in the working directory.
void make_the_places() {
    write_file("regx", "keep");
    fs::create_directory("folder");
    fs::create_directory("made");
    fs::create_directory("sub");
    fs::create_symlink("new.txt", "dangling");
    fs::create_symlink("chain-2", "chain-1");
    fs::create_symlink("made/by-chain.txt", "chain-2");
    fs::create_symlink("../up.txt", "sub/up");
    fs::create_symlink("missing/new.txt", "into-missing");
    fs::create_symlink("loop-b", "loop-a");
    fs::create_symlink("loop-a", "loop-b");
    fs::create_symlink("self", "self");
    fs::create_symlink("regx", "to-regx");
    fs::create_symlink("folder", "to-folder");
    fs::create_symlink("regx/inside", "through-a-file");
    fs::create_symlink("folder/", "to-folder-slash");
}

std::vector<std::string> sorted_entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A link whose file is missing: the file is made where the link leads, as
// "> link" makes it, and the link stays as it was.
TEST(SaveTarget, ALinkToAMissingFileCreatesItAndStays) {
    struct Case {
        const char* path;
        const char* created;  // where the bytes land, from the working directory
        std::vector<std::pair<const char*, const char*>> links;  // that must stay, with their texts
    };
    const Case cases[] = {
        {"dangling", "new.txt", {{"dangling", "new.txt"}}},
        {"chain-1", "made/by-chain.txt", {{"chain-1", "chain-2"}, {"chain-2", "made/by-chain.txt"}}},
        {"sub/up", "up.txt", {{"sub/up", "../up.txt"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        WorkingDirectory dir;
        make_the_places();
        const hodgson::ExportResult result = hodgson::save_file("through the link\n", c.path);
        ASSERT_TRUE(result.ok()) << result.message;
        EXPECT_EQ(read_file(c.created), "through the link\n");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(c.created)));
        for (const auto& [link, text] : c.links) {
            EXPECT_TRUE(fs::is_symlink(link)) << link;
            EXPECT_EQ(fs::read_symlink(link), text) << link;
        }
    }
}

TEST(SaveTarget, AnAbsoluteLinkToAMissingFileCreatesIt) {
    WorkingDirectory dir;
    fs::create_symlink(dir / "absolute.txt", "absolute");
    const hodgson::ExportResult result = hodgson::save_file("x", dir / "absolute");
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(read_file(dir / "absolute.txt"), "x");
    EXPECT_TRUE(fs::is_symlink(dir / "absolute"));
}

// Each refusal with the words of strerror(3) on Linux, written down here as a
// shell prints them for "> path"; nothing is made or changed anywhere.
TEST(SaveTarget, WhatARedirectionRefusesIsRefusedWithItsReason) {
    struct Case {
        const char* path;
        int error;
        const char* message;
    };
    const Case cases[] = {
        {"loop-a", ELOOP, "cannot write 'loop-a': Too many levels of symbolic links"},
        {"self", ELOOP, "cannot write 'self': Too many levels of symbolic links"},
        {"into-missing", ENOENT, "cannot write 'into-missing': No such file or directory"},
        {"missing/new.txt", ENOENT, "cannot write 'missing/new.txt': No such file or directory"},
        {"through-a-file", ENOTDIR, "cannot write 'through-a-file': Not a directory"},
        {"regx/inside", ENOTDIR, "cannot write 'regx/inside': Not a directory"},
        // A name that ends in a slash names a folder.
        {"regx/", ENOTDIR, "cannot write 'regx/': Not a directory"},
        {"to-regx/", ENOTDIR, "cannot write 'to-regx/': Not a directory"},
        {"folder/", EISDIR, "cannot write 'folder/': Is a directory"},
        {"to-folder-slash", EISDIR, "cannot write 'to-folder-slash': Is a directory"},
        {"nothing/", EISDIR, "cannot write 'nothing/': Is a directory"},
        {"dangling/", EISDIR, "cannot write 'dangling/': Is a directory"},
        {"missing/new/", ENOENT, "cannot write 'missing/new/': No such file or directory"},
        {"folder", EISDIR, "cannot write 'folder': Is a directory"},
        {"to-folder", EISDIR, "cannot write 'to-folder': Is a directory"},
    };
    WorkingDirectory dir;
    make_the_places();
    const std::vector<std::string> before = sorted_entries(".");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const hodgson::ExportResult result = hodgson::save_file("text\n", c.path);
        EXPECT_EQ(result.status, ExportStatus::write_failed);
        EXPECT_EQ(result.system_error, c.error);
        EXPECT_EQ(result.message, c.message);
        EXPECT_FALSE(result.file_refused);
        EXPECT_EQ(sorted_entries("."), before);
        EXPECT_EQ(read_file("regx"), "keep");
    }
}

// A file of mode 0444 is refused as a shell refuses "> file" to an ordinary
// user, and written as root's own redirection writes it. Run as root, the
// ordinary user's case runs with this thread's file access dropped to
// "nobody", so that it is tested either way.
TEST(SaveTarget, AReadOnlyFileIsRefusedToAnOrdinaryUser) {
    WorkingDirectory dir;
    // "nobody" must reach the folder to be refused by the file alone.
    fs::permissions(dir.path(), fs::perms::all);
    write_file("read-only.txt", "keep");
    ASSERT_EQ(::chmod("read-only.txt", 0444), 0);
    fs::create_symlink("read-only.txt", "to-read-only");
    {
        const hodgson_test::UnprivilegedFiles ordinary_user;
        if (::geteuid() == 0 && !ordinary_user.active()) GTEST_SKIP() << "cannot drop file access to nobody";
        for (const char* path : {"read-only.txt", "to-read-only"}) {
            SCOPED_TRACE(path);
            const hodgson::ExportResult result = hodgson::save_file("new\n", path);
            EXPECT_EQ(result.status, ExportStatus::write_failed);
            EXPECT_EQ(result.system_error, EACCES);
            EXPECT_EQ(result.message, std::string("cannot write '") + path + "': Permission denied");
            EXPECT_TRUE(result.file_refused);
        }
    }
    EXPECT_EQ(read_file("read-only.txt"), "keep");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"read-only.txt", "to-read-only"}));

    if (::geteuid() != 0) return;
    // Root may write it, in a shell too; the file keeps its mode.
    const hodgson::ExportResult result = hodgson::save_file("new\n", "to-read-only");
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(read_file("read-only.txt"), "new\n");
    struct stat status {};
    ASSERT_EQ(::stat("read-only.txt", &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0444u);
    EXPECT_TRUE(fs::is_symlink("to-read-only"));
}

// A file the user may write in a folder the user may write keeps being
// replaced whole as the ordinary user, so the check above refuses no more
// than it should.
TEST(SaveTarget, AWritableFileIsReplacedAsAnOrdinaryUser) {
    WorkingDirectory dir;
    fs::permissions(dir.path(), fs::perms::all);
    write_file("mine.txt", "old");
    ASSERT_EQ(::chmod("mine.txt", 0666), 0);
    const hodgson_test::UnprivilegedFiles ordinary_user;
    const hodgson::ExportResult result = hodgson::save_file("new", "mine.txt");
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(read_file("mine.txt"), "new");
}

}  // namespace
