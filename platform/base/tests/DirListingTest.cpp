// SPDX-License-Identifier: MIT
#include "platform/base/DirListing.h"

#include "testsupport/TempDir.h"

#include <cerrno>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Compares a directory listing with what the file system itself reports: names with their
// directory flags, inode numbers, order, and the answers after failed opens and reads. The helper
// drains a listing that the test has already opened or borrowed, and returns a map, so the
// comparison does not depend on directory order. An empty map can mean an empty directory or a
// read that failed at once, and only the error number tells them apart. Other tests walk the
// listing themselves where the inode or the order matters.
std::map<std::string, BOOL> ListAll(CDirListing& listing)
{
    std::map<std::string, BOOL> entries;
    CDirListing::TEntry entry;
    while (listing.Next(entry))
        entries[entry.pszName] = entry.bIsDir;
    return entries;
}

TEST(DirListingTest, NamesWithTheirDirectoryFlagLinksNeverDirectories)
{
    CTempDir tmp;
    tmp.makeDir("sub");
    tmp.makeDir(".hidden");
    tmp.writeFile("file", "abc");
    tmp.writeFile(".profile", "");
    // A relative link target is resolved from the link's own directory, so this one leads to a
    // real directory. The FALSE expected for it shows that the flag describes the link and not its
    // target.
    ASSERT_EQ(symlink("sub", (tmp / "link-to-dir").c_str()), 0);
    ASSERT_EQ(symlink("file", (tmp / "link-to-file").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", (tmp / "dangling").c_str()), 0);

    CDirListing listing;
    ASSERT_TRUE(listing.Open(tmp.path().c_str()));
    EXPECT_GE(listing.Descriptor(), 0);
    // Neither "." nor ".." is in the map, so equality also requires the listing to leave them out,
    // while other names with a leading dot are kept.
    const std::map<std::string, BOOL> expected = {
        {"sub", TRUE},          {".hidden", TRUE},       {"file", FALSE},     {".profile", FALSE},
        {"link-to-dir", FALSE}, {"link-to-file", FALSE}, {"dangling", FALSE},
    };
    EXPECT_EQ(ListAll(listing), expected);
    CDirListing::TEntry entry;
    EXPECT_FALSE(listing.Next(entry)) << "stays at the end";
}

// Each entry's inode number, as its own status tells it (the links' own).
TEST(DirListingTest, EachEntryCarriesItsInodeNumber)
{
    CTempDir tmp;
    tmp.makeDir("sub");
    // This directory must not turn up in the result: a listing covers one level only, and the map
    // it is compared with has no such name.
    tmp.makeDir("sub/deeper");
    tmp.writeFile("file", "abc");
    ASSERT_EQ(symlink("sub", (tmp / "link").c_str()), 0);
    CDirListing listing;
    ASSERT_TRUE(listing.Open(tmp.path().c_str()));
    std::map<std::string, std::uint64_t> listed;
    CDirListing::TEntry entry;
    while (listing.Next(entry))
        listed[entry.pszName] = entry.qwInode;
    std::map<std::string, std::uint64_t> own;
    for (const char* name : {"sub", "file", "link"}) {
        struct stat st = {};
        // stat would follow the link and give the inode of "sub" for it, so the link's own number
        // needs lstat.
        ASSERT_EQ(lstat((tmp / name).c_str(), &st), 0) << name;
        own[name] = st.st_ino;
    }
    EXPECT_EQ(listed, own);
}

// Enough long names to need several reads of the kernel's records.
TEST(DirListingTest, OrderIsTheFileSystemsOwnOverManyReads)
{
    CTempDir tmp;
    // 3001 is prime and does not divide 7919, so the 3000 remainders all differ and no file is
    // written twice. They start 0, 1917, 833, which keeps the creation order away from numeric
    // order.
    for (int i = 0; i < 3000; ++i)
        tmp.writeFile(std::to_string(i * 7919 % 3001) + std::string(40, 'n'), "");
    std::string seen;
    {
        CDirListing listing;
        ASSERT_TRUE(listing.Open(tmp.path().c_str()));
        CDirListing::TEntry entry;
        while (listing.Next(entry))
            seen += std::string(entry.pszName) + " ";
    }
    // The names contain no spaces, so joining them with one keeps both their limits and their
    // order in the comparison.
    std::string direct;
    DIR* dir = opendir(tmp.path().c_str());
    ASSERT_NE(dir, nullptr);
    while (const dirent* e = readdir(dir))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
            direct += std::string(e->d_name) + " ";
    closedir(dir);
    EXPECT_EQ(seen, direct);
}

TEST(DirListingTest, EmptyMissingAndClosed)
{
    CTempDir tmp;
    tmp.writeFile("plain", "");
    CDirListing listing;
    CDirListing::TEntry entry;
    EXPECT_FALSE(listing.Next(entry)) << "never opened";
    EXPECT_EQ(listing.Descriptor(), -1);
    ASSERT_TRUE(listing.Open(tmp.path().c_str()));
    EXPECT_FALSE(listing.Open((tmp / "missing").c_str()));
    EXPECT_FALSE(listing.IsOpen()) << "a failed open closes the previous listing";
    EXPECT_FALSE(listing.Open((tmp / "plain").c_str()));
    EXPECT_FALSE(listing.Open(nullptr));
    tmp.makeDir("empty");
    // The same object opens again after three failed opens in a row.
    ASSERT_TRUE(listing.Open((tmp / "empty").c_str()));
    EXPECT_TRUE(ListAll(listing).empty());
}

TEST(DirListingTest, ABorrowedDescriptorStaysOpenAndAFailedReadTellsWhy)
{
    CTempDir tmp;
    tmp.writeFile("file", "");
    const int fd = open(tmp.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // O_PATH gives a descriptor that names the directory but cannot read it, which provokes a read
    // error without damaging anything.
    const int pathOnly = open(tmp.path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_GE(pathOnly, 0);
    CDirListing listing;
    ASSERT_TRUE(listing.Borrow(fd));
    EXPECT_EQ(ListAll(listing), (std::map<std::string, BOOL>{{"file", FALSE}}));
    EXPECT_EQ(listing.Error(), 0);
    listing.Close();
    // F_GETFD returns the descriptor's flags, so this shows both that it is open and that
    // close-on-exec is still set.
    EXPECT_EQ(fcntl(fd, F_GETFD), FD_CLOEXEC) << "still open";
    // Borrowing succeeds even here; the failure comes only with the first read, so the end of a
    // listing has to be told from an error by Error().
    ASSERT_TRUE(listing.Borrow(pathOnly));
    EXPECT_TRUE(ListAll(listing).empty());
    EXPECT_EQ(listing.Error(), EBADF) << "a path-only descriptor cannot be read";
    // From here the listing owns fd, so the test must not close it itself. Taking a new descriptor
    // also clears the EBADF left by the previous one.
    ASSERT_TRUE(listing.Adopt(fd));
    EXPECT_EQ(listing.Error(), 0);
    listing.Close();
    EXPECT_EQ(fcntl(fd, F_GETFD), -1) << "an adopted descriptor goes with the listing";
    close(pathOnly);
}

} // namespace
