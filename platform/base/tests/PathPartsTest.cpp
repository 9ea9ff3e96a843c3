// SPDX-License-Identifier: MIT
#include "platform/base/PathParts.h"

#include <gtest/gtest.h>

TEST(CPathPartsTest, SplitsAtTheLastSlash)
{
    struct Case
    {
        const char* path;
        const char* parent;
        const char* name;
    };
    // With no slash the parent is ".", and the root keeps its slash. Only the last slash is
    // dropped, so "a//b" gives "a/" and "b", and "dir/" gives an empty name. Bytes that are not
    // UTF-8 pass through unchanged.
    const Case kCases[] = {
        {"file", ".", "file"},
        {"", ".", ""},
        {"/", "/", ""},
        {"/file", "/", "file"},
        {"/opt/app/bin", "/opt/app", "bin"},
        {"help/doc.hlp", "help", "doc.hlp"},
        {"dir/", "dir", ""},
        {"a//b", "a/", "b"},
        {"../up", "..", "up"},
        {"/dev/disk/by-label/X Y", "/dev/disk/by-label", "X Y"},
        {"caf\xe9/\xff", "caf\xe9", "\xff"},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(CPathParts::Parent(c.path), c.parent) << c.path;
        EXPECT_EQ(CPathParts::Name(c.path), c.name) << c.path;
    }
}
