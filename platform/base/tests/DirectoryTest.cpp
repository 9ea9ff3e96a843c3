// SPDX-License-Identifier: MIT
#include "platform/base/Directory.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

// Makes directories from relative paths of several shapes and asks after each whether a directory
// is really there. Create and Exists must give the same answer for every case, so an existing
// directory counts as success and a file in the way as failure.
TEST(CDirectoryTest, CreateMakesEveryMissingLevelAndReportsExistence)
{
    CTempDir tmp;
    tmp.makeDir("have");
    tmp.writeFile("file", "x");
    struct Case
    {
        const char* relative;
        bool exists;
    };
    const Case kCases[] = {
        {"have", true},         // already there
        {"one", true},          // one new level
        {"a/b/c/d", true},      // missing middle levels
        {"trail/slash/", true}, // trailing separator
        {"have//double", true}, // doubled separator
        {"file", false},        // a file in the way
        {"file/below", false},  // a file as a parent
    };
    for (const Case& c : kCases) {
        const std::string path = tmp / c.relative;
        // The conversion to bool lets any non-zero result count as true.
        EXPECT_EQ(bool(CDirectory::Create(path.c_str())), c.exists) << c.relative;
        EXPECT_EQ(bool(CDirectory::Exists(path.c_str())), c.exists) << c.relative;
    }
    // The root already exists, so there is no level to make and the call succeeds; an empty path
    // names nothing and fails.
    EXPECT_TRUE(CDirectory::Create("/"));
    EXPECT_FALSE(CDirectory::Create(""));
}

TEST(CDirectoryTest, ExistsOnlyForDirectories)
{
    CTempDir tmp;
    tmp.writeFile("file", "x");
    EXPECT_TRUE(CDirectory::Exists(tmp.path().c_str()));
    EXPECT_FALSE(CDirectory::Exists((tmp / "file").c_str()));
    EXPECT_FALSE(CDirectory::Exists((tmp / "missing").c_str()));
    EXPECT_FALSE(CDirectory::Exists(""));
}
