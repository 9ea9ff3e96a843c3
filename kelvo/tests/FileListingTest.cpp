// SPDX-License-Identifier: MIT
#include "kelvo/core/FileListing.h"

#include "kelvo/core/DirList.h"
#include "testsupport/AsNobody.h"
#include "testsupport/TempDir.h"

#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A scanned root with a directory "dir" of four files of known sizes and
// times and a sub-directory, in UTC so that the times read the same
// everywhere.
class FileListingTest : public ::testing::Test
{
protected:
    // The directory must exist before the files are written into it. The link's size is the length
    // of its target text, "a-big", so it counts 5 bytes; with the four files that makes the 5,607
    // bytes expected below.
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
        m_tmp.makeDir("root/dir/sub");
        Write("b-mid", 300, 1'000'000'000);
        Write("a-big", 5000, 1'200'000'000);
        Write("c-small", 2, 1'100'000'000);
        Write("d-mid", 300, 900'000'000);
        ASSERT_EQ(symlink("a-big", (m_tmp / "root/dir/link").c_str()), 0);
        SetTime("link", 800'000'000);
    }
    void TearDown() override
    {
        unsetenv("TZ");
        tzset();
    }

    // The time is set after the content, since writing would stamp the file with the current time
    // again.
    void Write(const std::string& name, std::size_t nBytes, time_t seconds)
    {
        m_tmp.writeFile("root/dir/" + name, std::string(nBytes, 'x'));
        SetTime(name, seconds);
    }
    void SetTime(const std::string& name, time_t seconds)
    {
        // The first entry is the access time, the second the modification time.
        // AT_SYMLINK_NOFOLLOW stamps the link itself; without it the call for "link" would
        // overwrite the time of "a-big".
        const timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(
            utimensat(AT_FDCWD, (m_tmp / ("root/dir/" + name)).c_str(), times, AT_SYMLINK_NOFOLLOW),
            0);
    }
    CFileListing::TWhere Dir() const
    {
        return {.strRoot = m_tmp / "root", .strRelative = "dir", .strPath = m_tmp / "root/dir"};
    }
    // Reads the cells through Text() in row order, so comparing the name column also checks the
    // current sort.
    static std::vector<std::string> Column(const CFileListing& listing, int nColumn)
    {
        std::vector<std::string> texts;
        texts.reserve(static_cast<std::size_t>(listing.GetCount()));
        for (int i = 0; i < listing.GetCount(); ++i)
            texts.push_back(listing.Text(i, nColumn).str());
        return texts;
    }

    CTempDir m_tmp;
};

} // namespace

// "b-mid" and "d-mid" share 300 bytes and so fall back to name order, while the sub-directory
// "sub" must not appear as a row. Row 0 is "a-big" and row 3 the link, which the single-cell
// checks rely on.
TEST_F(FileListingTest, ListsTheFilesLargestFirstWithEveryColumnsText)
{
    CFileListing listing(Dir(), false, CReportTexts::ESizeStyle::kGrouped);
    ASSERT_TRUE(listing.Read()) << listing.Message().str();
    EXPECT_EQ(listing.Path(), m_tmp / "root/dir");
    EXPECT_EQ(Column(listing, CFileListing::kNameColumn),
              (std::vector<std::string>{"a-big", "b-mid", "d-mid", "link", "c-small"}));
    EXPECT_EQ(Column(listing, CFileListing::kSizeColumn),
              (std::vector<std::string>{"5,000", "300", "300", "5", "2"}));
    EXPECT_EQ(listing.Text(0, CFileListing::kModifiedColumn).str(), "2008-01-10 21:20:00");
    EXPECT_EQ(listing.Text(3, CFileListing::kTypeColumn).str(), "Link");
    EXPECT_EQ(listing.Text(0, CFileListing::kTypeColumn).str(), "File");
    // Five rows have the indexes 0 to 4, so 5 is the first one beyond them and must give empty
    // text.
    EXPECT_EQ(listing.Text(5, CFileListing::kNameColumn).str(), "") << "past the rows";
    EXPECT_EQ(listing.Message().str(), "5 files, 5,607 bytes");

    CFileListing human(Dir(), false, CReportTexts::ESizeStyle::kHuman);
    ASSERT_TRUE(human.Read());
    // 5000 / 1024 is about 4.88, shown with one decimal.
    EXPECT_EQ(human.Text(0, CFileListing::kSizeColumn).str(), "4.9 KB");
}

// Names and types start ascending, times and sizes descending, so the newest and the largest come
// first. Turning round reverses the column's own key but not the tie-break: by type, the link
// moves to the top while the four files stay in name order.
TEST_F(FileListingTest, EachColumnSortsInItsOwnDirectionAndTurnsRoundWhenSortedAgain)
{
    struct Case
    {
        int nColumn;
        std::vector<std::string> first;  // names after the first sort by it
        bool bAscending;                 // the arrow then
        std::vector<std::string> second; // after the same column again
    };
    const Case kCases[] = {
        {CFileListing::kNameColumn,
         {"a-big", "b-mid", "c-small", "d-mid", "link"},
         true,
         {"link", "d-mid", "c-small", "b-mid", "a-big"}},
        {CFileListing::kModifiedColumn,
         {"a-big", "c-small", "b-mid", "d-mid", "link"},
         false,
         {"link", "d-mid", "b-mid", "c-small", "a-big"}},
        {CFileListing::kTypeColumn,
         {"a-big", "b-mid", "c-small", "d-mid", "link"},
         true,
         {"link", "a-big", "b-mid", "c-small", "d-mid"}},
        // Equal sizes stay by name in both directions.
        {CFileListing::kSizeColumn,
         {"a-big", "b-mid", "d-mid", "link", "c-small"},
         false,
         {"c-small", "link", "b-mid", "d-mid", "a-big"}},
    };
    for (const Case& c : kCases) {
        // A fresh listing for each column keeps the previous column's order and direction from
        // leaking into the next case.
        CFileListing listing(Dir(), false, CReportTexts::ESizeStyle::kGrouped);
        ASSERT_TRUE(listing.Read());
        if (c.nColumn != CFileListing::kSizeColumn) // size is the first order already
            listing.SortBy(c.nColumn);
        EXPECT_EQ(Column(listing, CFileListing::kNameColumn), c.first) << c.nColumn;
        EXPECT_EQ(listing.IsAscending(), c.bAscending) << c.nColumn;
        listing.SortBy(c.nColumn);
        EXPECT_EQ(Column(listing, CFileListing::kNameColumn), c.second) << c.nColumn;
        EXPECT_EQ(listing.IsAscending(), !c.bAscending) << c.nColumn;
        // Reversed is relative to the column's own first direction, not to ascending: it holds for
        // names now descending and for sizes now ascending alike.
        EXPECT_TRUE(listing.IsReversed()) << c.nColumn;
    }
}

TEST_F(FileListingTest, ReadingAgainShowsTheChangeInTheSameOrder)
{
    CFileListing listing(Dir(), false, CReportTexts::ESizeStyle::kGrouped);
    ASSERT_TRUE(listing.Read());
    // Sorting twice by name leaves it descending, an order that differs from a new listing's, so a
    // Read() that reset the order would show.
    listing.SortBy(CFileListing::kNameColumn);
    listing.SortBy(CFileListing::kNameColumn);
    ASSERT_EQ(unlink((m_tmp / "root/dir/b-mid").c_str()), 0);
    Write("e-new", 1, 0);
    ASSERT_TRUE(listing.Read());
    EXPECT_EQ(Column(listing, CFileListing::kNameColumn),
              (std::vector<std::string>{"link", "e-new", "d-mid", "c-small", "a-big"}));
}

// Each round lists the directory once, changes it behind the listing's back and reads again. The
// second read must fail, name the path in its message and leave the earlier rows in place.
TEST_F(FileListingTest, ADirectoryGoneOrReplacedSinceTheScanIsNotListed)
{
    struct Case
    {
        const char* name;
        std::string command; // what happened to root/dir since the scan
    };
    m_tmp.makeDir("elsewhere");
    // Following the link that replaces the directory would bring this name into the rows.
    m_tmp.writeFile("elsewhere/secret", "s");
    const std::string dir = m_tmp / "root/dir";
    // Clears the fixture's files so that each round starts with "kept" alone.
    ASSERT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
    const Case kCases[] = {
        {"removed", "rm -rf '" + dir + "'"},
        {"a link to another directory",
         "rm -rf '" + dir + "' && ln -s '" + (m_tmp / "elsewhere") + "' '" + dir + "'"},
        {"a file", "rm -rf '" + dir + "' && echo x > '" + dir + "'"},
    };
    for (const Case& c : kCases) {
        m_tmp.makeDir("root/dir");
        Write("kept", 1, 0);
        CFileListing listing(Dir(), false, CReportTexts::ESizeStyle::kGrouped);
        ASSERT_TRUE(listing.Read()) << c.name;
        ASSERT_EQ(std::system(c.command.c_str()), 0) << c.name;
        EXPECT_FALSE(listing.Read()) << c.name;
        EXPECT_EQ(listing.Message().str(), dir + " has changed since the scan; rescan first.")
            << c.name;
        EXPECT_EQ(Column(listing, CFileListing::kNameColumn), std::vector<std::string>{"kept"})
            << c.name << ": what was listed before stays";
        // Whatever the command left, be it nothing, a link or a file, goes before the next
        // makeDir(). On a link, rm removes the link and not the directory it points to.
        ASSERT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
    }
}

TEST_F(FileListingTest, ADirectoryThatCannotBeReadGetsTheSystemsReason)
{
    // Another user needs search permission on the temporary directory to get as far as root/dir,
    // whose mode is what is tried here.
    ASSERT_EQ(chmod(m_tmp.path().c_str(), 0755), 0);
    // Neither entered nor listed, and entered but not listed.
    for (const mode_t mode : {0000, 0311}) {
        ASSERT_EQ(chmod((m_tmp / "root/dir").c_str(), mode), 0);
        // Root may read a directory whatever its mode, so the read has to run as an unprivileged
        // user. Outcome and message come back joined in one string, which is compared outside that
        // call.
        const std::string message = RunAsNobody([this] {
            CFileListing listing(Dir(), false, CReportTexts::ESizeStyle::kGrouped);
            return std::string(listing.Read() ? "read" : "refused: ") + listing.Message().str();
        });
        EXPECT_EQ(message, "refused: Cannot list the files of \"" + (m_tmp / "root/dir") +
                               "\": Permission denied.")
            << mode;
    }
}

// Records are appended children first, with their depth as the first argument. From index 0 the
// path is built up through "dir" to the root at index 2. The root's own relative path is empty,
// and its full path gains no trailing slash.
TEST_F(FileListingTest, TheRootAndADeepRecordAreFoundBeneathTheRootOfTheirList)
{
    CDirList dirs;
    const std::string root = m_tmp / "root";
    dirs.Append(2, "sub", 0);
    dirs.Append(1, "dir", 0);
    dirs.Append(0, root, 0);
    const CFileListing::TWhere deep = CFileListing::WhereIs(dirs, 0);
    EXPECT_EQ(deep.strRoot, root);
    EXPECT_EQ(deep.strRelative, "dir/sub");
    EXPECT_EQ(deep.strPath, root + "/dir/sub");
    const CFileListing::TWhere top = CFileListing::WhereIs(dirs, 2);
    EXPECT_EQ(top.strRelative, "");
    EXPECT_EQ(top.strPath, root);

    // The root also holds "dir", so a single row shows that an empty relative path lists the
    // root's own files without its directories.
    m_tmp.writeFile("root/at-the-top", "123");
    CFileListing listing(top, false, CReportTexts::ESizeStyle::kGrouped);
    ASSERT_TRUE(listing.Read()) << listing.Message().str();
    EXPECT_EQ(Column(listing, CFileListing::kNameColumn), std::vector<std::string>{"at-the-top"});
}
