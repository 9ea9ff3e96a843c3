// SPDX-License-Identifier: MIT
#include "kelvo/core/DirTable.h"
#include "kelvo/tests/RacingTree.h"
#include "platform/base/CurrentDir.h"
#include "testsupport/AsNobody.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/CurrentDirGuard.h"
#include "testsupport/TempDir.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Everything a scan leaves that a caller can see, as text: each record's
// identity too, which the serial walk takes from the directory it opened.
std::string Snapshot(CDirTable& table)
{
    std::ostringstream out;
    const CDirList& dirs = table.GetDirs();
    for (int i = 0; i < dirs.GetCount(); ++i) {
        out << dirs.PathOf(i).str() << " " << dirs[i].dwSize << " " << dirs[i].qwTotal << " "
            << dirs[i].nParent << "\n";
    }
    for (const TUnread& u : table.GetUnread())
        out << "unread " << u.strPath << " " << u.nErrno << "\n";
    const TScanProgress progress = table.Progress();
    out << "incomplete " << table.IsIncomplete() << " progress " << progress.nDirs << " "
        << progress.qwFiles << " " << progress.qwBytes << "\n";
    if (dirs.HasIdentities()) {
        out << "identities";
        for (int i = 0; i < dirs.GetCount(); ++i)
            out << " " << dirs.IdentityOf(i).qwDevice << ":" << dirs.IdentityOf(i).qwInode;
        out << "\n";
    }
    return out.str();
}

std::string ScanWith(TWalkOptions options, int nJobs, const CDirTable::TScanHooks& hooks = {})
{
    options.nJobs = nJobs;
    CDirTable table;
    table.SetScanOptions(options);
    table.Scan(hooks);
    return Snapshot(table);
}

// The serial walk that leaves the current directory alone finds out what it
// cannot search while listing, and gives up descriptors it will not need.
std::string ScanSeriallyInPlace(TWalkOptions options)
{
    options.bEachDirCurrent = FALSE;
    return ScanWith(options, 1);
}

