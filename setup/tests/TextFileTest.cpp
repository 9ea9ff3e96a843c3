#include "setup/core/TextFile.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

TEST(CTextFileTest, LoadsTheBytesUpToTheFirstZero)
{
    TempDir tmp;
    struct Case
    {
        std::string content;
        std::string text;
    };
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
