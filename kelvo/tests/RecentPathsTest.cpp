// SPDX-License-Identifier: MIT
#include "kelvo/ui/RecentPaths.h"

#include "platform/settings/Settings.h"
#include "testsupport/IsolatedHome.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using List = std::vector<std::string>;

CRecentPaths Make(const List& entries)
{
    CRecentPaths recent;
    for (std::size_t i = 0; i < entries.size(); ++i)
        recent.m_strRecent[i] = entries[i];
    recent.m_nRecent = static_cast<int>(entries.size());
    return recent;
}

List Valid(const CRecentPaths& recent)
{
    List list;
    for (int i = 0; i < recent.m_nRecent; ++i)
        list.push_back(recent.m_strRecent[i].str());
    return list;
}

} // namespace

TEST(RecentPathsTest, AddPutsThePathAtTheHeadAndKeepsFourAtMost)
{
    struct Case
    {
        const char* name;
        List before;
        const char* path;
        List after;
        int previousIndex;
    };
    const Case kCases[] = {
        {"first path", {}, "/data", {"/data"}, -1},
        {"new path", {"/a", "/b"}, "/c", {"/c", "/a", "/b"}, -1},
        {"listed path moves up", {"/a", "/b"}, "/b", {"/b", "/a"}, 1},
        {"head stays", {"/a", "/b"}, "/a", {"/a", "/b"}, 0},
        {"case kept, so a second entry", {"/A", "/B"}, "/b", {"/b", "/A", "/B"}, -1},
        {"trailing slash differs", {"/data"}, "/data/", {"/data/", "/data"}, -1},
        {"fifth drops the oldest", {"/1", "/2", "/3", "/4"}, "/5", {"/5", "/1", "/2", "/3"}, -1},
        {"third of four moves up", {"/1", "/2", "/3", "/4"}, "/3", {"/3", "/1", "/2", "/4"}, 2},
        {"empty text is a path too", {"/a"}, "", {"", "/a"}, -1},
    };
    for (const Case& c : kCases) {
        CRecentPaths recent = Make(c.before);
        EXPECT_EQ(recent.AddPath(c.path), c.previousIndex) << c.name;
        EXPECT_EQ(Valid(recent), c.after) << c.name;
    }
}

TEST(RecentPathsTest, AddShiftsLeftoversBeyondTheCountDownWithTheRest)
{
    CRecentPaths recent = Make({"/a", "/b", "/old3", "/old4"});
    recent.m_nRecent = 2;
    recent.AddPath("/new");
    EXPECT_EQ(recent.m_nRecent, 3);
    const List all{recent.m_strRecent[0].str(), recent.m_strRecent[1].str(),
                   recent.m_strRecent[2].str(), recent.m_strRecent[3].str()};
    EXPECT_EQ(all, (List{"/new", "/a", "/b", "/old3"}));
}

TEST(RecentPathsTest, MoveToTopKeepsTheOthersInOrder)
{
    for (int i = 0; i < 4; ++i) {
        CRecentPaths recent = Make({"/0", "/1", "/2", "/3"});
        recent.MoveToTop(i);
        List expected{"/" + std::to_string(i)};
        for (int j = 0; j < 4; ++j)
            if (j != i)
                expected.push_back("/" + std::to_string(j));
        EXPECT_EQ(Valid(recent), expected) << i;
    }
}

TEST(RecentPathsTest, LoadReadsTheHistoryAndLimitsTheCount)
{
    struct Case
    {
        int storedSize;
        int count;
    };
    const Case kCases[] = {{2, 2}, {4, 4}, {7, 4}, {-3, 0}, {0, 0}};
    for (const Case& c : kCases) {
        IsolatedHome home;
        {
            CSettings store("Kelvo");
            store.WriteProfileInt("History", "Size", c.storedSize);
            store.WriteProfileString("History", "Path 1", "/home/Ann & Bob");
            store.WriteProfileString("History", "Path 4", "/srv");
        }
        CRecentPaths recent;
        recent.Load(CSettings("Kelvo"));
        EXPECT_EQ(recent.m_nRecent, c.count) << c.storedSize;
        EXPECT_EQ(recent.m_strRecent[0], "/home/Ann & Bob");
        EXPECT_EQ(recent.m_strRecent[1], "");
        EXPECT_EQ(recent.m_strRecent[3], "/srv");
    }
}

TEST(RecentPathsTest, LoadWithoutSavedValuesGivesAnEmptyListAndCreatesNoFile)
{
    IsolatedHome home;
    CRecentPaths recent = Make({"/stale"});
    recent.Load(CSettings("Kelvo"));
    EXPECT_EQ(recent.m_nRecent, 0);
    EXPECT_EQ(recent.m_strRecent[0], "");
    EXPECT_FALSE(std::filesystem::exists(home.configDir() + "/Quillan/Kelvo.conf"));
}

TEST(RecentPathsTest, SaveWritesAllFourSlotsAndReadsBackTheSame)
{
    IsolatedHome home;
    CRecentPaths written = Make({"/b", "/a", "/left3", "/left4"});
    written.m_nRecent = 2;
    {
        CSettings store("Kelvo");
        written.Save(store);
    }
    EXPECT_TRUE(std::filesystem::exists(home.configDir() + "/Quillan/Kelvo.conf"));
    CSettings store("Kelvo");
    EXPECT_EQ(store.GetProfileInt("History", "Size"), 2);
    const char* kExpected[] = {"/b", "/a", "/left3", "/left4"};
    for (int i = 0; i < 4; ++i) {
        const std::string entry = "Path " + std::to_string(i + 1);
        EXPECT_EQ(store.GetProfileString("History", entry.c_str()), kExpected[i]) << entry;
    }
}

TEST(RecentPathsTest, SaveKeepsBytesThatAreNotUtf8)
{
    IsolatedHome home;
    const CString strOdd("/tmp/caf\xe9", 9);
    {
        CSettings store("Kelvo");
        Make({strOdd.str()}).Save(store);
    }
    CRecentPaths read;
    read.Load(CSettings("Kelvo"));
    EXPECT_EQ(read.m_strRecent[0], strOdd);
}

TEST(RecentPathsTest, MenuTextShowsAmpersandsAsThemselves)
{
    struct Case
    {
        const char* path;
        const char* text;
    };
    const Case kCases[] = {
        {"/srv/data", "/srv/data"},
        {"/home/Ann & Bob", "/home/Ann && Bob"},
        {"/&&/&", "/&&&&/&&"},
        {"", ""},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(CRecentPaths::MenuText(c.path), c.text) << c.path;
}