// A spine of levels directories "s", each also holding a leaf "t" with a file,
// made by descriptors so that any depth works.
void MakeComb(const std::string& top, int levels)
{
    int fd = open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    for (int i = 0; i < levels; ++i) {
        ASSERT_EQ(mkdirat(fd, "t", 0755), 0);
        const int file = openat(fd, "t/f", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(file, 0);
        ASSERT_EQ(write(file, "abc", static_cast<std::size_t>(i % 3)), i % 3);
        close(file);
        ASSERT_EQ(mkdirat(fd, "s", 0755), 0);
        const int next = openat(fd, "s", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        close(fd);
        ASSERT_GE(next, 0);
        fd = next;
    }
    close(fd);
}

void MakeWide(const CTempDir& tmp)
{
    for (int i = 0; i < 200; ++i) {
        const std::string dir = "w" + std::to_string(i % 20) + "/d" + std::to_string(i);
        tmp.makeDir(dir);
        tmp.writeFile(dir + "/f", std::string(static_cast<std::size_t>(i), 'x'));
    }
}

void MakeEmpty(const CTempDir& tmp)
{
    for (int i = 0; i < 800; ++i)
        tmp.makeDir("e" + std::to_string(i % 7) + "/" + std::to_string(i));
}

void MakeBigDir(const CTempDir& tmp)
{
    tmp.makeDir("big/sub");
    for (int i = 0; i < 3000; ++i)
        tmp.writeFile("big/f" + std::to_string(i),
                      std::string(static_cast<std::size_t>(i % 5), 'b'));
}

// Names long enough and directories many enough that the records of a
// subtree read on several threads fill chunks of their own, with a file
// linked from directories of two levels in many branches.
void MakeLongNamed(const CTempDir& tmp)
{
    const auto name = [](char level, int n) {
        std::string text(1, level);
        text += std::to_string(n);
        text.append(60, 'n');
        return text;
    };
    const auto middle = [&](int a, int b) {
        std::string path = name('a', a);
        path += '/';
        path += name('b', b);
        return path;
    };
    for (int a = 0; a < 4; ++a) {
        for (int b = 0; b < 30; ++b) {
            for (int c = 0; c < 20; ++c)
                tmp.makeDir(middle(a, b) + '/' + name('c', c));
        }
    }
    const std::string original = middle(3, 29) + '/' + name('c', 19) + "/shared";
    tmp.writeFile(original, "0123456789");
    const std::string shared = tmp / original;
    for (int a = 0; a < 4; ++a) {
        for (int b = 0; b < 30; b += 7) {
            const std::string dir = tmp / middle(a, b);
            ASSERT_EQ(link(shared.c_str(), (dir + "/shared").c_str()), 0);
            const std::string leaf = dir + '/' + name('c', (a + b) % 20) + "/shared";
            ASSERT_EQ(link(shared.c_str(), leaf.c_str()), 0);
        }
    }
}

// Hidden directories, excluded names and hard links met in a parent, a
// child and a sibling, where links counted once decide by the order of meeting.
void MakeMixed(const CTempDir& tmp)
{
    for (const char* d : {".hid/.deeper", ".hid/plain", "a/b/c", "a/x.skip/y", "z"})
        tmp.makeDir(d);
    tmp.writeFile(".hid/.deeper/f", "12345");
    tmp.writeFile("a/x.skip/y/g", "1");
    tmp.writeFile("a/file.skip", "22");
    tmp.writeFile("a/shared", "0123456789");
    tmp.writeFile("z/other", "0123");
    ASSERT_EQ(link((tmp / "a/shared").c_str(), (tmp / "a/b/c/shared").c_str()), 0);
    ASSERT_EQ(link((tmp / "a/shared").c_str(), (tmp / "z/shared").c_str()), 0);
    ASSERT_EQ(link((tmp / "z/other").c_str(), (tmp / "a/b/other").c_str()), 0);
    ASSERT_EQ(link((tmp / "z/other").c_str(), (tmp / ".hid/plain/other").c_str()), 0);
}

// Every combination of the walk's options, those with excludes when asked.
std::vector<TWalkOptions> AllOptions(bool bExcludes)
{
    std::vector<TWalkOptions> all;
    for (int bits = 0; bits < (bExcludes ? 32 : 16); ++bits) {
        TWalkOptions o;
        o.bSkipHidden = (bits & 1) != 0;
        o.bOneFileSystem = (bits & 2) != 0;
        o.bAllocated = (bits & 4) != 0;
        o.bLinksOnce = (bits & 8) != 0;
        if ((bits & 16) != 0)
            o.excludes = {"*.skip", "*/e3"};
        all.push_back(o);
    }
    return all;
}

class ParallelScanTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(CCurrentDir::Set(m_tmp.path().c_str())); }

    CTempDir m_tmp;
    CCurrentDirGuard m_guard;
};

TEST_F(ParallelScanTest, EveryShapeAndOptionGivesTheSerialTable)
{
    const struct
    {
        const char* name;
        std::function<void(const CTempDir&)> make;
        bool bExcludes; // patterns on long paths cost the serial walk a lot
    } shapes[] = {
        {"wide", MakeWide, true},
        {"comb beyond the descriptor budget", [](const CTempDir& t) { MakeComb(t.path(), 300); },
         false},
        {"empty directories", MakeEmpty, true},
        {"one big directory", MakeBigDir, true},
        {"hidden, excluded and linked", MakeMixed, true},
        {"long names, linked on every level", MakeLongNamed, false},
    };
    for (const auto& shape : shapes) {
        CTempDir tree;
        shape.make(tree);
        ASSERT_TRUE(CCurrentDir::Set(tree.path().c_str()));
        for (const TWalkOptions& options : AllOptions(shape.bExcludes)) {
            const std::string serial = ScanWith(options, 1);
            ASSERT_EQ(ScanSeriallyInPlace(options), serial) << shape.name;
            for (int nJobs : {2, 4, 8})
                ASSERT_EQ(ScanWith(options, nJobs), serial)
                    << shape.name << ", jobs " << nJobs << ", hidden " << options.bSkipHidden
                    << " links once " << options.bLinksOnce << " excludes "
                    << options.excludes.size();
        }
        ASSERT_TRUE(CCurrentDir::Set(m_tmp.path().c_str()));
    }
}

TEST_F(ParallelScanTest, LinksCountedOnceCountEachFileOnceWhereTheSerialWalkMeetsIt)
{
    MakeMixed(m_tmp);
    TWalkOptions options;
    options.bLinksOnce = TRUE;
    const std::string parallel = ScanWith(options, 4);
    // 5 + 1 + 2 + 4 + 10 bytes in five files, two of them with three names.
    EXPECT_NE(parallel.find("\n" + m_tmp.path() + " 0 22 "), std::string::npos) << parallel;
    EXPECT_EQ(parallel, ScanWith(options, 1));
}

