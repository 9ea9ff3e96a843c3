// SPDX-License-Identifier: MIT
#include "platform/base/FileDescriptor.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <utility>

namespace {

// Follows real descriptors of /dev/null through an owner's life: destruction, release, reset and
// move. The owner's own answer is checked against the kernel's, since a cleared member does not
// prove that the descriptor was closed. The kernel reuses closed numbers, so a closed one must be
// checked before another is opened.
int OpenNull()
{
    return open("/dev/null", O_RDONLY | O_CLOEXEC);
}

bool IsOpenDescriptor(int fd)
{
    return fcntl(fd, F_GETFD) != -1;
}

TEST(FileDescriptorTest, ClosesWhatItOwnsWhenItGoes)
{
    // Kept outside the block, so the number is still known after its owner is gone.
    int fd = -1;
    {
        CFileDescriptor owner(OpenNull());
        fd = owner.get();
        ASSERT_GE(fd, 0);
        EXPECT_TRUE(owner.IsOpen());
        EXPECT_TRUE(IsOpenDescriptor(fd));
    }
    EXPECT_FALSE(IsOpenDescriptor(fd));
    EXPECT_FALSE(CFileDescriptor().IsOpen());
    EXPECT_EQ(CFileDescriptor().get(), -1);
}

TEST(FileDescriptorTest, ReleaseGivesItUpAndResetClosesIt)
{
    CFileDescriptor owner(OpenNull());
    const int first = owner.release();
    EXPECT_EQ(owner.get(), -1);
    EXPECT_TRUE(IsOpenDescriptor(first)) << "a released descriptor stays open";

    owner.reset(first);
    // Opened while the first is still held, so the two numbers differ and the check on the first
    // cannot meet the second.
    const int second = OpenNull();
    owner.reset(second);
    EXPECT_FALSE(IsOpenDescriptor(first)) << "reset closes the one held before";
    EXPECT_EQ(owner.get(), second);
    // Closing the old descriptor without comparing would close the very one being taken.
    owner.reset(second);
    EXPECT_TRUE(IsOpenDescriptor(second)) << "taking the same one again keeps it";
    owner.reset();
    EXPECT_FALSE(IsOpenDescriptor(second));
    EXPECT_FALSE(owner.IsOpen());
}

TEST(FileDescriptorTest, MovingHandsOverTheOneDescriptor)
{
    CFileDescriptor from(OpenNull());
    const int fd = from.get();
    CFileDescriptor to(std::move(from));
    // The moved-from state is what this checks.
    // NOLINTNEXTLINE(bugprone-use-after-move)
    EXPECT_EQ(from.get(), -1) << "the moved-from owner holds none";
    EXPECT_EQ(to.get(), fd);

    CFileDescriptor other(OpenNull());
    const int otherFd = other.get();
    // The target held a descriptor of its own, so this assignment has to close one and take over
    // the other.
    other = std::move(to);
    EXPECT_FALSE(IsOpenDescriptor(otherFd)) << "the target's own descriptor is closed";
    EXPECT_EQ(other.get(), fd);
    EXPECT_TRUE(IsOpenDescriptor(fd));
}

} // namespace
