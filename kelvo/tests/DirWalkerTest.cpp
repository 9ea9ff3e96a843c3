// SPDX-License-Identifier: MIT
#include "kelvo/core/DirWalker.h"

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
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <pwd.h>
#include <random>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// One reported directory with its files, as "name=size" in listing order.
struct TReport
{
    std::string path;
    std::vector<std::string> files;
    bool operator==(const TReport&) const = default;
};

std::ostream& operator<<(std::ostream& os, const TReport& r)
{
    os << r.path << " [";
    for (const std::string& f : r.files)
        os << f << " ";
    return os << "]";
}

std::vector<TReport> Walk(const std::string& start, const char* mask = "*.*",
                          BOOL bSkipHidden = FALSE)
{
    std::vector<TReport> reports;
    CDirWalker walker;
    walker.SetOptions({.bSkipHidden = bSkipHidden});
    walker.Start(start.c_str(), mask);
    CString dir;
    while (walker.NextDir(dir)) {
        TReport report{dir.str(), {}};
        CString name;
        std::uint64_t size = 0;
        while (walker.NextFile(name, &size))
            report.files.push_back(name.str() + "=" + std::to_string(size));
        reports.push_back(report);
    }
    walker.Restore();
    return reports;
}

// The expected walk, written the plain recursive way: children in the order
// readdir gives them, each directory after everything below it.
void ReferenceWalk(const std::string& path, std::vector<TReport>& out, bool bSkipHidden = false)
{
    TReport self{path, {}};
    std::vector<std::string> subs;
    DIR* dir = opendir(path.c_str());
    ASSERT_NE(dir, nullptr) << path;
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat st
        {
        };
        ASSERT_EQ(lstat(std::string(path).append("/").append(name).c_str(), &st), 0);
        if (S_ISDIR(st.st_mode)) {
            if (!bSkipHidden || name[0] != '.')
                subs.push_back(name);
        } else {
            self.files.push_back(std::string(name).append("=").append(std::to_string(st.st_size)));
        }
    }
    closedir(dir);
    for (const std::string& sub : subs)
        ReferenceWalk(std::string(path).append("/").append(sub), out, bSkipHidden);
    out.push_back(self);
}

long OpenDescriptors()
{
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                         std::filesystem::directory_iterator());
}

// Each report as "path:name=size,..." on one line, for walks run in another
// process.
std::string AsText(const std::vector<TReport>& reports)
{
    std::string text;
    for (const TReport& r : reports) {
        text += r.path + ":";
        for (const std::string& f : r.files)
            text += f + ",";
        text += "\n";
    }
    return text;
}