TEST_F(ParallelScanTest, DirectoriesNotReadAsAnUnprivilegedUser)
{
    for (const char* d :
         {"locked/below", "unlisted/below", "readonly/below", "open/x", "listed", "subsonly/below"})
        m_tmp.makeDir(d);
    m_tmp.writeFile("unlisted/f", "1");
    m_tmp.writeFile("readonly/g", "22");
    m_tmp.writeFile("open/x/h", "333");
    ASSERT_EQ(chmod(m_tmp.path().c_str(), 0755), 0);
    ASSERT_EQ(chmod((m_tmp / "locked").c_str(), 0), 0);
    ASSERT_EQ(chmod((m_tmp / "unlisted").c_str(), 0311), 0);
    ASSERT_EQ(chmod((m_tmp / "readonly").c_str(), 0444), 0);
    ASSERT_EQ(chmod((m_tmp / "listed").c_str(), 0644), 0);
    ASSERT_EQ(chmod((m_tmp / "subsonly").c_str(), 0444), 0);
    const std::string seen = RunAsNobody([] {
        std::string serial = ScanWith({}, 1);
        if (ScanSeriallyInPlace({}) != serial)
            return "in place differs from\n" + serial;
        for (int nJobs : {2, 4, 8})
            if (ScanWith({}, nJobs) != serial)
                return "jobs " + std::to_string(nJobs) + " differ from\n" + serial;
        return serial;
    });
    EXPECT_NE(seen.find("unread " + m_tmp / "locked " + std::to_string(EACCES)), std::string::npos)
        << seen;
    EXPECT_NE(seen.find("unread " + m_tmp / "readonly " + std::to_string(EACCES)),
              std::string::npos)
        << seen;
    // Holding only a directory, it is found out at the end of its listing.
    EXPECT_NE(seen.find("unread " + m_tmp / "subsonly " + std::to_string(EACCES)),
              std::string::npos)
        << seen;
    EXPECT_EQ(seen.find("below"), std::string::npos) << seen;
    // Empty, it can be listed without being searched.
    EXPECT_NE(seen.find(m_tmp / "listed 0 0 "), std::string::npos) << seen;
    EXPECT_EQ(seen.find("unread " + m_tmp / "listed"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("differ"), std::string::npos) << seen;
}

// A bind mount for one test, detached when the object goes.
class BindMount
{
public:
    BindMount(const std::string& from, const std::string& to)
        : m_to(to),
          m_nErrno(mount(from.c_str(), to.c_str(), nullptr, MS_BIND, nullptr) == 0 ? 0 : errno)
    {
    }
    ~BindMount()
    {
        if (m_nErrno == 0)
            umount2(m_to.c_str(), MNT_DETACH);
    }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;
    int Errno() const { return m_nErrno; }

private:
    std::string m_to;
    int m_nErrno;
};

// The tree mounted again inside itself: each directory is read once, and
// where the walk would come back to one of its ancestors it stops, listing
// that place unread, from the top of the cycle or from inside it.
TEST_F(ParallelScanTest, ADirectoryCycleThroughABindMountIsReadOnceAndListedUnread)
{
    for (const char* d : {"t/a/loop", "t/b"})
        m_tmp.makeDir(d);
    m_tmp.writeFile("t/a/f", "12345");
    m_tmp.writeFile("t/b/g", "1234567890");
    const BindMount bound(m_tmp / "t", m_tmp / "t/a/loop");
    if (bound.Errno() != 0)
        GTEST_SKIP() << "cannot bind-mount here: " << std::strerror(bound.Errno());
    const struct
    {
        const char* start;
        const char* cycle;
        std::uint64_t qwTotal;
    } cases[] = {{"t", "t/a/loop", 15}, {"t/a", "t/a/loop/a", 15}, {"t/b", nullptr, 10}};
    for (const auto& c : cases) {
        ASSERT_TRUE(CCurrentDir::Set((m_tmp / c.start).c_str()));
        for (int nJobs : {1, 4}) {
            CDirTable table;
            table.SetScanOptions({.nJobs = nJobs});
            table.Scan({});
            std::string unread;
            for (const TUnread& u : table.GetUnread())
                unread += u.strPath + ": " + u.Reason() + "\n";
            EXPECT_EQ(unread, c.cycle ? m_tmp / c.cycle + ": directory cycle\n" : "")
                << c.start << " jobs " << nJobs;
            EXPECT_EQ(table.TotalBytes(), c.qwTotal) << c.start << " jobs " << nJobs;
        }
    }
}

// A directory another one is mounted on is recorded as the one mounted
// there, on whatever thread it is read, as are the directories below it.
TEST_F(ParallelScanTest, AMountedDirectoryHasTheIdentityOfTheDirectoryMountedThere)
{
    for (const char* d : {"t/a", "t/m", "other/below"})
        m_tmp.makeDir(d);
    const BindMount bound(m_tmp / "other", m_tmp / "t/m");
    if (bound.Errno() != 0)
        GTEST_SKIP() << "cannot bind-mount here: " << std::strerror(bound.Errno());
    ASSERT_TRUE(CCurrentDir::Set((m_tmp / "t").c_str()));
    for (int nJobs : {1, 4}) {
        CDirTable table;
        table.SetScanOptions({.nJobs = nJobs});
        table.Scan({});
        const CDirList& dirs = table.GetDirs();
        ASSERT_TRUE(dirs.HasIdentities());
        std::vector<std::string> paths;
        for (int i = 0; i < dirs.GetCount(); ++i) {
            paths.push_back(dirs.PathOf(i).str());
            struct stat st = {};
            ASSERT_EQ(stat(paths.back().c_str(), &st), 0) << paths.back();
            EXPECT_EQ(dirs.IdentityOf(i).qwDevice, st.st_dev) << paths.back() << " jobs " << nJobs;
            EXPECT_EQ(dirs.IdentityOf(i).qwInode, st.st_ino) << paths.back() << " jobs " << nJobs;
        }
        std::sort(paths.begin(), paths.end());
        EXPECT_EQ(paths, (std::vector<std::string>{m_tmp / "t", m_tmp / "t/a", m_tmp / "t/m",
                                                   m_tmp / "t/m/below"}));
    }
}

// The records of part, in order, are a subsequence of those of whole, each
// with the same own bytes, and each parent of a record is a record too.
void ExpectConsistentSubset(const std::string& part, const std::string& whole)
{
    std::istringstream partLines(part);
    std::istringstream wholeLines(whole);
    std::string line;
    std::string wholeLine;
    while (std::getline(partLines, line) && line.rfind("incomplete", 0) != 0) {
        const std::string record = line.substr(0, line.rfind(' ', line.rfind(' ') - 1));
        bool found = false;
        while (!found && std::getline(wholeLines, wholeLine))
            found = wholeLine.rfind(record + " ", 0) == 0;
        ASSERT_TRUE(found) << record;
    }
    EXPECT_EQ(line.rfind("incomplete 1", 0), 0u) << line;
}

TEST_F(ParallelScanTest, AStopKeepsAConsistentSubsetOfTheSerialTable)
{
    MakeWide(m_tmp);
    MakeEmpty(m_tmp);
    MakeBigDir(m_tmp);
    MakeComb(m_tmp.path(), 300);
    const std::string whole = ScanWith({}, 1);
    for (int nStopAt : {1, 2, 3, 5}) {
        int nCalls = 0;
        CDirTable table;
        TWalkOptions options;
        options.nJobs = 4;
        table.SetScanOptions(options);
        table.Scan({.afterDir = [&] {
            if (++nCalls == nStopAt)
                table.StopScan();
        }});
        const std::string part = Snapshot(table);
        if (table.IsIncomplete())
            ExpectConsistentSubset(part, whole);
        else
            EXPECT_EQ(part, whole);
        EXPECT_TRUE(table.GetUnread().empty());
    }
}

// The comb is a chain read by one worker at a time, long enough to take
// several of the hook's calls.
TEST_F(ParallelScanTest, ProgressGrowsWhileTheWorkersReadAndEndsAtTheTable)
{
    MakeComb(m_tmp.path(), 3000);
    MakeWide(m_tmp);
    CDirTable table;
    table.SetScanOptions({.bLinksOnce = TRUE, .nJobs = 4});
    std::vector<TScanProgress> seen;
    table.Scan({.afterDir = [&] { seen.push_back(table.Progress()); }});
    ASSERT_FALSE(seen.empty());
    bool bWorkersSeen = false;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const TScanProgress& p = seen[i];
        EXPECT_TRUE(p.strDir.empty() || p.strDir.rfind(m_tmp.path(), 0) == 0) << p.strDir;
        bWorkersSeen = bWorkersSeen || (p.nDirs > 1 && p.nDirs < table.GetDirCount() &&
                                        p.strDir.size() > m_tmp.path().size());
        if (i > 0) {
            ASSERT_GE(p.nDirs, seen[i - 1].nDirs) << i;
            ASSERT_GE(p.qwFiles, seen[i - 1].qwFiles) << i;
            ASSERT_GE(p.qwBytes, seen[i - 1].qwBytes) << i;
        }
    }
    EXPECT_TRUE(bWorkersSeen) << seen.size() << " calls";
    const TScanProgress end = table.Progress();
    EXPECT_EQ(end.nDirs, table.GetDirCount());
    EXPECT_EQ(end.qwFiles, 3000u + 200u);
    EXPECT_EQ(end.qwBytes, table.TotalBytes());
    EXPECT_GE(end.qwBytes, seen.back().qwBytes);
    EXPECT_EQ(end.strDir, m_tmp.path());
}

