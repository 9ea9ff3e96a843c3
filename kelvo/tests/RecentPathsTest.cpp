// SPDX-License-Identifier: MIT
#include "kelvo/ui/RecentPaths.h"

#include "platform/settings/Settings.h"
#include "testsupport/IsolatedHome.h"
#include "testsupport/ReadAll.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using List = std::vector<std::string>;

CRecentPaths Make(const List& entries)
{
    // Takes four entries at most, one for each slot. The count covers all of them; a test that
    // wants leftovers beyond the count lowers m_nRecent afterwards.
    CRecentPaths recent;
    for (std::size_t i = 0; i < entries.size(); ++i)
        recent.m_strRecent[i] = entries[i];
    recent.m_nRecent = static_cast<int>(entries.size());
    return recent;
}

List Valid(const CRecentPaths& recent)
{
    List list;
    // Stops at the count, so leftovers in later slots do not show; tests that care about those
    // read m_strRecent directly.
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
        // What AddPath returns: the index the path had before the call, or -1 when it was not
        // listed.
        int previousIndex;
    };
    // Paths are the same only if their bytes are, so another case or a trailing slash makes a new
    // entry. A listed path closes its old gap: with "/3" at index 2, "/1" and "/2" move down one
    // and "/4" stays where it is.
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
    // Slots 2 and 3 now lie beyond the count but keep their text. The new path pushes all slots
    // down one: "/b" lands at index 2, inside the new count of 3, "/old3" at index 3, outside it,
    // and "/old4" falls off the end.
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
        // The moved entry first, then the others in their old order: for index 2 that is "/2",
        // "/0", "/1", "/3". Index 0 must leave the list as it was.
        List expected{"/" + std::to_string(i)};
        for (int j = 0; j < 4; ++j)
            if (j != i)
                expected.push_back("/" + std::to_string(j));
        EXPECT_EQ(Valid(recent), expected) << i;
    }
}

// Slots beyond the count are never read; empty or missing slots within it
// hold no path and are left out.
TEST(RecentPathsTest, LoadReadsThePathsThereAreWithinTheCount)
{
    struct Case
    {
        const char* name;
        int storedSize;
        List slots; // "Path 1" to "Path 4"; an empty text is not written
        List loaded;
    };
    // The stored size is a limit, not a promise: 7 is cut to the four slots, -3 counts as none,
    // and 4 with two paths loads two. In the gap case the paths of slots 1 and 4 end up at indexes
    // 0 and 1.
    const Case kCases[] = {
        {"two of four", 2, {"/a", "/b", "/c", "/d"}, {"/a", "/b"}},
        {"count above the paths", 4, {"/a", "/b", "", ""}, {"/a", "/b"}},
        {"gaps close up", 4, {"/home/Ann & Bob", "", "", "/srv"}, {"/home/Ann & Bob", "/srv"}},
        {"count above four", 7, {"/1", "/2", "/3", "/4"}, {"/1", "/2", "/3", "/4"}},
        {"negative count", -3, {"/a", "", "", ""}, {}},
        {"no count", 0, {"/a", "/b", "", ""}, {}},
        {"count without paths", 4, {"", "", "", ""}, {}},
    };
    for (const Case& c : kCases) {
        // A fresh home for each case, as slots with empty text are not written and would otherwise
        // still hold the path of the case before.
        CIsolatedHome home;
        {
            // This store goes out of scope before Load is given another one of the same name.
            CSettings store("Kelvo");
            store.WriteProfileInt("History", "Size", c.storedSize);
            // The keys count from 1, the slots from 0.
            for (std::size_t i = 0; i < c.slots.size(); ++i)
                if (!c.slots[i].empty())
                    store.WriteProfileString("History", ("Path " + std::to_string(i + 1)).c_str(),
                                             c.slots[i]);
        }
        // All four slots start filled, so the checks below fail if Load leaves an old entry in
        // place, inside the count or beyond it.
        CRecentPaths recent = Make({"/stale1", "/stale2", "/stale3", "/stale4"});
        recent.Load(CSettings("Kelvo"));
        EXPECT_EQ(Valid(recent), c.loaded) << c.name;
        for (int i = recent.m_nRecent; i < CRecentPaths::kMaxRecent; ++i)
            EXPECT_EQ(recent.m_strRecent[i], "") << c.name << ": nothing stale stays";
    }
}

