#include "kelvo/core/DirTable.h"
#include "platform/base/CurrentDir.h"
#include "testsupport/AsNobody.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/CurrentDirGuard.h"
#include "testsupport/TempDir.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Everything a scan leaves that a caller can see, as text.
std::string Snapshot(CDirTable& table)
{
    std::ostringstream out;
    const CDirList& dirs = table.GetDirs();
    for (int i = 0; i < dirs.GetCount(); ++i)
        out << dirs.PathOf(i).str() << " " << dirs[i].dwSize << " " << dirs[i].qwTotal << " "
            << dirs[i].nParent << "\n";
    for (const TUnread& u : table.GetUnread())
        out << "unread " << u.strPath << " " << u.nErrno << "\n";
    const TScanProgress progress = table.Progress();
    out << "incomplete " << table.IsIncomplete() << " progress " << progress.nDirs << " "
        << progress.qwFiles << " " << progress.qwBytes << "\n";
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

void MakeWide(const TempDir& tmp)
{
    for (int i = 0; i < 200; ++i) {
        const std::string dir = "w" + std::to_string(i % 20) + "/d" + std::to_string(i);
        tmp.makeDir(dir);
        tmp.writeFile(dir + "/f", std::string(static_cast<std::size_t>(i), 'x'));
    }
}

void MakeEmpty(const TempDir& tmp)
{
    for (int i = 0; i < 800; ++i)
        tmp.makeDir("e" + std::to_string(i % 7) + "/" + std::to_string(i));
}

void MakeBigDir(const TempDir& tmp)
{
    tmp.makeDir("big/sub");
    for (int i = 0; i < 3000; ++i)
        tmp.writeFile("big/f" + std::to_string(i),
                      std::string(static_cast<std::size_t>(i % 5), 'b'));
}

// Hidden directories, excluded names and hard links met in a parent, a
// child and a sibling, where links counted once decide by the order of meeting.
void MakeMixed(const TempDir& tmp)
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

    TempDir m_tmp;
    CurrentDirGuard m_guard;
};

TEST_F(ParallelScanTest, EveryShapeAndOptionGivesTheSerialTable)
{
    const struct
    {
        const char* name;
        std::function<void(const TempDir&)> make;
        bool bExcludes; // patterns on long paths cost the serial walk a lot
    } shapes[] = {
        {"wide", MakeWide, true},
        {"comb beyond the descriptor budget", [](const TempDir& t) { MakeComb(t.path(), 300); },
         false},
        {"empty directories", MakeEmpty, true},
        {"one big directory", MakeBigDir, true},
        {"hidden, excluded and linked", MakeMixed, true},
    };
    for (const auto& shape : shapes) {
        TempDir tree;
        shape.make(tree);
        ASSERT_TRUE(CCurrentDir::Set(tree.path().c_str()));
        for (const TWalkOptions& options : AllOptions(shape.bExcludes)) {
            const std::string serial = ScanWith(options, 1);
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
    for (const char* d : {"locked/below", "unlisted/below", "readonly/below", "open/x"})
        m_tmp.makeDir(d);
    m_tmp.writeFile("unlisted/f", "1");
    m_tmp.writeFile("readonly/g", "22");
    m_tmp.writeFile("open/x/h", "333");
    ASSERT_EQ(chmod(m_tmp.path().c_str(), 0755), 0);
    ASSERT_EQ(chmod((m_tmp / "locked").c_str(), 0), 0);
    ASSERT_EQ(chmod((m_tmp / "unlisted").c_str(), 0311), 0);
    ASSERT_EQ(chmod((m_tmp / "readonly").c_str(), 0444), 0);
    const std::string seen = RunAsNobody([] {
        std::string serial = ScanWith({}, 1);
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
    EXPECT_EQ(seen.find("differ"), std::string::npos) << seen;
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
        if (nStopAt == 1) {
            // The first call comes once the start directory is listed, before
            // any worker runs: the start directory alone stays.
            EXPECT_EQ(table.GetDirCount(), 1);
            EXPECT_EQ(table.GetDirs().PathOf(0).str(), m_tmp.path());
        }
        if (table.IsIncomplete())
            ExpectConsistentSubset(part, whole);
        else
            EXPECT_EQ(part, whole);
        EXPECT_TRUE(table.GetUnread().empty());
    }
}

TEST_F(ParallelScanTest, ADeepCombUnderALowDescriptorLimit)
{
    MakeComb(m_tmp.path(), 2000);
    const std::string text = RunInChild([] {
        const rlimit limit{64, 64};
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
            _exit(2);
        const std::string serial = ScanWith({}, 1);
        const std::string parallel = ScanWith({}, 4);
        return std::to_string(std::count(serial.begin(), serial.end(), '\n')) +
               (parallel == serial ? " same" : " differ");
    });
    EXPECT_EQ(text, "4002 same");
}

} // namespace