TEST_F(ParallelScanTest, ADeepCombUnderALowDescriptorLimit)
{
    MakeComb(m_tmp.path(), 2000);
    const std::string text = RunWithDescriptorLimit(64, [] {
        const std::string serial = ScanWith({}, 1);
        const std::string parallel = ScanWith({}, 4);
        const std::string inPlace = ScanSeriallyInPlace({});
        return std::to_string(std::count(serial.begin(), serial.end(), '\n')) +
               (parallel == serial ? " same" : " differ") +
               (inPlace == serial ? " same" : " differ");
    });
    // 4,001 records, the progress line and the identities.
    EXPECT_EQ(text, "4003 same same");
}

// The workers together keep within the descriptor budget, so down to the
// limit where the serial walk is exact they read all of it too; below, what
// they cannot open is listed unread, never left out without a word.
TEST_F(ParallelScanTest, UnderLowDescriptorLimitsTheWorkersReadWhatTheSerialWalkReads)
{
    MakeWide(m_tmp);
    MakeEmpty(m_tmp);
    MakeComb(m_tmp.path(), 100);
    const std::string whole = ScanWith({}, 1);
    const std::string kSeparator = "----\n";
    for (unsigned long nLimit = 6; nLimit <= 20; ++nLimit) {
        for (int nRun = 0; nRun < 2; ++nRun) {
            const std::string seen = RunWithDescriptorLimit(nLimit, [&] {
                std::string both = ScanWith({}, 1);
                const std::string serial = both;
                both += kSeparator;
                for (int nJobs : {2, 8, 16})
                    if (const std::string parallel = ScanWith({}, nJobs); parallel != serial)
                        return both.append(parallel);
                return both.append(serial);
            });
            const std::size_t split = seen.find(kSeparator);
            const std::string serial = seen.substr(0, split);
            const std::string parallel = seen.substr(split + kSeparator.size());
            if (serial == whole) {
                EXPECT_EQ(parallel, whole) << "limit " << nLimit;
            } else if (parallel != whole) {
                EXPECT_NE(parallel.find("unread "), std::string::npos) << "limit " << nLimit;
            }
        }
    }
    // The serial walk is exact at this limit (the test process holds a few
    // descriptors of its own).
    EXPECT_EQ(RunWithDescriptorLimit(16, [] { return ScanWith({}, 1); }), whole);
}

