// SPDX-License-Identifier: MIT
#include "kelvo/core/DirFiles.h"

#include "platform/base/FileDescriptor.h"
#include "testsupport/TempDir.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

class DirFilesTest : public ::testing::Test
{
protected:
    // Files of known sizes and times, a sub-directory that is not listed,
    // a link, a FIFO and a socket.
    void SetUp() override
    {
        m_tmp.writeFile("small", "ab");
        m_tmp.writeFile("big", std::string(5000, 'x'));
        // The two "same" files have four bytes each and get equal times below, so only the name
        // can order them. The later name is written first, so that creation order does not pass
        // for name order.
        m_tmp.writeFile("same-b", "1234");
        m_tmp.writeFile("same-a", "5678");
        // The byte 0xff occurs in no valid UTF-8 text, so this name shows that names are kept as
        // raw bytes.
        m_tmp.writeFile(std::string("bad-\xff-name"), "");
        m_tmp.makeSparseFile("sparse", 1 << 20);
        m_tmp.makeDir("sub");
        m_tmp.writeFile("sub/inside", "not listed");
        ASSERT_EQ(symlink("big", (m_tmp / "link").c_str()), 0);
        ASSERT_EQ(mkfifo((m_tmp / "fifo").c_str(), 0644), 0);
        // A socket node made with mknod needs no bind, whose address would limit the length of the
        // path.
        ASSERT_EQ(mknod((m_tmp / "socket").c_str(), S_IFSOCK | 0644, 0), 0);
        for (const auto& [name, seconds] : kTimes) {
            const timespec times[2] = {{seconds, 0}, {seconds, 0}};
            // The times are set after all the writing, because a later write would move a file's
            // time to the present again.
            ASSERT_EQ(utimensat(AT_FDCWD, (m_tmp / name).c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
        }
        m_dir.reset(open(m_tmp.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        ASSERT_TRUE(m_dir.IsOpen());
    }

    std::vector<std::string> Names(const CDirFiles& files) const
    {
        // The strings are copies in the display order of the moment, so a caller has to take them
        // again after each Sort.
        std::vector<std::string> names;
        names.reserve(static_cast<std::size_t>(files.GetCount()));
        for (int i = 0; i < files.GetCount(); ++i)
            names.emplace_back(files.NameAt(i));
        return names;
    }

    // Seconds since 1970. Files not named here keep the time of their creation, which is far later
    // than 3000.
    static constexpr std::pair<const char*, time_t> kTimes[] = {
        {"small", 3000}, {"big", 1000}, {"same-a", 2000}, {"same-b", 2000}};

    CTempDir m_tmp;
    CFileDescriptor m_dir;
};

TEST_F(DirFilesTest, ListsEveryFileButSubDirectoriesWithItsTypeSizeAndTime)
{
    CDirFiles files;
    ASSERT_EQ(files.Read(m_dir.get(), false), 0);
    files.Sort(CDirFiles::EColumn::kName);
    // Byte order decides: "same-b" comes before "small" because 'a' is below 'm', then "socket"
    // and "sparse" follow by 'o' and 'p'. The directory "sub" would come last and must be missing.
    const std::vector<std::string> expected = {std::string("bad-\xff-name"),
                                               "big",
                                               "fifo",
                                               "link",
                                               "same-a",
                                               "same-b",
                                               "small",
                                               "socket",
                                               "sparse"};
    ASSERT_EQ(Names(files), expected);
    struct Case
    {
        // An index into the sorted list and into expected alike, so a name added in SetUp shifts
        // these numbers.
        int nPos;
        CDirFiles::EType type;
        std::uint64_t qwSize;
    };
    // The link has size 3, the length of its target text "big", and not the 5000 bytes of the file
    // it points to.
    const Case kCases[] = {
        {1, CDirFiles::EType::kRegular, 5000}, {2, CDirFiles::EType::kFifo, 0},
        {3, CDirFiles::EType::kLink, 3},       {6, CDirFiles::EType::kRegular, 2},
        {7, CDirFiles::EType::kSocket, 0},     {8, CDirFiles::EType::kRegular, 1 << 20},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(files.At(c.nPos).type, c.type) << expected[c.nPos];
        EXPECT_EQ(files.At(c.nPos).qwSize, c.qwSize) << expected[c.nPos];
    }
    EXPECT_EQ(files.At(6).nModifiedNs, 3000LL * 1'000'000'000);
    EXPECT_STREQ(CDirFiles::TypeText(files.At(7).type), "Socket");
    // The caller's descriptor is still open and usable.
    struct stat st
    {
    };
    EXPECT_EQ(fstat(m_dir.get(), &st), 0);
}

TEST_F(DirFilesTest, AllocatedSizesCountTheBlocksHeld)
{
    CDirFiles files;
    ASSERT_EQ(files.Read(m_dir.get(), true), 0);
    files.Sort(CDirFiles::EColumn::kName);
    struct stat st
    {
    };
    ASSERT_EQ(stat((m_tmp / "big").c_str(), &st), 0);
    // st_blocks counts units of 512 bytes whatever the block size of the file system is. Position
    // 1 is "big" in name order, as in the test above.
    EXPECT_EQ(files.At(1).qwSize, static_cast<std::uint64_t>(st.st_blocks) * 512);
    EXPECT_LT(files.At(8).qwSize, std::uint64_t{1} << 20) << "the sparse file holds few blocks";
}

TEST_F(DirFilesTest, SortsByEachColumnEitherWayWithTiesByName)
{
    struct Case
    {
        CDirFiles::EColumn column;
        bool bReversed;
        std::vector<std::string> first; // the leading names in display order
    };
    // Sizes run from the largest down unless reversed: 1048576, 5000, 4, 4, 3, 2. Reversing turns
    // the sizes round but not the ties: the three empty entries and the two "same" files still
    // stand in ascending name order. Only the name column itself runs backwards by name.
    const Case kCases[] = {
        {CDirFiles::EColumn::kSize, false, {"sparse", "big", "same-a", "same-b", "link", "small"}},
        {CDirFiles::EColumn::kSize,
         true,
         {std::string("bad-\xff-name"), "fifo", "socket", "small", "link", "same-a", "same-b"}},
        {CDirFiles::EColumn::kName, true, {"sparse", "socket", "small", "same-b", "same-a"}},
        {CDirFiles::EColumn::kType, false, {std::string("bad-\xff-name"), "big", "same-a"}},
    };
    CDirFiles files;
    ASSERT_EQ(files.Read(m_dir.get(), false), 0);
    for (const Case& c : kCases) {
        files.Sort(c.column, c.bReversed);
        std::vector<std::string> names = Names(files);
        // Cuts the list to the names the case gives. A list that is too short would be filled with
        // empty names and fail the comparison.
        names.resize(c.first.size());
        EXPECT_EQ(names, c.first) << static_cast<int>(c.column) << " " << c.bReversed;
    }
    // Times: the newest first, the two equal ones by name, the oldest of the four last.
    files.Sort(CDirFiles::EColumn::kModified, true);
    std::vector<std::string> oldest = Names(files);
    oldest.resize(4);
    // Reversed, the order begins with the oldest: 1000, then 2000 twice, then 3000 seconds. The
    // other five entries were made during the test and come later.
    EXPECT_EQ(oldest, (std::vector<std::string>{"big", "same-a", "same-b", "small"}));
}

// More files than one batch of status queries, with names alike in their
// first sixteen bytes and more, and sub-directories among them.
TEST(DirFilesLargeTest, ManyBatchesListEveryFileOnceAndSortLikeTheirNames)
{
    constexpr int kFiles = 20000;
    CTempDir tmp;
    std::vector<std::string> names;
    for (int i = 0; i < kFiles; ++i) {
        char name[64];
        // 7919 shares no factor with 20000, so each number from 0 to 19999 comes up exactly once,
        // but out of order: 0, 7919, 15838, 3757 and so on.
        std::snprintf(name, sizeof name, "a-long-shared-beginning-%05d", (i * 7919) % kFiles);
        names.emplace_back(name);
        tmp.makeSparseFile(name, (i * 7919) % kFiles % 13);
    }
    names.emplace_back("a-long-shared-beginning-"); // a prefix of every other name
    tmp.writeFile(names.back(), "");
    // Neither directory goes into names. The first would sort between the files ending in 00009
    // and 00010, so a directory wrongly listed would show up in the middle.
    for (const char* dir : {"a-long-shared-beginning-0000x", "zz"})
        tmp.makeDir(dir);
    std::sort(names.begin(), names.end());
    const CFileDescriptor fd(open(tmp.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    CDirFiles files;
    ASSERT_EQ(files.Read(fd.get(), false), 0);
    ASSERT_EQ(files.GetCount(), kFiles + 1);

    files.Sort(CDirFiles::EColumn::kName);
    std::vector<std::string> listed;
    listed.reserve(names.size());
    for (int i = 0; i < files.GetCount(); ++i)
        listed.emplace_back(files.NameAt(i));
    EXPECT_EQ(listed, names);
    files.Sort(CDirFiles::EColumn::kName, true);
    EXPECT_EQ(std::string(files.NameAt(0)), names.back());
    EXPECT_EQ(std::string(files.NameAt(kFiles)), names.front());

    files.Sort(CDirFiles::EColumn::kSize);
    // Comparing neighbours is enough to prove the whole order. The sizes are only 0 to 12, so long
    // runs tie and the names have to rise strictly within them.
    for (int i = 1; i < files.GetCount(); ++i) {
        const std::uint64_t qwBefore = files.At(i - 1).qwSize;
        const std::uint64_t qwSize = files.At(i).qwSize;
        ASSERT_TRUE(qwBefore > qwSize ||
                    (qwBefore == qwSize && files.NameAt(i - 1) < files.NameAt(i)))
            << i;
        const std::string name(files.NameAt(i));
        // The shared beginning has 24 characters. The file named just that has no digits to read,
        // and std::stoull would throw on the empty rest.
        if (name.size() > 24) {
            ASSERT_EQ(qwSize, std::stoull(name.substr(24)) % 13) << name;
        }
    }
}

TEST_F(DirFilesTest, ADescriptorThatIsNoDirectoryGivesItsError)
{
    const CFileDescriptor file(open((m_tmp / "big").c_str(), O_RDONLY | O_CLOEXEC));
    CDirFiles files;
    // Read reports failure by returning the errno value, and the list stays empty.
    EXPECT_EQ(files.Read(file.get(), false), ENOTDIR);
    EXPECT_EQ(files.GetCount(), 0);
    EXPECT_EQ(files.Read(-1, false), EBADF);
}

} // namespace