// Writes content to name, relative to the directory dirFd.
bool WriteAt(int dirFd, const char* name, const std::string& content)
{
    const int fd = openat(dirFd, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool ok = fd >= 0 && write(fd, content.data(), content.size()) ==
                                   static_cast<ssize_t>(content.size());
    if (fd >= 0)
        close(fd);
    return ok;
}

// A chain of nLevels directories "d" below top; each holds a file "g" and a
// leaf directory "x" with a file "f" whose size tells the level. Built by
// descriptors, so any depth works.
bool MakeComb(const std::string& top, int nLevels, const std::string& fileName = "f")
{
    int fd = open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int i = 0; i < nLevels && fd >= 0; ++i) {
        const bool ok = mkdirat(fd, "d", 0755) == 0 && mkdirat(fd, "x", 0755) == 0 &&
                        WriteAt(fd, "g", "gg") &&
                        WriteAt(fd, ("x/" + fileName).c_str(), std::string(i % 5, 'f'));
        const int next = ok ? openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
        close(fd);
        fd = next;
    }
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

class DirWalkerTest : public ::testing::Test
{
protected:
    CTempDir m_tmp;
    CCurrentDirGuard m_guard; // restores before the tree goes
};

TEST_F(DirWalkerTest, DirectoryWithoutSubdirectoriesIsReportedOnce)
{
    m_tmp.writeFile("a", "123");
    m_tmp.writeFile("b", "");
    CDirWalker walker;
    ASSERT_TRUE(walker.Start(m_tmp.path().c_str(), "*.*"));
    CString dir;
    ASSERT_TRUE(walker.NextDir(dir));
    EXPECT_EQ(dir, CString(m_tmp.path()));
    EXPECT_EQ(CCurrentDir::Get(), dir);
    std::uint64_t total = 0;
    std::uint64_t size = 0;
    int files = 0;
    while (walker.NextFile(&size))
        total += size, ++files;
    EXPECT_EQ(files, 2);
    EXPECT_EQ(total, 3u);
    EXPECT_FALSE(walker.NextDir(dir));
    EXPECT_FALSE(walker.NextDir(dir)) << "stays complete";
}

TEST_F(DirWalkerTest, PostOrderInTheFileSystemsOrderWithOrWithoutDotDirectories)
{
    for (const char* d : {"A/A1", "A/A2/deep", "B", "C-empty", ".cache/inner", "A/.git"})
        m_tmp.makeDir(d);
    const std::pair<const char*, const char*> files[] = {
        {"top", "1"}, {".profile", "22"},         {"A/a", "333"},          {"A/A1/x", "4444"},
        {"B/b", ""},  {".cache/hidden", "55555"}, {".cache/inner/i", "6"}, {"A/.git/config", "77"},
    };
    for (const auto& [name, content] : files)
        m_tmp.writeFile(name, content);

    const struct
    {
        BOOL bSkipHidden;
        std::size_t nDirs;
    } cases[] = {{FALSE, 10}, {TRUE, 7}};
    for (const auto& c : cases) {
        std::vector<TReport> expected;
        ReferenceWalk(m_tmp.path(), expected, c.bSkipHidden);
        ASSERT_EQ(expected.size(), c.nDirs) << c.bSkipHidden;
        EXPECT_EQ(Walk(m_tmp.path(), "*.*", c.bSkipHidden), expected) << c.bSkipHidden;
        EXPECT_EQ(expected.back().path, m_tmp.path()) << "the start directory comes last";
        EXPECT_EQ(CCurrentDir::Get().str(), m_guard.path()) << "Restore";
    }
}

TEST_F(DirWalkerTest, EachReportNamesItsDepthAndItsNameInTheParent)
{
    m_tmp.makeDir("A/A1");
    CDirWalker walker;
    ASSERT_TRUE(walker.Start(m_tmp.path().c_str(), "*.*"));
    std::vector<std::pair<int, std::string>> reports;
    while (walker.NextDir())
        reports.emplace_back(walker.CurrentDepth(), walker.CurrentName());
    const std::vector<std::pair<int, std::string>> expected = {
        {2, "A1"}, {1, "A"}, {0, m_tmp.path()}};
    EXPECT_EQ(reports, expected);
}

TEST_F(DirWalkerTest, EachReportedDirectoryIsCurrentAndFilesRestartAfterTheEnd)
{
    m_tmp.makeDir("S/A");
    m_tmp.writeFile("S/A/one", "1");
    m_tmp.writeFile("S/A/two", "22");
    CDirWalker walker;
    ASSERT_TRUE(walker.Start((m_tmp / "S").c_str(), "*.*"));
    CString dir;
    ASSERT_TRUE(walker.NextDir(dir));
    EXPECT_EQ(dir, CString(m_tmp / "S/A"));
    EXPECT_EQ(CCurrentDir::Get(), dir);
    for (int round = 0; round < 2; ++round) {
        std::uint64_t size = 0;
        std::uint64_t total = 0;
        while (walker.NextFile(&size))
            total += size;
        EXPECT_EQ(total, 3u) << "round " << round;
    }
    ASSERT_TRUE(walker.NextDir(dir));
    EXPECT_EQ(dir, CString(m_tmp / "S"));
    EXPECT_EQ(CCurrentDir::Get(), dir);
    std::uint64_t size = 0;
    EXPECT_FALSE(walker.NextFile(&size)) << "S holds no files";
    EXPECT_FALSE(walker.NextDir(dir));
    EXPECT_TRUE(walker.Restore());
    EXPECT_EQ(CCurrentDir::Get().str(), m_guard.path());
}

// A bare chain costs two ticks a level, its one entry and the way into the
// next, so the first tick comes on the way into level kTickEvery / 2, with
// the level above listed to the end but not reported; in a directory of many
// files the first tick comes inside its listing, which is then cut short.
TEST_F(DirWalkerTest, AStoppingTickLeavesTheOpenAncestorsToBeReportedDeepestFirst)
{
    m_tmp.makeDir("chain");
    m_tmp.makeChain("chain", "d", CDirWalker::kTickEvery);
    m_tmp.makeDir("wide/big");
    m_tmp.writeFile("wide/g", "gg");
    for (int f = 0; f < 2 * CDirWalker::kTickEvery; ++f)
        m_tmp.writeFile("wide/big/" + std::to_string(f), "");
    const struct
    {
        const char* start;
        int nFirstDepth; // of the first directory reported after the stop
        std::vector<std::string> startFiles;
    } cases[] = {
        {"chain", CDirWalker::kTickEvery / 2 - 1, {}},
        {"wide", 0, {"g=2"}},
    };
    for (const auto& c : cases) {
        const std::string start = m_tmp / c.start;
        CDirWalker walker;
        int nTicks = 0;
        walker.SetTick([&] {
            ++nTicks;
            return FALSE;
        });
        walker.Start(start.c_str(), "*.*");
        EXPECT_FALSE(walker.NextDir()) << c.start;
        EXPECT_FALSE(walker.NextDir()) << c.start << ": stopped for good";
        EXPECT_EQ(nTicks, 1) << c.start;
        std::vector<TReport> reports;
        std::vector<int> depths;
        while (walker.NextOpenAncestor()) {
            TReport report{walker.CurrentPath(), {}};
            CString name;
            std::uint64_t size = 0;
            while (walker.NextFile(name, &size))
                report.files.push_back(name.str() + "=" + std::to_string(size));
            reports.push_back(report);
            depths.push_back(walker.CurrentDepth());
        }
        EXPECT_FALSE(walker.NextDir()) << c.start;
        EXPECT_EQ(walker.ReportsKept(), reports.size()) << c.start;
        walker.Restore();
        ASSERT_EQ(reports.size(), static_cast<std::size_t>(c.nFirstDepth) + 1) << c.start;
        for (std::size_t i = 0; i < reports.size(); ++i) {
            EXPECT_EQ(depths[i], c.nFirstDepth - static_cast<int>(i)) << c.start;
            if (i == 0)
                continue;
            const std::string& below = reports[i - 1].path;
            EXPECT_EQ(reports[i].path, below.substr(0, below.rfind('/'))) << c.start;
        }
        EXPECT_EQ(reports.back(), (TReport{start, c.startFiles})) << c.start;
    }
}

TEST_F(DirWalkerTest, StartThatCannotEnterWalksTheCurrentDirectory)
{
    m_tmp.makeDir("here");
    ASSERT_TRUE(CCurrentDir::Set((m_tmp / "here").c_str()));
    CDirWalker walker;
    EXPECT_FALSE(walker.Start((m_tmp / "missing").c_str(), "*.*"));
    CString dir;
    ASSERT_TRUE(walker.NextDir(dir));
    EXPECT_EQ(dir, CString(m_tmp / "here"));
    EXPECT_FALSE(walker.NextDir(dir));
}

TEST_F(DirWalkerTest, LinksAreFilesOfTheirOwnSizeAndNeverEntered)
{
    m_tmp.makeDir("real/inside");
    m_tmp.writeFile("real/inside/f", "12345");
    ASSERT_EQ(symlink("real", (m_tmp / "to-dir").c_str()), 0);
    ASSERT_EQ(symlink("real/inside/f", (m_tmp / "to-file").c_str()), 0);
    const std::vector<TReport> reports = Walk(m_tmp.path());
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].path, m_tmp / "real/inside");
    EXPECT_EQ(reports[1].path, m_tmp / "real");
    std::vector<std::string> rootFiles = reports[2].files;
    std::sort(rootFiles.begin(), rootFiles.end());
    EXPECT_EQ(rootFiles, (std::vector<std::string>{"to-dir=4", "to-file=13"}));
}