TEST(RecentPathsTest, LoadWithoutSavedValuesGivesAnEmptyListAndCreatesNoFile)
{
    CIsolatedHome home;
    CRecentPaths recent = Make({"/stale"});
    recent.Load(CSettings("Kelvo"));
    EXPECT_EQ(recent.m_nRecent, 0);
    EXPECT_EQ(recent.m_strRecent[0], "");
    // Reading alone must not leave a settings file behind.
    EXPECT_FALSE(std::filesystem::exists(home.configDir() + "/Quillan/Kelvo.conf"));
}

TEST(RecentPathsTest, SaveWritesTheCountAndThePathsItCounts)
{
    CIsolatedHome home;
    CRecentPaths written = Make({"/b", "/a", "/left3", "/left4"});
    // "/left3" and "/left4" stay in their slots but are no longer counted, so Save must not write
    // them.
    written.m_nRecent = 2;
    {
        CSettings store("Kelvo");
        written.Save(store);
    }
    const std::string file = home.configDir() + "/Quillan/Kelvo.conf";
    EXPECT_TRUE(std::filesystem::exists(file));
    CSettings store("Kelvo");
    EXPECT_EQ(store.GetProfileInt("History", "Size"), 2);
    EXPECT_EQ(store.GetProfileString("History", "Path 1"), "/b");
    EXPECT_EQ(store.GetProfileString("History", "Path 2"), "/a");
    // "left" is part of both leftover paths and of nothing else written here, so one search of the
    // raw file covers the two.
    EXPECT_EQ(ReadAll(file).find("left"), std::string::npos) << ReadAll(file);
}

// A count above the paths stored is read as the paths there are and written
// back that way, without empty slots.
TEST(RecentPathsTest, ACountAboveThePathsIsWrittenBackAsThePathsThereAre)
{
    CIsolatedHome home;
    const std::string file = home.configDir() + "/Quillan/Kelvo.conf";
    std::filesystem::create_directories(home.configDir() + "/Quillan");
    // Written by hand, since Save does not produce a count above its paths. The file spells the
    // space in a key as "%20", which is why the searches below look for "Path%203" and not "Path
    // 3".
    std::ofstream(file) << "[History]\nSize=4\nPath%201=/a\nPath%202=/b\n";
    CRecentPaths recent;
    recent.Load(CSettings("Kelvo"));
    {
        CSettings store("Kelvo");
        recent.Save(store);
    }
    const std::string text = ReadAll(file);
    EXPECT_NE(text.find("Size=2"), std::string::npos) << text;
    EXPECT_EQ(text.find("Path%203"), std::string::npos) << text;
    EXPECT_EQ(text.find("Path%204"), std::string::npos) << text;
    CRecentPaths again;
    // Loads the rewritten file into a new list, to show that the smaller count still reaches both
    // paths.
    again.Load(CSettings("Kelvo"));
    EXPECT_EQ(Valid(again), (List{"/a", "/b"}));
}

