// SPDX-License-Identifier: MIT
#include "setup/core/TextFile.h"

#include "testsupport/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

// Checks what CTextFile::Load returns for ordinary text, for odd bytes and for paths that are no
// readable regular file. Failure shows as an empty string, the same result an empty file gives.
TEST(CTextFileTest, LoadsTheBytesUpToTheFirstZero)
{
    CTempDir tmp;
    struct Case
    {
        std::string content;
        std::string text;
    };
    // The explicit length 12 keeps the zero and "after" in the string. The last case mixes a lone
    // 0xe9 with a UTF-8 pair, and both must come through unconverted.
    const Case kCases[] = {
        {"", ""},
        {"line 1\r\nline 2\r\n", "line 1\r\nline 2\r\n"},
        {"lf only\nsecond\n", "lf only\nsecond\n"},
        {std::string("before\0after", 12), "before"},
        {"caf\xe9 \xc3\xa9", "caf\xe9 \xc3\xa9"},
    };
    for (const Case& c : kCases) {
        tmp.writeFile("f", c.content);
        EXPECT_EQ(CTextFile::Load((tmp / "f").c_str()).str(), c.text);
    }
    EXPECT_EQ(CTextFile::Load((tmp / "missing").c_str()), "");
    EXPECT_EQ(CTextFile::Load(tmp.path().c_str()), "") << "a directory reads as nothing";
    EXPECT_EQ(CTextFile::Load(""), "");
}

// Only a regular file is read, and no more than its size and the cap: a FIFO
// would block the read for good and /dev/zero would never end.
TEST(CTextFileTest, ReadsOnlyARegularFileAndAtMostTheCap)
{
    CTempDir tmp;
    ASSERT_EQ(mkfifo((tmp / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", tmp / "zero");
    std::filesystem::create_symlink(tmp / "fifo", tmp / "link-to-fifo");
    for (const char* name : {"fifo", "zero", "link-to-fifo"})
        EXPECT_EQ(CTextFile::Load((tmp / name).c_str()), "") << name;

    tmp.writeFile("large", std::string(CTextFile::kMaxBytes + 10, 'x'));
    // Links themselves are followed: this one loads, so link-to-fifo is refused for what it points
    // to.
    std::filesystem::create_symlink(tmp / "large", tmp / "link-to-large");
    EXPECT_EQ(CTextFile::Load((tmp / "link-to-large").c_str()).GetLength(),
              int(CTextFile::kMaxBytes));
}