TEST_F(DirWalkerTest, MaskChoosesTheFilesButNotTheDirectories)
{
    m_tmp.makeDir("sub.d");
    m_tmp.writeFile("a.txt", "1");
    m_tmp.writeFile("b.log", "22");
    m_tmp.writeFile("sub.d/c.txt", "333");
    const std::vector<TReport> reports = Walk(m_tmp.path(), "*.txt");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].files, (std::vector<std::string>{"c.txt=3"}));
    EXPECT_EQ(reports[1].files, (std::vector<std::string>{"a.txt=1"}));
}

TEST_F(DirWalkerTest, SparseFilesAboveFourGigabytesAndRawNames)
{
    const std::string badName = "caf\xe9-\xff\xfe";
    m_tmp.makeDir(badName);
    m_tmp.makeSparseFile(badName + "/big", 6LL << 30);
    const std::vector<TReport> reports = Walk(m_tmp.path());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].path, m_tmp / badName);
    EXPECT_EQ(reports[0].files, (std::vector<std::string>{"big=" + std::to_string(6LL << 30)}));
}

// As root every directory is readable, so the refused cases run as nobody.
TEST_F(DirWalkerTest, RefusedDirectoriesAreSkippedOrReportedEmptyAndTheWalkGoesOn)
{
    for (const char* d : {"a-before", "no-exec/below", "no-read/below", "z-after"})
        m_tmp.makeDir(d);
    m_tmp.writeFile("no-exec/f", "1");
    m_tmp.writeFile("no-read/f", "22");
    m_tmp.writeFile("z-after/f", "333");
    ASSERT_EQ(chmod(m_tmp.path().c_str(), 0755), 0);
    ASSERT_EQ(chmod((m_tmp / "no-exec").c_str(), 0644), 0);
    ASSERT_EQ(chmod((m_tmp / "no-read").c_str(), 0311), 0);

    const std::string seen = RunAsNobody([&] {
        std::string text;
        for (const TReport& r : Walk(m_tmp.path())) {
            text += r.path.substr(m_tmp.path().size()) + ":";
            for (const std::string& f : r.files)
                text += f + ",";
            text += "\n";
        }
        return text;
    });
    std::vector<std::string> lines;
    for (std::size_t from = 0; from < seen.size();) {
        const std::size_t nl = seen.find('\n', from);
        lines.push_back(seen.substr(from, nl - from));
        from = nl + 1;
    }
    std::sort(lines.begin(), lines.end() - 1);
    // no-exec is listed but nothing in it can be sized.
    const std::vector<std::string> expected = {
        "/a-before:", "/no-exec:", "/no-read:", "/z-after:f=3,", ":",
    };
    EXPECT_EQ(lines, expected) << seen;
}

