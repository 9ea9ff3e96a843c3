// SPDX-License-Identifier: MIT
#include "kelvo/core/TreeRemover.h"

#include "kelvo/tests/RacingTree.h"
#include "testsupport/AsNobody.h"
#include "testsupport/TempDir.h"
#include "testsupport/TmpfsMount.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Removes real trees with CTreeRemover and compares its result, the counts, the refusal and the
// list of what stayed, with what is left on disk. The fixture builds root/doomed next to things
// that must survive, root/keep and outside/precious, and holds a descriptor of root in m_root; the
// names given to the remover are relative to it. The permission test removes as nobody, while the
// race test removes as root against changes made by nobody. Tests that need a mount or root skip
// themselves where they cannot have it.
bool Exists(const std::string& path)
{
    struct stat st
    {
    };
    return lstat(path.c_str(), &st) == 0;
}

class TreeRemoverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_tmp.makeDir("root/doomed/sub/deeper");
        // The sizes 5, 3 and 1 differ, so a file left out of the byte count can be told from the
        // total.
        m_tmp.writeFile("root/doomed/a", "12345");
        m_tmp.writeFile("root/doomed/sub/b", "123");
        m_tmp.writeFile("root/doomed/sub/deeper/c", "1");
        m_tmp.writeFile("root/keep", "k");
        m_tmp.makeDir("outside");
        m_tmp.writeFile("outside/precious", "p");
        // The link leads out of the tree: a removal that followed it would take outside/precious
        // along.
        ASSERT_EQ(symlink((m_tmp / "outside").c_str(), (m_tmp / "root/doomed/sub/out").c_str()), 0);
        // Last, because root must exist before it can be opened. A fatal failure in here also
        // keeps the test body from running.
        OpenRoot();
    }

    void OpenRoot()
    {
        m_root.reset(open((m_tmp / "root").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        ASSERT_TRUE(m_root.IsOpen());
    }

    TFileIdentity IdentityOf(const std::string& relative) const
    {
        struct stat st
        {
        };
        // lstat gives the identity of a link itself, not of what it points to.
        EXPECT_EQ(lstat((m_tmp / relative).c_str(), &st), 0) << relative;
        return TFileIdentity::Of(st);
    }

    CTempDir m_tmp;
    CFileDescriptor m_root;
};

TEST_F(TreeRemoverTest, RemovesTheEntryWithEverythingBelowButNotWhatLinksPointTo)
{
    CTreeRemover remover(false);
    const CTreeRemover::TResult r =
        remover.RemoveAsScanned(m_root.get(), "doomed", IdentityOf("root/doomed"));
    EXPECT_EQ(r.strRefused, "");
    EXPECT_TRUE(r.stayed.empty());
    EXPECT_EQ(r.qwFiles, 4u) << "three files and the link";
    // doomed, sub and deeper; the link to a directory counts as a file.
    EXPECT_EQ(r.qwDirs, 3u);
    // The size of a symbolic link is the length of the path it holds, so the link adds the length
    // of the path of outside.
    EXPECT_EQ(r.qwBytes, 5u + 3u + 1u + (m_tmp / "outside").size());
    EXPECT_FALSE(Exists(m_tmp / "root/doomed"));
    EXPECT_TRUE(Exists(m_tmp / "root/keep"));
    EXPECT_TRUE(Exists(m_tmp / "outside/precious"));
}

TEST_F(TreeRemoverTest, AllocatedBytesAndSingleFilesAndSharedLinks)
{
    // A second hard link to a: removing one name leaves the data in place under the other.
    ASSERT_EQ(link((m_tmp / "root/doomed/a").c_str(), (m_tmp / "root/twin").c_str()), 0);
    struct stat st
    {
    };
    // Read before the removal, since there is nothing to ask afterwards.
    ASSERT_EQ(stat((m_tmp / "root/doomed/sub/b").c_str(), &st), 0);
    CTreeRemover remover(true);
    const CTreeRemover::TResult file = remover.Remove(m_root.get(), "doomed/sub/b");
    EXPECT_EQ(file.qwFiles, 1u);
    EXPECT_EQ(file.qwDirs, 0u);
    // st_blocks counts units of 512 bytes whatever the block size of the file system: a 3-byte
    // file that takes one 4096-byte block has 8 of them.
    EXPECT_EQ(file.qwBytes, static_cast<std::uint64_t>(st.st_blocks) * 512);
    // A file with another name elsewhere frees nothing.
    const CTreeRemover::TResult shared = remover.Remove(m_root.get(), "doomed/a");
    EXPECT_EQ(shared.qwFiles, 1u);
    EXPECT_EQ(shared.qwBytes, 0u);
    EXPECT_TRUE(Exists(m_tmp / "root/twin"));
}

TEST_F(TreeRemoverTest, RefusalsTouchNothing)
{
    const TFileIdentity scanned = IdentityOf("root/doomed");
    // Renaming instead of deleting keeps the old directory's inode in use, so the new one of the
    // same name cannot be given the same number and pass for it.
    ASSERT_EQ(rename((m_tmp / "root/doomed").c_str(), (m_tmp / "root/was-doomed").c_str()), 0);
    m_tmp.makeDir("root/doomed");
    m_tmp.writeFile("root/doomed/new", "n");
    struct Case
    {
        const char* relative;
        std::string refused;
    };
    // In turn: a name that now belongs to another directory, the empty name, which stands for the
    // opened root itself, and a path that climbs out with "..".
    const Case kCases[] = {
        {"doomed", "doomed has changed since the scan; rescan first."},
        {"", CTreeRemover::kScannedRoot},
        {"doomed/../keep", std::string("doomed/../keep: ") + std::strerror(EINVAL)},
    };
    CTreeRemover remover(false);
    for (const Case& c : kCases) {
        const CTreeRemover::TResult r =
            c.relative == std::string("doomed")
                ? remover.RemoveAsScanned(m_root.get(), c.relative, scanned)
                : remover.Remove(m_root.get(), c.relative);
        EXPECT_EQ(r.strRefused, c.refused) << c.relative;
        EXPECT_EQ(r.qwFiles + r.qwDirs, 0u) << c.relative;
    }
    for (const char* kept : {"root/doomed/new", "root/was-doomed/sub/b", "root/keep"})
        EXPECT_TRUE(Exists(m_tmp / kept)) << kept;
}

TEST_F(TreeRemoverTest, MountPointsAreRefusedAndLeftWhileTheRestGoes)
{
    m_tmp.makeDir("root/mnt");
    m_tmp.makeDir("root/doomed/mnt");
    const CTmpfsMount top(m_tmp / "root/mnt");
    const CTmpfsMount below(m_tmp / "root/doomed/mnt");
    if (!top.IsMounted() || !below.IsMounted())
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(top.Errno());
    // Written after mounting, so that the files lie on the mounts and not hidden beneath them.
    m_tmp.writeFile("root/mnt/inside", "i");
    m_tmp.writeFile("root/doomed/mnt/inside", "i");
    CTreeRemover remover(false);
    // A mount point named directly is a refusal; one met further down, as in the next call, is put
    // on the list of what stayed.
    EXPECT_EQ(remover.Remove(m_root.get(), "mnt").strRefused, CTreeRemover::kMountPoint);
    const CTreeRemover::TResult r = remover.Remove(m_root.get(), "doomed");
    EXPECT_EQ(r.strRefused, "");
    ASSERT_EQ(r.stayed.size(), 1u);
    EXPECT_EQ(r.stayed[0].Text(), "doomed/mnt: Cannot delete a mount point");
    // doomed still holds its mount point, so it cannot go and is not counted.
    EXPECT_EQ(r.qwDirs, 2u) << "sub and deeper";
    for (const char* kept : {"root/mnt/inside", "root/doomed/mnt/inside"})
        EXPECT_TRUE(Exists(m_tmp / kept)) << kept;
    EXPECT_FALSE(Exists(m_tmp / "root/doomed/sub"));
}

// As root everything can be removed, so this runs as nobody.
TEST_F(TreeRemoverTest, WhatCannotGoIsListedWithTheReasonAndEverythingElseGoes)
{
    m_tmp.makeDir("root/doomed/locked");
    m_tmp.writeFile("root/doomed/locked/stuck", "s");
    m_tmp.makeDir("root/doomed/unlistable/inside");
    m_tmp.makeDir("root/doomed/unlistable-empty");
    // Removing an entry takes write and search permission on the directory that holds it, so
    // nobody gets both along the whole path. The empty string stands for the temporary directory
    // itself.
    for (const char* dir : {"", "root", "root/doomed", "root/doomed/sub", "root/doomed/sub/deeper"})
        ASSERT_EQ(chmod((m_tmp / dir).c_str(), 0777), 0) << dir;
    // 0555 lets nobody list and enter the directory but not remove stuck from it.
    ASSERT_EQ(chmod((m_tmp / "root/doomed/locked").c_str(), 0555), 0);
    for (const char* dir : {"root/doomed/unlistable", "root/doomed/unlistable-empty"})
        ASSERT_EQ(chmod((m_tmp / dir).c_str(), 0311), 0) << dir;
    const std::string seen = RunAsNobody([&] {
        CTreeRemover remover(false);
        // m_root was opened in SetUp, before the switch to nobody.
        const CTreeRemover::TResult r = remover.Remove(m_root.get(), "doomed");
        std::string text =
            std::to_string(r.qwFiles) + " files, " + std::to_string(r.qwDirs) + " dirs\n";
        std::vector<std::string> stayed;
        for (const CTreeRemover::TStayed& s : r.stayed)
            stayed.push_back(s.Text() + "\n");
        // The order in which a directory is read is not defined, so the lines are sorted before
        // they are compared.
        std::sort(stayed.begin(), stayed.end());
        for (const std::string& s : stayed)
            text += s;
        return text;
    });
    // The files are a, b, c and the link; the directories are sub, deeper and unlistable-empty.
    // locked and doomed stay only because of what is still in them, and they are not listed
    // themselves.
    EXPECT_EQ(seen, "4 files, 3 dirs\ndoomed/locked/stuck: Permission denied\n"
                    "doomed/unlistable: Permission denied\n");
    EXPECT_TRUE(Exists(m_tmp / "root/doomed/unlistable/inside"));
    EXPECT_FALSE(Exists(m_tmp / "root/doomed/unlistable-empty")) << "empty: it can go unread";
    EXPECT_TRUE(Exists(m_tmp / "root/doomed/locked/stuck"));
    EXPECT_FALSE(Exists(m_tmp / "root/doomed/sub"));
    EXPECT_FALSE(Exists(m_tmp / "root/doomed/a"));
}

void MakeWritable(const std::vector<std::string>& dirs)
{
    // The modes given at creation are narrowed by the umask, so they are set again here. A failed
    // ASSERT leaves only this helper, not the test that called it.
    for (const std::string& dir : dirs)
        ASSERT_EQ(chmod(dir.c_str(), 0777), 0) << dir;
}

void MakeReadOnly(const std::string& out)
{
    // Needs the markers to exist already. The top directory out is left as it is; only m0, m1 and
    // the directories in them lose their write bits.
    for (const char* marker : {"/m0", "/m1"})
        for (const char* dir : {"", "/d0", "/d1"})
            ASSERT_EQ(chmod((out + marker + dir).c_str(), 0555), 0) << out + marker + dir;
}

// The changes come from a child that runs as nobody, for whom the markers are
// read-only: when a change goes through a link that leads into them, it
// cannot remove them itself. The removal runs as root, who could: if any
// marker goes, the removal went outside the tree.
TEST_F(TreeRemoverTest, RacingRenamesRemovalsAndLinkSwapsNeverRemoveAnythingOutside)
{
    if (getuid() != 0)
        GTEST_SKIP() << "needs root, whom no permission stops, for the removal";
    // Nobody has to pass through the top directory to reach the tree and the markers.
    ASSERT_EQ(chmod(m_tmp.path().c_str(), 0755), 0);
    // Whether a change hits the removal at a bad moment is chance, so there are many rounds, each
    // with its own names and its own number for Mutate.
    for (unsigned round = 0; round < 20; ++round) {
        const std::string name = "tree-" + std::to_string(round);
        const std::string tree = m_tmp / ("root/" + name);
        const std::string out = m_tmp / ("out-" + std::to_string(round));
        const std::string go = m_tmp / ("go-" + std::to_string(round));
        ASSERT_EQ(mkdir(tree.c_str(), 0755), 0);
        std::vector<std::string> dirs;
        // Fills dirs with the directories made; they are opened to nobody below and then handed to
        // Mutate.
        CRacingTree::MakeBinary(tree, 7, dirs);
        CRacingTree::MakeMarkers(out);
        MakeWritable({m_tmp / "root", tree, out});
        MakeWritable(dirs);
        MakeReadOnly(out);
        // The removal has to run at the same time as the changes, so they get a thread. No ASSERT
        // may stand between here and the join: it would return and destroy a running thread, which
        // ends the program.
        std::thread mutator([&] {
            RunAsNobody([&] {
                struct stat st
                {
                };
                // Waits for the go file, so that the changes start together with the removal and
                // not while the child is still being set up.
                while (lstat(go.c_str(), &st) != 0)
                    std::this_thread::yield();
                CRacingTree::Mutate(round, dirs, out);
                return std::string();
            });
        });
        // Gives the child time to reach its wait. A late child finds the go file at once and
        // merely overlaps less with the removal.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        m_tmp.writeFile("go-" + std::to_string(round), "");
        CTreeRemover remover(false);
        const CTreeRemover::TResult r = remover.Remove(m_root.get(), name);
        // After this nothing changes the tree any more, so the checks see a settled state, and the
        // strings the thread refers to can go.
        mutator.join();
        // Only a refusal of the whole tree is a failure; entries may stay behind when they change
        // during the removal.
        EXPECT_EQ(r.strRefused, "") << round;
        for (const char* marker : {"/m0", "/m1"})
            for (const char* dir : {"/d0", "/d1"})
                for (const char* kept : {"/foreign", "/foreign-file"})
                    EXPECT_TRUE(Exists(out + marker + dir + kept))
                        << "round " << round << ": " << out + marker + dir + kept;
        EXPECT_TRUE(Exists(m_tmp / "root/keep")) << round;
        // Clears what the race left over. remove_all removes links without following them.
        std::filesystem::remove_all(tree);
        std::filesystem::remove_all(out);
    }
}

} // namespace