TEST(RecentPathsTest, SaveKeepsBytesThatAreNotUtf8)
{
    CIsolatedHome home;
    // The byte E9 with nothing after it is not valid UTF-8. The length is given by hand: 8 bytes
    // of "/tmp/caf" and this one. A conversion to text and back on the way to the file would
    // replace it.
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
    // A single ampersand in a menu marks the next character as the mnemonic, and a doubled one
    // shows as itself. Those already side by side are doubled one by one, so "&&" becomes four.
    const Case kCases[] = {
        {"/srv/data", "/srv/data"},
        {"/home/Ann & Bob", "/home/Ann && Bob"},
        {"/&&/&", "/&&&&/&&"},
        {"", ""},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(CRecentPaths::MenuText(c.path), c.text) << c.path;
}

TEST(RecentPathsTest, LoadDropsEntriesLongerThanPathMaxAndMovesTheRestUp)
{
    // The limit counts bytes, the leading slash included: 4,096 are kept and 4,097, the next
    // string, are dropped.
    const std::string kLongest = "/" + std::string(4095, 'a'); // 4,096 bytes
    const std::string kTooLong = kLongest + "b";
    const std::string kHuge(5 << 20, 'x');
    struct Case
    {
        const char* name;
        List stored; // Path 1 to Path 4
        int storedSize;
        // The counted entries after loading; slots below lists all four, so that a dropped path
        // left beyond the count would show.
        List valid;
        List slots;
    };
    // A dropped entry takes its place in the count with it: a stored size of 2 with one path too
    // long loads as 1. The stored size still decides which keys are read, so the paths after a
    // dropped one move up but none from beyond the size is brought in to replace it.
    const Case kCases[] = {
        {"longest path kept", {kLongest, "/a"}, 2, {kLongest, "/a"}, {kLongest, "/a", "", ""}},
        {"one byte more dropped", {kTooLong, "/a"}, 2, {"/a"}, {"/a", "", "", ""}},
        {"5 MB at the head",
         {kHuge, "/a", "/b", "/c"},
         4,
         {"/a", "/b", "/c"},
         {"/a", "/b", "/c", ""}},
        {"in the middle", {"/a", kHuge, "/b"}, 3, {"/a", "/b"}, {"/a", "/b", "", ""}},
        {"nothing beyond the count read",
         {"/a", "/b", kHuge, "/left"},
         2,
         {"/a", "/b"},
         {"/a", "/b", "", ""}},
        {"all dropped", {kHuge, kTooLong}, 2, {}, {"", "", "", ""}},
    };
    for (const Case& c : kCases) {
        CIsolatedHome home;
        {
            CSettings store("Kelvo");
            store.WriteProfileInt("History", "Size", c.storedSize);
            for (std::size_t i = 0; i < c.stored.size(); ++i)
                store.WriteProfileString("History", ("Path " + std::to_string(i + 1)).c_str(),
                                         c.stored[i]);
        }
        CRecentPaths recent;
        recent.Load(CSettings("Kelvo"));
        EXPECT_EQ(Valid(recent), c.valid) << c.name;
        const List slots{recent.m_strRecent[0].str(), recent.m_strRecent[1].str(),
                         recent.m_strRecent[2].str(), recent.m_strRecent[3].str()};
        EXPECT_EQ(slots, c.slots) << c.name;
    }
}

TEST(RecentPathsTest, MenuTextOfALongPathKeepsItsStartAndEnd)
{
    // 60 characters is the longest text shown whole. Anything longer becomes 30 characters, the
    // ellipsis and 29 more, again 60 in all.
    const std::string k60 = "/" + std::string(59, 'a');
    const std::string kHead = "/" + std::string(29, 'h'); // 30 characters
    const std::string kTail = std::string(28, 't') + "/"; // 29 characters
    const std::string kEllipsis = "\u2026";
    const std::string kE = "\u00e9"; // two bytes, one character
    std::string strAccents;
    // 70 characters in 140 bytes. Counted in bytes, a cut could fall between the two bytes of a
    // character.
    for (int i = 0; i < 70; ++i)
        strAccents += kE;
    std::string strAccentsShown;
    for (int i = 0; i < 30; ++i)
        strAccentsShown += kE;
    strAccentsShown += kEllipsis;
    for (int i = 0; i < 29; ++i)
        strAccentsShown += kE;
    struct Case
    {
        const char* name;
        std::string path;
        std::string text;
    };
    // The 61-character path is 30, "mm" and 29, so just "mm" gives way to the ellipsis. In the
    // last case the tail of 29 is 28 ampersands and "b"; they are doubled after the cut, to 56, so
    // the shown text does not lose length to the doubling and no pair is split.
    const Case kCases[] = {
        {"60 characters as they are", k60, k60},
        {"61 lose their middle", kHead + "mm" + kTail, kHead + kEllipsis + kTail},
        {"5 MB", kHead + std::string(5 << 20, 'm') + kTail, kHead + kEllipsis + kTail},
        {"a character is never cut", strAccents, strAccentsShown},
        {"bytes that are not UTF-8 count one each", "/" + std::string(80, '\xe9'),
         "/" + std::string(29, '\xe9') + kEllipsis + std::string(29, '\xe9')},
        {"ampersands doubled after the cut", kHead + std::string(40, '&') + "&b",
         kHead + kEllipsis + std::string(56, '&') + "b"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(CRecentPaths::MenuText(c.path).str(), c.text) << c.name;
}
