// SPDX-License-Identifier: MIT
#include "platform/base/FileStatus.h"

#include "testsupport/TempDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

// Reads the status of files, links and directories by path, by name within an open directory and
// by descriptor, and expects the same answers from each way. Sizes, allocated bytes and link
// counts are checked against files made for the purpose. Identity is checked across a hard link
// and a rename, where the name alone would mislead.
TEST(FileStatusTest, SizesOfEntriesWithoutFollowingLinks)
{
    CTempDir tmp;
    tmp.writeFile("five", "12345");
    tmp.writeFile("empty", "");
    tmp.makeDir("dir");
    // 5 GiB is 5368709120 bytes, more than 32 bits hold; a truncated size would come out as 1 GiB.
    tmp.makeSparseFile("sparse", 5LL << 30);
    // A link's size is the length of its target text, here 37. The target does not exist, so
    // following the link would fail.
    const std::string target(37, 't');
    ASSERT_EQ(symlink(target.c_str(), (tmp / "link").c_str()), 0);

    struct Case
    {
        const char* name;
        std::uint64_t size;
        BOOL bDir;
        BOOL bLink;
    };
    const Case cases[] = {
        {"five", 5, FALSE, FALSE},
        {"empty", 0, FALSE, FALSE},
        {"sparse", 5ULL << 30, FALSE, FALSE},
        {"link", 37, FALSE, TRUE},
    };
    const int dirFd = open(tmp.path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(dirFd, 0);
    for (const Case& c : cases) {
        CFileStatus byPath;
        CFileStatus byFd;
        ASSERT_TRUE(CFileStatus::Get((tmp / c.name).c_str(), byPath)) << c.name;
        ASSERT_TRUE(CFileStatus::GetAt(dirFd, c.name, byFd)) << c.name;
        for (const CFileStatus& s : {byPath, byFd}) {
            EXPECT_EQ(s.m_qwSize, c.size) << c.name;
            EXPECT_EQ(s.m_bIsDir, c.bDir) << c.name;
            EXPECT_EQ(s.m_bIsLink, c.bLink) << c.name;
        }
    }
    CFileStatus dir;
    // Checked apart from the table because a directory's size depends on the file system.
    ASSERT_TRUE(CFileStatus::GetAt(dirFd, "dir", dir));
    EXPECT_TRUE(dir.m_bIsDir);
    CFileStatus missing;
    EXPECT_FALSE(CFileStatus::GetAt(dirFd, "missing", missing));
    EXPECT_FALSE(CFileStatus::Get(nullptr, missing));
    close(dirFd);
}

TEST(FileStatusTest, BytesHeldOnDiskAndNamesOfAFile)
{
    CTempDir tmp;
    tmp.writeFile("data", std::string(5000, 'd'));
    tmp.makeSparseFile("sparse", 1LL << 30);
    CFileStatus data, sparse;
    ASSERT_TRUE(CFileStatus::Get((tmp / "data").c_str(), data));
    ASSERT_TRUE(CFileStatus::Get((tmp / "sparse").c_str(), sparse));
    EXPECT_GE(data.m_qwAllocated, 5000u) << "its data is written";
    // The kernel counts blocks in units of 512 bytes, so 5000 bytes of data take at least 10 of
    // them, 5120 bytes.
    EXPECT_EQ(data.m_qwAllocated % 512, 0u);
    EXPECT_EQ(sparse.m_qwAllocated, 0u) << "a hole holds no blocks";
    EXPECT_EQ(data.m_qwLinks, 1u);
    // The status in "data" was read before this link, so it keeps the count 1 while a new reading
    // gives 2. The two must still compare as the same file.
    ASSERT_EQ(link((tmp / "data").c_str(), (tmp / "again").c_str()), 0);
    CFileStatus again;
    ASSERT_TRUE(CFileStatus::Get((tmp / "again").c_str(), again));
    EXPECT_EQ(again.m_qwLinks, 2u);
    EXPECT_TRUE(again.IsSameFile(data));
}

TEST(FileStatusTest, ADescriptorKeepsNamingItsDirectoryAfterARename)
{
    CTempDir tmp;
    tmp.makeDir("old");
    const int fd = open((tmp / "old").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(rename((tmp / "old").c_str(), (tmp / "new").c_str()), 0);
    // The old path now names another directory, while the descriptor still refers to the renamed
    // one; identity has to tell them apart.
    tmp.makeDir("old");
    CFileStatus held, renamed, replacement;
    ASSERT_TRUE(CFileStatus::OfDescriptor(fd, held));
    ASSERT_TRUE(CFileStatus::Get((tmp / "new").c_str(), renamed));
    ASSERT_TRUE(CFileStatus::Get((tmp / "old").c_str(), replacement));
    EXPECT_TRUE(held.m_bIsDir);
    EXPECT_TRUE(held.IsSameFile(renamed));
    EXPECT_FALSE(held.IsSameFile(replacement));
    close(fd);
    // The descriptor was closed just before, so its number no longer names anything and the call
    // must fail.
    EXPECT_FALSE(CFileStatus::OfDescriptor(fd, held)) << "closed";
}

} // namespace