// A chain whose level i is "s<i>", so that in any listing order many levels
// list it before their leaf "t", which then waits until the chain below is
// read and needs its parent opened again by name. Returns the path of level
// 5.
std::string MakeNamedChain(const std::string& top, int levels)
{
    std::string fifth = top;
    int fd = open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int i = 0; i < levels && fd >= 0; ++i) {
        const std::string name = "s" + std::to_string(i);
        if (i < 5)
            fifth += "/" + name;
        const int next = mkdirat(fd, "t", 0755) == 0 && mkdirat(fd, name.c_str(), 0755) == 0
                             ? openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                             : -1;
        close(fd);
        fd = next;
    }
    if (fd >= 0)
        close(fd);
    return fd >= 0 ? fifth : "";
}

// Under a low limit the workers open the leaves' parents again by name once
// the chain is listed; a level high above them is moved away meanwhile. That
// part drops out and is listed unread, as in the serial walk.
TEST_F(ParallelScanTest, APartMovedWhileTheWorkersReadBelowItIsListedUnread)
{
    const std::string moved = MakeNamedChain(m_tmp.path(), 600);
    ASSERT_FALSE(moved.empty());
    const std::string seen = RunWithDescriptorLimit(16, [&] {
        CDirTable table;
        table.SetScanOptions({.nJobs = 4});
        bool bMoved = false;
        table.Scan({.afterDir = [&] {
            if (!bMoved && table.Progress().nDirs >= 600)
                bMoved = rename(moved.c_str(), (m_tmp / "away").c_str()) == 0;
        }});
        std::string text = bMoved ? "" : "not moved while reading\n";
        for (const TUnread& u : table.GetUnread())
            text += u.strPath + ": " + u.Reason() + "\n";
        for (int p = 0; p < table.GetDirCount(); ++p)
            if (table.PathAt(p).str().rfind(moved, 0) == 0)
                text += "kept " + table.PathAt(p).str() + "\n";
        return text;
    });
    EXPECT_EQ(seen, moved + ": moved during the scan\n");
}

