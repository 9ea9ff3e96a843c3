// SPDX-License-Identifier: MIT
#include "platform/base/String.h"

#include <gtest/gtest.h>

TEST(CStringTest, FormatGrowsToAnyLength)
{
    CString s;
    const std::string longText(5000, 'x');
    s.Format("%s-%d", longText.c_str(), 42);
    EXPECT_EQ(s.str(), longText + "-42");
    // A shorter result after the 5003-character one shows that Format replaces the text and leaves
    // no tail.
    s.Format("%03d", 7);
    EXPECT_EQ(s, "007");
}

TEST(CStringTest, MakeUpperTouchesAsciiLettersOnly)
{
    // The bytes C3 A9 are one UTF-8 letter and must survive unchanged; only "a" and "z" change.
    CString s("a\xc3\xa9z/\\1");
    s.MakeUpper();
    EXPECT_EQ(s.str(), "A\xc3\xa9Z/\\1");
}

TEST(CStringTest, FindAndSlicesClampToTheText)
{
    const CString s("/data/old");
    struct Case
    {
        const char* sub;
        int start;
        int expected;
    };
    // Searching for "/" from 1 skips the slash at 0 and finds the one at 5. A start of 99 lies
    // past the nine characters and gives -1.
    const Case cases[] = {{"data", 0, 1}, {"/", 1, 5}, {"", 0, 0}, {"x", 0, -1}, {"d", 99, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(s.Find(c.sub, c.start), c.expected) << c.sub << " from " << c.start;
    EXPECT_EQ(s.Left(5), "/data");
    EXPECT_EQ(s.Left(99), "/data/old");
    EXPECT_EQ(s.Mid(6), "old");
    EXPECT_EQ(s.Mid(1, 4), "data");
    EXPECT_EQ(s.Mid(8, 10), "d");
    EXPECT_EQ(s.Right(3), "old");
    EXPECT_EQ(s.Right(-1), "");
}

TEST(CStringTest, KeepsEmbeddedBytesAndOrdersByteWise)
{
    // Byte order is "B" (0x42), "\" (0x5C), "a" (0x61); ignoring case would put "a" before "B".
    const CString a("B"), b("a"), c("\\");
    EXPECT_LT(a, c);
    EXPECT_LT(c, b);
    const CString withNul("a\0b", 3);
    EXPECT_EQ(withNul.GetLength(), 3);
    EXPECT_EQ(CString(nullptr), "");
}