// A walk keeps at most a quarter of the descriptor limit, and never more than
// 256 levels besides the start, whatever the depth.
TEST_F(DirWalkerTest, TwoThousandLevelsWalkedWholeWithinTheDescriptorBudget)
{
    constexpr int kLevels = 2000;
    m_tmp.makeDir("top");
    const std::string deepest = m_tmp.makeChain("top", "d", kLevels);
    const auto before = OpenDescriptors();

    CDirWalker walker;
    ASSERT_TRUE(walker.Start((m_tmp / "top").c_str(), "*.*"));
    CString dir;
    ASSERT_TRUE(walker.NextDir(dir));
    EXPECT_EQ(dir.str(), deepest);
    EXPECT_EQ(CCurrentDir::Get(), dir);
    EXPECT_LE(OpenDescriptors() - before, 257);
    int count = 1;
    std::string expected = deepest;
    while (walker.NextDir(dir)) {
        expected.resize(expected.size() - 2);
        ASSERT_EQ(dir.str(), count == kLevels ? m_tmp / "top" : expected) << count;
        ++count;
    }
    EXPECT_EQ(count, kLevels + 1);
    EXPECT_EQ(OpenDescriptors(), before) << "all closed at the end of the walk";
    walker.Restore();
}

TEST_F(DirWalkerTest, PathsLongerThanTheKernelLimit)
{
    const std::string name(250, 'p');
    const std::string deepest = m_tmp.makeChain("", name, 20);
    ASSERT_GT(deepest.size(), 4096u);
    ASSERT_TRUE(CCurrentDir::Set(deepest.c_str()));
    ASSERT_EQ(symlink("x", "link"), 0) << "a file at the bottom";

    CDirWalker walker;
    walker.Start(m_tmp.path().c_str(), "*.*");
    CString dir;
    ASSERT_TRUE(walker.NextDir(dir));
    EXPECT_EQ(dir.str(), deepest);
    EXPECT_EQ(CCurrentDir::Get(), dir);
    CString file;
    std::uint64_t size = 0;
    ASSERT_TRUE(walker.NextFile(file, &size));
    EXPECT_EQ(file, "link");
    EXPECT_EQ(size, 1u);
    int count = 1;
    while (walker.NextDir(dir))
        ++count;
    EXPECT_EQ(count, 21);
}

