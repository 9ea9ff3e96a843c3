// SPDX-License-Identifier: MIT
#include "platform/base/FileCopy.h"

#include "testsupport/ReadAll.h"
#include "testsupport/TempDir.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace {

// Copies files and checks the result from outside: content, permission bits, modification time,
// the reported error and the number of names in the directories. The counts matter because a
// temporary file left behind would change nothing else. StatOf follows links; when stat fails it
// marks the test as failed but still returns, with a zeroed structure.
struct stat StatOf(const std::string& path)
{
    struct stat st
    {
    };
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st;
}

// Names with a leading dot are counted too, so a hidden temporary file would show. A directory
// that cannot be opened gives 0, the same as an empty one.
int CountEntries(const std::string& dir)
{
    int n = 0;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            n += std::string(e->d_name) != "." && std::string(e->d_name) != "..";
        closedir(d);
    }
    return n;
}

} // namespace

TEST(CFileCopyTest, CopiesContentModeWithoutSetIdBitsAndModificationTime)
{
    CTempDir tmp;
    tmp.makeDir("out");
    struct Case
    {
        const char* name;
        std::string content;
        mode_t mode;
        mode_t expected;
    };
    // 06755 is 0755 with set-user-ID (04000) and set-group-ID (02000), and both must go; the
    // sticky bit 01000 stays. The large file is 3145728 bytes plus the 4 of "tail", so a copy in
    // blocks of a power of two ends with a short one.
    const Case kCases[] = {
        {"empty", "", 0644, 0644},
        {"text", "hello\n", 0600, 0600},
        {"prog", std::string(3 << 20, 'p') + "tail", 0755, 0755},
        {"setuid", "#!/bin/sh\n", 06755, 0755},
        {"sticky", "s", 01644, 01644},
    };
    for (const Case& c : kCases) {
        const std::string src = tmp / c.name;
        tmp.writeFile(c.name, c.content);
        // The mode is set after writing, because the umask limits the mode at creation and a write
        // can clear the set-ID bits.
        ASSERT_EQ(chmod(src.c_str(), c.mode), 0);
        // The first entry is the access time, the second the modification time. They differ, so a
        // copy that mixed them up would fail. They are set last because writing changes the
        // modification time.
        const timespec times[2] = {{1000000000, 0}, {1234567890, 123456789}};
        ASSERT_EQ(utimensat(AT_FDCWD, src.c_str(), times, 0), 0);

        const std::string dst = tmp / ("out/" + std::string(c.name));
        int error = -1;
        ASSERT_TRUE(CFileCopy::Copy(src.c_str(), dst.c_str(), error)) << c.name << " " << error;
        EXPECT_EQ(ReadAll(dst), c.content) << c.name;
        const struct stat st = StatOf(dst);
        EXPECT_EQ(st.st_mode & 07777, c.expected) << c.name;
        EXPECT_EQ(st.st_mtim.tv_sec, 1234567890) << c.name;
        EXPECT_EQ(st.st_mtim.tv_nsec, 123456789) << c.name;
    }
    EXPECT_EQ(CountEntries(tmp / "out"), 5) << "no temporary file left behind";
}

TEST(CFileCopyTest, ReplacesAnExistingDestination)
{
    CTempDir tmp;
    tmp.writeFile("new", "new content");
    tmp.writeFile("old", "old content that is longer");
    // Without write permission an ordinary user could not open this file for writing, so the copy
    // has to replace the name. The old text is longer, so any remainder of it would show.
    ASSERT_EQ(chmod((tmp / "old").c_str(), 0444), 0);
    int error = -1;
    ASSERT_TRUE(CFileCopy::Copy((tmp / "new").c_str(), (tmp / "old").c_str(), error));
    EXPECT_EQ(ReadAll(tmp / "old"), "new content");
    EXPECT_EQ(CountEntries(tmp.path()), 2);
}

TEST(CFileCopyTest, FailureReportsErrnoAndKeepsTheDestination)
{
    CTempDir tmp;
    tmp.writeFile("src", "source");
    tmp.writeFile("keep", "precious");
    tmp.makeDir("dir");
    tmp.makeDir("dir/inside");
    struct Case
    {
        std::string source;
        std::string dest;
        int error;
    };
    // The errors cover both sides: a source that is missing, empty or a directory, and a
    // destination whose parent is missing or that is itself a directory.
    const Case kCases[] = {
        {tmp / "missing", tmp / "keep", ENOENT},
        {tmp / "dir", tmp / "keep", EISDIR},
        {tmp / "src", tmp / "nodir/file", ENOENT},
        {tmp / "src", tmp / "dir", EISDIR},
        {"", tmp / "keep", ENOENT},
    };
    for (const Case& c : kCases) {
        int error = 0;
        EXPECT_FALSE(CFileCopy::Copy(c.source.c_str(), c.dest.c_str(), error)) << c.source;
        EXPECT_EQ(error, c.error) << c.source << " -> " << c.dest;
    }
    EXPECT_EQ(ReadAll(tmp / "keep"), "precious");
    // The three are "src", "keep" and "dir"; below, "inside" is the one entry in "dir".
    EXPECT_EQ(CountEntries(tmp.path()), 3) << "no temporary file left behind";
    EXPECT_EQ(CountEntries(tmp / "dir"), 1);
}