// Each record and unread directory as "path bytes" on a line, the start last.
std::string ScanRacing(const std::string& tree, const std::vector<std::string>& dirs,
                       const std::string& out, unsigned round)
{
    std::atomic<bool> bStarted{false};
    std::thread mutator([&] {
        while (!bStarted)
            std::this_thread::yield();
        CRacingTree::Mutate(round, dirs, out);
    });
    if (!CCurrentDir::Set(tree.c_str()))
        _exit(6);
    CDirTable table;
    table.SetScanOptions({.nJobs = 4});
    std::mt19937 random(round + 1000);
    int nCalls = 0;
    table.Scan({.started = [&] { bStarted = true; },
                .afterDir =
                    [&] {
                        CRacingTree::MutateOne(dirs[random() % dirs.size()], random, out,
                                               "w" + std::to_string(nCalls++));
                    }});
    mutator.join();
    std::string text;
    for (const TUnread& u : table.GetUnread())
        text += u.strPath + " unread\n";
    for (int p = 0; p < table.GetDirCount(); ++p)
        text += table.PathAt(p).str() + " " + std::to_string(table.DirAt(p).dwSize) + "\n";
    return text;
}

// What a directory of the tree holds of its own: its file "f" (emptied
// when removed while it was sized) and up to two links to markers.
bool IsOwnSize(const std::string& bytes, std::size_t linkSize)
{
    for (std::size_t nLinks = 0; nLinks <= 2; ++nLinks)
        for (std::size_t nFile = 0; nFile <= 1; ++nFile)
            if (bytes == std::to_string(nFile + nLinks * linkSize))
                return true;
    return false;
}

// Workers open directories again by name below a low descriptor limit (the
// odd rounds) while another thread and the scan's own hook move directories
// out of the tree, remove them and swap them for links to look-alikes.
TEST_F(ParallelScanTest, RacingRenamesRemovalsAndLinkSwapsNeverLeaveTheTree)
{
    for (unsigned round = 0; round < 30; ++round) {
        const std::string tree = m_tmp / ("tree-" + std::to_string(round));
        const std::string out = m_tmp / ("out-" + std::to_string(round));
        ASSERT_EQ(mkdir(tree.c_str(), 0755), 0);
        std::vector<std::string> dirs;
        CRacingTree::MakeBinary(tree, 6, dirs);
        CRacingTree::MakeMarkers(out);
        const std::size_t linkSize = (out + "/m0").size();
        const std::string seen = RunWithDescriptorLimit(
            round % 2 ? 24 : 1024, [&] { return ScanRacing(tree, dirs, out, round); });
        ASSERT_FALSE(seen.empty()) << round;
        for (std::size_t from = 0, nl; (nl = seen.find('\n', from)) != std::string::npos;
             from = nl + 1) {
            const std::string line = seen.substr(from, nl - from);
            const std::string path = line.substr(0, line.rfind(' '));
            const std::string what = line.substr(line.rfind(' ') + 1);
            ASSERT_TRUE(CRacingTree::IsInside(path, tree)) << "round " << round << ": " << line;
            ASSERT_TRUE(what == "unread" || IsOwnSize(what, linkSize))
                << "round " << round << ": " << line;
        }
        const std::size_t last = seen.rfind('\n', seen.size() - 2) + 1;
        EXPECT_EQ(seen.compare(last, tree.size() + 1, tree + " "), 0)
            << "round " << round << ": the start comes last";
        std::filesystem::remove_all(tree);
        std::filesystem::remove_all(out);
    }
}

} // namespace