// A walk of "/" joins its children's names without a second "/"; the child
// process takes the fixture for its root so the walk stays small.
TEST_F(DirWalkerTest, TheRootEndsInASlashAndNothingElseDoes)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the child needs root to change its root directory";
    m_tmp.makeDir("A/B");
    m_tmp.writeFile("A/f", "12");
    const std::string seen = RunInChild([&] {
        if (chroot(m_tmp.path().c_str()) != 0 || chdir("/") != 0)
            _exit(4);
        std::string text;
        for (const TReport& r : Walk("/"))
            text += r.path + (r.files.empty() ? "" : " " + r.files[0]) + "\n";
        return text + "cwd " + CCurrentDir::Get().str();
    });
    EXPECT_EQ(seen, "/A/B\n/A f=2\n/\ncwd /");
}

TEST_F(DirWalkerTest, PseudoFileSystemsAreNotEnteredButAWalkInsideOneStaysThere)
{
    m_tmp.makeDir("disk/proc");
    m_tmp.makeDir("disk/shm");
    m_tmp.writeFile("disk/f", "1");
    if (mount("proc", (m_tmp / "disk/proc").c_str(), "proc", 0, nullptr) != 0)
        GTEST_SKIP() << "cannot mount proc here: " << errno;
    const bool bShm = mount("tmpfs", (m_tmp / "disk/shm").c_str(), "tmpfs", 0, nullptr) == 0;
    if (bShm)
        m_tmp.writeFile("disk/shm/data", "22");
    const std::vector<TReport> outside = Walk(m_tmp / "disk");
    const std::vector<TReport> inside = Walk(m_tmp / "disk/proc/sys/kernel");
    umount2((m_tmp / "disk/proc").c_str(), MNT_DETACH);
    if (bShm)
        umount2((m_tmp / "disk/shm").c_str(), MNT_DETACH);

    ASSERT_TRUE(bShm);
    ASSERT_EQ(outside.size(), 2u) << "tmpfs holds real data and is entered";
    EXPECT_EQ(outside[0], (TReport{m_tmp / "disk/shm", {"data=2"}}));
    EXPECT_EQ(outside[1], (TReport{m_tmp / "disk", {"f=1"}}));
    ASSERT_GT(inside.size(), 1u);
    for (const TReport& r : inside)
        EXPECT_EQ(r.path.rfind(m_tmp / "disk/proc/sys/kernel", 0), 0u) << r.path;
}

