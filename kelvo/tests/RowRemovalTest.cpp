// SPDX-License-Identifier: MIT
#include "kelvo/core/RowRemoval.h"

#include "EditedTreeTest.h"
#include "kelvo/core/SafePath.h"
#include "kelvo/core/TreeRemover.h"
#include "testsupport/TempDir.h"
#include "testsupport/TmpfsMount.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace {

// Removes directories and files from a temporary tree through CRowRemoval and checks the disk, the
// trash and the table afterwards. A test scans the tree into a CDirTable, names a target by its
// row index, and applies the removal to that same table. The main check is that the edited table's
// rows read the same as those of a fresh scan, so both must be built with the same totals and sort
// order. Targets that are refused must leave the table and the disk as they were.
class RowRemovalTest : public CEditedTreeTest
{
protected:
    // A scan of the tree as it is now, sorted as the edited table is.
    std::string FreshRows() const
    {
        CDirTable full;
        full.SetTotals(TRUE);
        full.Scan();
        full.SortBySizeDown();
        return Rows(full);
    }

    void Scan(CDirTable& table, int nJobs = 1) const
    {
        table.SetScanOptions({.nJobs = nJobs});
        table.SetTotals(TRUE);
        table.Scan();
        table.SortBySizeDown();
    }

    // The home's trash is the process's: earlier tests may have left entries.
    static std::size_t TrashedCount()
    {
        // XDG_DATA_HOME must be set before the tests run, since a path cannot be made from a null
        // pointer.
        const std::filesystem::path files =
            std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "Trash/files";
        std::size_t nCount = 0;
        // The directory may not be there before something has been trashed, and a
        // directory_iterator on a missing path throws.
        if (std::filesystem::exists(files))
            for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(files))
                ++nCount;
        return nCount;
    }
};

TEST_F(RowRemovalTest, EveryRecordOfASerialOrThreadedScanHasTheIdentityOfItsDirectory)
{
    // One job and four jobs are both tried, so that the identities do not depend on which way the
    // records were gathered.
    for (const int nJobs : {1, 4}) {
        CDirTable table;
        Scan(table, nJobs);
        ASSERT_TRUE(table.GetDirs().HasIdentities());
        for (int i = 0; i < table.GetDirCount(); ++i) {
            struct stat st
            {
            };
            const CString path = table.GetDirs().PathOf(i);
            // Asked with lstat, which does not follow a symbolic link, so the identity compared is
            // that of the entry at this very path.
            ASSERT_EQ(lstat(path.c_str(), &st), 0) << path.str();
            EXPECT_EQ(table.GetDirs().IdentityOf(i), TFileIdentity::Of(st))
                << path.str() << " with " << nJobs << " jobs";
        }
    }
}

TEST_F(RowRemovalTest, ADirectoryMovedToTheTrashOrDeletedLeavesTheTableAsAScanWouldShowIt)
{
    for (const CRowRemoval::EHow how : {CRowRemoval::EHow::kTrash, CRowRemoval::EHow::kDelete}) {
        // The second round needs the tree whole again; the remove_all at the end of the loop
        // clears what is left of b first.
        SetUp();
        CDirTable table;
        Scan(table);
        const CRowRemoval::TTarget target{IndexOf(table, m_tmp / "b/p")};
        // Counted before Apply, which takes the row that the target's index refers to out of the
        // table.
        const CRowRemoval::TCount count = CRowRemoval::Count(table, target);
        const std::size_t nTrashed = TrashedCount();
        EXPECT_EQ(count.qwFiles, 2u);
        EXPECT_EQ(count.qwDirs, 1u);
        EXPECT_EQ(count.qwBytes, 90u);
        const CRowRemoval::TOutcome done = CRowRemoval::Apply(table, target, how);
        ASSERT_TRUE(done.Ran()) << done.strRefused << done.strTrashReason;
        EXPECT_TRUE(done.stayed.empty());
        EXPECT_FALSE(std::filesystem::exists(m_tmp / "b/p"));
        EXPECT_EQ(Rows(table), FreshRows());
        EXPECT_EQ(done.strStatus,
                  std::string(how == CRowRemoval::EHow::kTrash ? "Moved to Trash: " : "Deleted: ") +
                      (m_tmp / "b/p") + " (90 B)");
        // Only the difference counts, because the trash is shared. A directory makes one entry
        // however much it holds.
        EXPECT_EQ(TrashedCount(), nTrashed + (how == CRowRemoval::EHow::kTrash ? 1 : 0));
        std::filesystem::remove_all(m_tmp / "b");
    }
}

