// SPDX-License-Identifier: MIT
#include "kelvo/core/Trash.h"

#include "platform/base/FileDescriptor.h"
#include "testsupport/TempDir.h"
#include "testsupport/TmpfsMount.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs CTrash on real directories: Encoded on fixed strings, and MoveAt through the fixture's
// Trash helper, which opens the parent of an entry and hands over that descriptor, the entry's
// name and its full path. The tests then compare the returned result with the disk, where moved
// entries lie under files/ and their records under info/, read back by InfoOf. The fixture does
// not empty the home trash, so a name used there by one test is still taken when a later one runs.
std::string ReadText(const std::string& path)
{
    // A file that cannot be opened gives an empty string, so it shows up as a failed comparison in
    // the caller.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Exists(const std::string& path)
{
    struct stat st
    {
    };
    // lstat looks at a link itself, so a dangling link still counts as existing.
    return lstat(path.c_str(), &st) == 0;
}

class TrashTest : public ::testing::Test
{
protected:
    CTrash::TResult Trash(const std::string& relative) const
    {
        const std::string path = m_tmp / relative;
        // For "again/x" the parent is ".../again" and the name passed on is "x". The parent must
        // exist, the entry need not.
        const std::string parent = path.substr(0, path.rfind('/'));
        const CFileDescriptor fd(open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        // EXPECT and not ASSERT, which can only be used in functions that return void.
        EXPECT_TRUE(fd.IsOpen()) << parent;
        return CTrash::MoveAt(fd.get(), path.substr(path.rfind('/') + 1), path);
    }

    // The record of a trashed entry, its date checked and cut out.
    static std::string InfoOf(const std::string& trash, const std::string& name)
    {
        const std::string text = ReadText(trash + "/info/" + name + ".trashinfo");
        const std::regex date(
            "DeletionDate=[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\n$");
        EXPECT_TRUE(std::regex_search(text, date)) << text;
        // The date depends on the clock, so it is cut off to let callers compare the rest exactly.
        // Without a date, find gives npos and the whole text is returned.
        return text.substr(0, text.find("DeletionDate="));
    }

    // XDG_DATA_HOME must be set before a test is built, since the result of getenv is joined to a
    // string without a check.
    const std::string m_home = std::getenv("XDG_DATA_HOME") + std::string("/Trash");
    CTempDir m_tmp;
};

TEST(TrashEncodingTest, EncodesEveryByteButUnreservedOnesAndSlashes)
{
    struct Case
    {
        std::string path;
        const char* encoded;
    };
    // Encoding works byte by byte: the two bytes of one accented letter become %C3%A9, and %
    // itself becomes %25. A hex escape in a literal swallows following hex digits, so the letter
    // after \xa9 must not be one.
    const Case kCases[] = {
        {"/a/b-c_d.e~f", "/a/b-c_d.e~f"},
        {"/with space/100%", "/with%20space/100%25"},
        {"/bad-\xff\x01", "/bad-%FF%01"},
        {"/\xc3\xa9t\xc3\xa9", "/%C3%A9t%C3%A9"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(CTrash::Encoded(c.path), c.encoded) << c.path;
}

TEST_F(TrashTest, FilesAndDirectoriesGoToTheHomeTrashWithTheirRecords)
{
    m_tmp.writeFile("with space \xff", "data");
    m_tmp.makeDir("dir/sub");
    m_tmp.writeFile("dir/sub/f", "x");
    m_tmp.makeDir("again");
    m_tmp.writeFile("again/with space \xff", "second");
    struct Case
    {
        const char* relative;
        const char* trashedAs;
    };
    // The order matters: the third entry has the same name as the first, already in the trash, and
    // so gets the suffix .2.
    const Case kCases[] = {
        {"with space \xff", "with space \xff"},
        {"dir", "dir"},
        {"again/with space \xff", "with space \xff.2"},
    };
    for (const Case& c : kCases) {
        const CTrash::TResult r = Trash(c.relative);
        ASSERT_TRUE(r.bMoved) << r.strReason;
        EXPECT_EQ(r.strTrashed, m_home + "/files/" + c.trashedAs);
        EXPECT_FALSE(Exists(m_tmp / c.relative)) << c.relative;
        // The record keeps the path the entry came from, so for the third case it names again/ and
        // has no .2 in it.
        EXPECT_EQ(InfoOf(m_home, c.trashedAs),
                  "[Trash Info]\nPath=" + CTrash::Encoded(m_tmp / c.relative) + "\n");
    }
    EXPECT_EQ(ReadText(m_home + "/files/with space \xff.2"), "second");
    EXPECT_EQ(ReadText(m_home + "/files/dir/sub/f"), "x");
    struct stat st
    {
    };
    ASSERT_EQ(stat(m_home.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(TrashTest, AnEntryGoneSinceIsNotMovedAndLeavesNoRecord)
{
    // The parent directory exists, so opening it succeeds and the failure comes from MoveAt.
    const CTrash::TResult r = Trash("missing");
    EXPECT_FALSE(r.bMoved);
    EXPECT_EQ(r.strReason,
              "Cannot move " + m_tmp / "missing" + " to the trash: " + std::strerror(ENOENT));
    EXPECT_FALSE(Exists(m_home + "/info/missing.trashinfo"));
}

// Another mount needs a trash at its top: the shared one when it is a real
// sticky directory, else one of the user's own; none on a read-only mount.
TEST_F(TrashTest, OnAnotherMountTheTrashIsAtItsTop)
{
    m_tmp.makeDir("mnt");
    const CTmpfsMount mounted(m_tmp / "mnt");
    if (!mounted.IsMounted())
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(mounted.Errno());
    const std::string uid = std::to_string(getuid());
    struct Case
    {
        const char* shared; // how $topdir/.Trash is made, if at all
        mode_t mode;
        std::string trash;
    };
    const Case kCases[] = {
        {nullptr, 0, "/.Trash-" + uid},
        {"dir", 01777, "/.Trash/" + uid},
        {"dir", 0777, "/.Trash-" + uid}, // not sticky: not to be trusted
    };
    for (const Case& c : kCases) {
        // Both trashes go before each case. Otherwise the third case would find the f of the first
        // in the same directory and get another name.
        std::filesystem::remove_all(m_tmp / "mnt/.Trash");
        std::filesystem::remove_all(m_tmp / ("mnt/.Trash-" + uid));
        if (c.shared) {
            ASSERT_EQ(mkdir((m_tmp / "mnt/.Trash").c_str(), c.mode), 0);
            // mkdir passes its mode through the umask, which would turn 0777 into 0755 under 022;
            // chmod sets the exact bits.
            ASSERT_EQ(chmod((m_tmp / "mnt/.Trash").c_str(), c.mode), 0);
        }
        m_tmp.makeDir("mnt/d");
        m_tmp.writeFile("mnt/d/f", "on the mount");
        const CTrash::TResult r = Trash("mnt/d/f");
        ASSERT_TRUE(r.bMoved) << r.strReason;
        const std::string trash = m_tmp / ("mnt" + c.trash);
        EXPECT_EQ(r.strTrashed, trash + "/files/f");
        EXPECT_EQ(InfoOf(trash, "f"), "[Trash Info]\nPath=d/f\n") << "relative to the top";
        EXPECT_EQ(ReadText(trash + "/files/f"), "on the mount");
    }
    // The file is written and the trashes are removed before the remount, because nothing on the
    // mount can be changed after it.
    m_tmp.writeFile("mnt/stays", "s");
    std::filesystem::remove_all(m_tmp / ("mnt/.Trash-" + uid));
    std::filesystem::remove_all(m_tmp / "mnt/.Trash");
    // MS_REMOUNT changes the flags of the mount already there instead of putting another on top.
    // It fails with EBUSY while a file on it is open for writing.
    ASSERT_EQ(mount("none", (m_tmp / "mnt").c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);
    const CTrash::TResult r = Trash("mnt/stays");
    EXPECT_FALSE(r.bMoved);
    EXPECT_EQ(r.strReason,
              "Cannot move " + m_tmp / "mnt/stays" + " to the trash: " + std::strerror(EROFS));
    EXPECT_TRUE(Exists(m_tmp / "mnt/stays"));
}

} // namespace