// Deeper than the descriptors a walk may keep under the limit: levels whose
// descriptors were given up are opened again on the way back, from rungs
// kept within the same budget.
TEST_F(DirWalkerTest, ADeepCombUnderALowDescriptorLimitIsWalkedWhole)
{
    const struct
    {
        int nLevels;
        unsigned long nLimit;
        long nMostKept; // a quarter of the limit (at least 4), and the start
    } cases[] = {{700, 32, 9}, {1800, 16, 5}, {1800, 24, 7}}; // paths within PATH_MAX
    for (const auto& c : cases) {
        const std::string top = m_tmp / ("top" + std::to_string(c.nLevels));
        if (!std::filesystem::exists(top)) {
            ASSERT_EQ(mkdir(top.c_str(), 0755), 0);
            ASSERT_TRUE(MakeComb(top, c.nLevels));
        }
        std::vector<TReport> expected;
        ReferenceWalk(top, expected);
        ASSERT_EQ(expected.size(), 2u * c.nLevels + 1);

        const std::string seen = RunWithDescriptorLimit(c.nLimit, [&] {
            std::vector<TReport> reports;
            const long before = OpenDescriptors();
            long most = 0;
            CDirWalker walker;
            walker.Start(top.c_str(), "*.*");
            CString name;
            std::uint64_t size = 0;
            while (walker.NextDir()) {
                most = std::max(most, OpenDescriptors() - before);
                if (CCurrentDir::Get().str() != walker.CurrentPath())
                    return "not current: " + walker.CurrentPath();
                reports.push_back({walker.CurrentPath(), {}});
                while (walker.NextFile(name, &size))
                    reports.back().files.push_back(name.str() + "=" + std::to_string(size));
            }
            return "most " + std::to_string(most) + "\n" + AsText(reports);
        });
        const std::size_t nl = seen.find('\n');
        ASSERT_EQ(seen.rfind("most ", 0), 0u) << seen.substr(0, 200);
        EXPECT_LE(std::stoi(seen.substr(5, nl - 5)), c.nMostKept) << c.nLimit;
        EXPECT_EQ(seen.substr(nl + 1), AsText(expected)) << c.nLevels << " at " << c.nLimit;
    }
}

// The walk is deep inside when a directory above it is moved away, next to
// look-alikes of its siblings, and a look-alike is put in its place. Under
// the low limit the moved directory's descriptor was given up; opening it
// again by name finds the look-alike, so that level and whatever below it was
// not reported yet drop out, and the levels above it are walked to the end.
TEST_F(DirWalkerTest, AnAncestorReplacedDuringTheWalkDropsOutAndTheRestIsWalked)
{
    constexpr int kLevels = 40;
    for (const char* d : {"top", "out/x", "out/d"})
        m_tmp.makeDir(d);
    m_tmp.writeFile("out/x/foreign", "");
    m_tmp.writeFile("out/d/foreign", "");
    ASSERT_TRUE(MakeComb(m_tmp / "top", kLevels));
    const std::string moved = m_tmp / "top/d/d/d/d/d";
    const std::string seen = RunWithDescriptorLimit(32, [&] {
        CDirWalker walker;
        walker.Start((m_tmp / "top").c_str(), "*.*");
        std::string text;
        CString name;
        std::uint64_t size = 0;
        bool bReplaced = false;
        while (walker.NextDir()) {
            text += walker.CurrentPath();
            while (walker.NextFile(name, &size))
                text += " " + name.str();
            text += "\n";
            if (bReplaced || walker.CurrentDepth() < 35)
                continue;
            bReplaced = rename(moved.c_str(), (m_tmp / "out/moved").c_str()) == 0 &&
                        mkdir(moved.c_str(), 0755) == 0 && MakeComb(moved, kLevels, "foreign");
            if (!bReplaced)
                _exit(6);
        }
        return text;
    });
    EXPECT_EQ(seen.find("foreign"), std::string::npos) << seen;
    EXPECT_EQ(seen.find(moved + " g\n"), std::string::npos) << "the replaced level";
    std::string above = m_tmp / "top";
    for (int level = 0; level < 5; ++level, above += "/d") {
        EXPECT_NE(seen.find(above + " g\n"), std::string::npos) << level;
        EXPECT_NE(seen.find(above + "/x f\n"), std::string::npos) << level;
    }
    EXPECT_EQ(seen.substr(seen.rfind('\n', seen.size() - 2) + 1), m_tmp / "top" + " g\n");
}

// The tree (as root: handed to nobody) for a walk as nobody that changes it.
void GiveToNobody(const std::string& path)
{
    const passwd* pw = geteuid() == 0 ? getpwnam("nobody") : nullptr;
    if (!pw)
        return;
    ASSERT_EQ(lchown(path.c_str(), pw->pw_uid, pw->pw_gid), 0);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
        ASSERT_EQ(lchown(entry.path().c_str(), pw->pw_uid, pw->pw_gid), 0) << entry.path();
}