TEST_F(RowRemovalTest, RefusedTargetsTouchNothing)
{
    CDirTable table;
    Scan(table);
    const std::string before = Rows(table);
    const int nA = IndexOf(table, m_tmp / "a");
    // a is replaced by another directory of the same name after the scan.
    std::filesystem::rename(m_tmp / "a", m_tmp / "old-a");
    // The new a has the old name but another identity, so a check by path alone would let it
    // through.
    m_tmp.makeDir("a/x");
    struct Case
    {
        CRowRemoval::TTarget target;
        std::string why;
    };
    // The last row is the scanned root. The other targets are a replaced directory, one below it,
    // and a file named inside it, which is refused on account of its directory.
    const Case kCases[] = {
        {{table.GetDirCount() - 1}, CTreeRemover::kScannedRoot},
        {{nA}, CSafePath::ChangedText(m_tmp / "a")},
        {{IndexOf(table, m_tmp / "a/x")}, CSafePath::ChangedText(m_tmp / "a/x")},
        {{nA, {"f"}}, CSafePath::ChangedText(m_tmp / "a")},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(CRowRemoval::Refusal(table, c.target), c.why);
        // Apply is called despite the refusal, to show that it checks for itself and does not rely
        // on the caller having asked Refusal first.
        const CRowRemoval::TOutcome done =
            CRowRemoval::Apply(table, c.target, CRowRemoval::EHow::kDelete);
        EXPECT_EQ(done.strRefused, c.why);
        EXPECT_EQ(Rows(table), before);
    }
    EXPECT_TRUE(std::filesystem::exists(m_tmp / "old-a/x/f"));
    EXPECT_TRUE(std::filesystem::exists(m_tmp / "a/x"));
    // This table is filled by Assign instead of a scan, and even a file that exists is refused.
    CDirTable imported;
    CDirList dirs;
    dirs.Append(0, m_tmp.path(), 1);
    imported.Assign(std::move(dirs));
    EXPECT_EQ(CRowRemoval::Refusal(imported, {0, {"top"}}), CRowRemoval::kImported);
    EXPECT_TRUE(std::filesystem::exists(m_tmp / "top"));
}

TEST_F(RowRemovalTest, MountPointsAreRefusedAndAMountBelowStaysWithEverythingElseGone)
{
    m_tmp.makeDir("c/mnt");
    m_tmp.makeDir("b/p/mnt");
    // One mount is itself the target, the other lies inside the target.
    const CTmpfsMount top(m_tmp / "c/mnt");
    const CTmpfsMount below(m_tmp / "b/p/mnt");
    if (!top.IsMounted() || !below.IsMounted())
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(top.Errno());
    // Written after mounting, so that the file lies on the tmpfs and not in the directory it
    // covers.
    m_tmp.writeFile("b/p/mnt/kept", "kk");
    CDirTable table;
    Scan(table);
    EXPECT_EQ(CRowRemoval::Refusal(table, {IndexOf(table, m_tmp / "c/mnt")}),
              CTreeRemover::kMountPoint);
    const CRowRemoval::TOutcome done =
        CRowRemoval::Apply(table, {IndexOf(table, m_tmp / "b/p")}, CRowRemoval::EHow::kDelete);
    // Ran() holds even though something stayed behind; what stayed is told by the list, whose size
    // is asserted before its first entry is read.
    ASSERT_TRUE(done.Ran()) << done.strRefused;
    ASSERT_EQ(done.stayed.size(), 1u);
    EXPECT_EQ(done.stayed[0].first, m_tmp / "b/p/mnt");
    EXPECT_EQ(done.stayed[0].second, CTreeRemover::kMountPoint);
    EXPECT_TRUE(std::filesystem::exists(m_tmp / "b/p/mnt/kept"));
    EXPECT_FALSE(std::filesystem::exists(m_tmp / "b/p/q"));
    EXPECT_EQ(Rows(table), FreshRows()) << "what stayed is in the table with its new size";
}

// The files window's way: some files of one directory, named.
TEST_F(RowRemovalTest, FilesOfADirectoryGoAndTheOnesThatCannotAreListedWithTheReason)
{
    m_tmp.writeFile("b/h", std::string(7, 'h'));
    for (const CRowRemoval::EHow how : {CRowRemoval::EHow::kTrash, CRowRemoval::EHow::kDelete}) {
        m_tmp.writeFile("b/g", std::string(30, 'g'));
        m_tmp.writeFile("b/h", std::string(7, 'h'));
        CDirTable table;
        Scan(table);
        // Two names are files that can go; the others fail in three ways: not there, a directory,
        // and a path leading out of b.
        const CRowRemoval::TTarget target{IndexOf(table, m_tmp / "b"),
                                          {"g", "h", "missing", "p", "../top"}};
        EXPECT_EQ(CRowRemoval::TargetText(table, target), "5 files in " + (m_tmp / "b"));
        // TargetText counts the five names as given, while Count takes in only the two files: 30 +
        // 7 = 37 bytes.
        const CRowRemoval::TCount count = CRowRemoval::Count(table, target);
        const std::size_t nTrashed = TrashedCount();
        EXPECT_EQ(count.qwFiles, 2u);
        EXPECT_EQ(count.qwBytes, 37u);
        const CRowRemoval::TOutcome done = CRowRemoval::Apply(table, target, how);
        ASSERT_TRUE(done.Ran()) << done.strRefused << done.strTrashReason;
        // Expected in the order the names were given, with the path joined as written, so the ..
        // is still in it.
        const std::vector<std::pair<std::string, std::string>> kStayed = {
            {m_tmp / "b/missing", std::strerror(ENOENT)},
            {m_tmp / "b/p", CRowRemoval::kNotAFile},
            {m_tmp / "b/../top", std::strerror(EINVAL)},
        };
        EXPECT_EQ(done.stayed, kStayed);
        EXPECT_EQ(done.qwBytes, 37u);
        EXPECT_FALSE(std::filesystem::exists(m_tmp / "b/g"));
        EXPECT_FALSE(std::filesystem::exists(m_tmp / "b/h"));
        EXPECT_TRUE(std::filesystem::exists(m_tmp / "top"));
        EXPECT_TRUE(std::filesystem::exists(m_tmp / "b/p/f"));
        EXPECT_EQ(Rows(table), FreshRows());
        // Files are trashed one by one, so two of them make two entries.
        EXPECT_EQ(TrashedCount(), nTrashed + (how == CRowRemoval::EHow::kTrash ? 2 : 0));
    }
}

} // namespace
