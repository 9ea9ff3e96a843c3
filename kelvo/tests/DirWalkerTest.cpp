#include "kelvo/core/DirWalker.h"

#include "platform/base/CurrentDir.h"
#include "testsupport/AsNobody.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/CurrentDirGuard.h"
#include "testsupport/TempDir.h"

#include <cerrno>
#include <dirent.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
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

std::vector<TReport> Walk(const std::string& start, const char* mask = "*.*")
{
    std::vector<TReport> reports;
    CDirWalker walker;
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
void ReferenceWalk(const std::string& path, std::vector<TReport>& out)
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
            if (name[0] != '.')
                subs.push_back(name);
        } else {
            self.files.push_back(std::string(name).append("=").append(std::to_string(st.st_size)));
        }
    }
    closedir(dir);
    for (const std::string& sub : subs)
        ReferenceWalk(std::string(path).append("/").append(sub), out);
    out.push_back(self);
}

class DirWalkerTest : public ::testing::Test
{
protected:
    TempDir m_tmp;
    CurrentDirGuard m_guard; // restores before the tree goes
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

TEST_F(DirWalkerTest, PostOrderInTheFileSystemsOrderSkippingDotDirectories)
{
    for (const char* d : {"A/A1", "A/A2/deep", "B", "C-empty", ".cache/inner", "A/.git"})
        m_tmp.makeDir(d);
    const std::pair<const char*, const char*> files[] = {
        {"top", "1"}, {".profile", "22"},         {"A/a", "333"},          {"A/A1/x", "4444"},
        {"B/b", ""},  {".cache/hidden", "55555"}, {".cache/inner/i", "6"}, {"A/.git/config", "77"},
    };
    for (const auto& [name, content] : files)
        m_tmp.writeFile(name, content);

    std::vector<TReport> expected;
    ReferenceWalk(m_tmp.path(), expected);
    ASSERT_EQ(expected.size(), 7u);
    EXPECT_EQ(Walk(m_tmp.path()), expected);
    EXPECT_EQ(expected.back().path, m_tmp.path()) << "the start directory comes last";
    EXPECT_EQ(CCurrentDir::Get().str(), m_guard.path()) << "Restore";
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
    const std::vector<std::string> expected = {
        "/a-before:",
        "/no-read:",
        "/z-after:f=3,",
        ":",
    };
    EXPECT_EQ(lines, expected) << seen;
}

TEST_F(DirWalkerTest, TwoThousandLevelsWalkedWholeWithOneDescriptor)
{
    constexpr int kLevels = 2000;
    m_tmp.makeDir("top");
    const std::string deepest = m_tmp.makeChain("top", "d", kLevels);
    const auto openDescriptors = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                             std::filesystem::directory_iterator());
    };
    const auto before = openDescriptors();

    CDirWalker walker;
    ASSERT_TRUE(walker.Start((m_tmp / "top").c_str(), "*.*"));
    CString dir;
    ASSERT_TRUE(walker.NextDir(dir));
    EXPECT_EQ(dir.str(), deepest);
    EXPECT_EQ(CCurrentDir::Get(), dir);
    EXPECT_LE(openDescriptors() - before, 1);
    int count = 1;
    std::string expected = deepest;
    while (walker.NextDir(dir)) {
        expected.resize(expected.size() - 2);
        ASSERT_EQ(dir.str(), count == kLevels ? m_tmp / "top" : expected) << count;
        ++count;
    }
    EXPECT_EQ(count, kLevels + 1);
    walker.Restore();
    EXPECT_EQ(openDescriptors(), before);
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

} // namespace