// Deeper than the window, a directory high above the walk is moved away,
// with or without a look-alike put in its place. That part drops out: the
// directories reported inside it no longer count, the unreadable ones met in
// it are no longer listed, and it is listed unread itself.
TEST_F(DirWalkerTest, APartMovedAboveTheWindowIsListedUnreadInsteadOfWhatItHeld)
{
    constexpr int kLevels = 40;
    for (const bool bReplace : {false, true}) {
        const std::string tree = m_tmp / (bReplace ? "replaced" : "moved");
        std::filesystem::create_directories(tree + "/top");
        std::filesystem::create_directories(tree + "/out");
        ASSERT_TRUE(MakeComb(tree + "/top", kLevels));
        // Unreadable directories on many levels of the part that moves, some
        // listed before "d" whatever the file system's order, so that the
        // walk meets them before it goes deeper.
        std::string level = tree + "/top/d/d/d/d/d";
        for (int i = 5; i < 30; ++i, level += "/d")
            for (const char* name : {"/b", "/q", "/u"})
                ASSERT_EQ(mkdir((level + name).c_str(), 0), 0);
        ASSERT_EQ(chmod(m_tmp.path().c_str(), 0755), 0);
        ASSERT_EQ(chmod(tree.c_str(), 0755), 0);
        GiveToNobody(tree);
        const std::string moved = tree + "/top/d/d/d/d/d";
        const std::string seen = RunAsNobody([&] {
            const rlimit limit{32, 32};
            if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
                return std::string("no limit");
            CDirWalker walker;
            walker.Start((tree + "/top").c_str(), "*.*");
            std::vector<std::string> reports;
            bool bMoved = false;
            while (walker.NextDir()) {
                reports.resize(walker.ReportsKept() - 1);
                reports.push_back(walker.CurrentPath());
                if (bMoved || walker.CurrentDepth() < 35)
                    continue;
                bMoved = rename(moved.c_str(), (tree + "/out/moved").c_str()) == 0 &&
                         (!bReplace || (mkdir(moved.c_str(), 0755) == 0 && MakeComb(moved, 2)));
                if (!bMoved)
                    return std::string("cannot move");
            }
            reports.resize(walker.ReportsKept());
            std::string text;
            for (const std::string& r : reports)
                if (r.rfind(moved, 0) == 0)
                    text += "kept " + r + "\n";
            for (const TUnread& u : walker.GetUnread())
                text += "unread " + u.strPath + ": " + u.Reason() + "\n";
            return text + "reports " + std::to_string(reports.size()) + "\n";
        });
        // Above the moved level: 5 levels of the chain and their leaves.
        EXPECT_EQ(seen, "unread " + moved + ": moved during the scan\nreports " +
                            std::to_string(2 * 5) + "\n")
            << (bReplace ? "replaced" : "moved");
    }
}

// Whether line (from AsText) names a directory of the tree with its own
// file (of size 0 when it was removed between listing and sizing), or the
// links that replaced some of its directories.
bool IsOfTheTree(const std::string& line, const std::string& tree)
{
    const std::size_t colon = line.rfind(':');
    if (!CRacingTree::IsInside(line.substr(0, colon), tree))
        return false;
    for (std::size_t from = colon + 1, comma; from < line.size(); from = comma + 1) {
        comma = line.find(',', from);
        const std::string file = line.substr(from, comma - from);
        if (file != "f=1" && file != "f=0" && file.rfind("d0=", 0) != 0 &&
            file.rfind("d1=", 0) != 0)
            return false;
    }
    return true;
}

TEST_F(DirWalkerTest, WalksRacingRenamesRemovalsAndLinkSwapsNeverLeaveTheTree)
{
    for (unsigned round = 0; round < 50; ++round) {
        const std::string tree = m_tmp / ("tree-" + std::to_string(round));
        const std::string out = m_tmp / ("out-" + std::to_string(round));
        ASSERT_EQ(mkdir(tree.c_str(), 0755), 0);
        std::vector<std::string> dirs;
        CRacingTree::MakeBinary(tree, 5, dirs);
        CRacingTree::MakeMarkers(out);
        // Half the rounds under a low limit, so that levels are opened again by name.
        const std::string seen = RunWithDescriptorLimit(round % 2 ? 1024 : 32, [&] {
            std::atomic<bool> started{false};
            std::thread mutator([&] {
                while (!started)
                    std::this_thread::yield();
                CRacingTree::Mutate(round, dirs, out);
            });
            std::vector<TReport> reports;
            CDirWalker walker;
            walker.Start(tree.c_str(), "*.*");
            started = true;
            CString name;
            std::uint64_t size = 0;
            // Besides the racing thread, the walk itself changes the parent of
            // some reported directories: the walk is inside that parent then,
            // with its later siblings still to come.
            std::mt19937 random(round + 1000);
            for (int i = 0; walker.NextDir(); ++i) {
                reports.push_back({walker.CurrentPath(), {}});
                while (walker.NextFile(name, &size))
                    reports.back().files.push_back(name.str() + "=" + std::to_string(size));
                const std::string& path = walker.CurrentPath();
                if (walker.CurrentDepth() >= 2 && random() % 3 == 0)
                    CRacingTree::MutateOne(path.substr(0, path.rfind('/')), random, out,
                                           "w" + std::to_string(i));
            }
            mutator.join();
            return AsText(reports);
        });
        std::size_t lines = 0;
        for (std::size_t from = 0, nl; (nl = seen.find('\n', from)) != std::string::npos;
             from = nl + 1, ++lines)
            ASSERT_TRUE(IsOfTheTree(seen.substr(from, nl - from), tree))
                << "round " << round << ": " << seen.substr(from, nl - from);
        EXPECT_EQ(seen.find("foreign"), std::string::npos) << round;
        EXPECT_GE(lines, 1u) << round;
        const std::size_t last = seen.rfind('\n', seen.size() - 2) + 1;
        EXPECT_EQ(seen.compare(last, tree.size() + 1, tree + ":"), 0)
            << "round " << round << ": the start comes last";
        std::filesystem::remove_all(tree);
        std::filesystem::remove_all(out);
    }
}

// As root every directory can be entered and listed, so this runs as nobody.
// A directory that can be listed but not searched is reported; it is unread
// only when it holds something, which cannot be sized.
TEST_F(DirWalkerTest, DirectoriesNotEnteredOrNotListedAreKeptWithTheReason)
{
    for (const char* d :
         {"ok", "no-exec/below", "no-exec-empty", "no-exec-file", "no-read/below", "none"})
        m_tmp.makeDir(d);
    m_tmp.writeFile("no-exec-file/f", "1");
    ASSERT_EQ(chmod(m_tmp.path().c_str(), 0755), 0);
    const std::pair<const char*, mode_t> modes[] = {{"no-exec", 0644},
                                                    {"no-exec-empty", 0644},
                                                    {"no-exec-file", 0444},
                                                    {"no-read", 0311},
                                                    {"none", 0}};
    for (const auto& [name, mode] : modes)
        ASSERT_EQ(chmod((m_tmp / name).c_str(), mode), 0);
    const std::string seen = RunAsNobody([&] {
        CDirWalker walker;
        walker.Start(m_tmp.path().c_str(), "*.*");
        std::string text;
        while (walker.NextDir()) {
            text += "reported " + walker.CurrentPath().substr(m_tmp.path().size());
            std::uint64_t size = 0;
            while (walker.NextFile(&size))
                text += " file";
            text += "\n";
        }
        std::vector<std::string> unread;
        for (const TUnread& u : walker.GetUnread())
            unread.push_back(u.strPath + " " + u.Reason() + "\n");
        std::sort(unread.begin(), unread.end());
        for (const std::string& u : unread)
            text += u;
        return text;
    });
    const std::string denied = " Permission denied\n";
    for (const char* reported : {"/no-read", "/ok", "/no-exec", "/no-exec-empty", "/no-exec-file"})
        EXPECT_NE(seen.find("reported " + std::string(reported) + "\n"), std::string::npos)
            << reported << " in\n"
            << seen;
    EXPECT_EQ(seen.find("reported /none"), std::string::npos);
    EXPECT_EQ(seen.substr(seen.find(m_tmp.path())),
              m_tmp / "no-exec" + denied + m_tmp / "no-exec-file" + denied + m_tmp / "no-read" +
                  denied + m_tmp / "none" + denied);
}

} // namespace
