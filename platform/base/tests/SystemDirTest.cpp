#include "platform/base/SystemDir.h"

#include "testsupport/TempDir.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What Get() says as the user "nobody" with the given HOME, from a child
// process that drops its privileges first.
std::string SystemDirAsNobody(const std::string& home)
{
    int fds[2];
    if (pipe(fds) != 0)
        return "pipe failed";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const passwd* nobody = getpwnam("nobody");
        if (!nobody || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)
            _exit(1);
        setenv("HOME", home.c_str(), 1);
        const CString dir = CSystemDir::Get();
        (void)!write(fds[1], dir.c_str(), std::strlen(dir.c_str()));
        _exit(0);
    }
    close(fds[1]);
    std::string out;
    char buf[256];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return out;
}

} // namespace

TEST(CSystemDirTest, RootGetsTheSharedLibraryDirectory)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root";
    EXPECT_EQ(CSystemDir::Get(), "/usr/local/lib");
}

TEST(CSystemDirTest, OtherUsersGetTheirOwnLibraryDirectory)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to become nobody";
    EXPECT_EQ(SystemDirAsNobody("/home/someone"), "/home/someone/.local/lib");
    EXPECT_EQ(SystemDirAsNobody("/home/someone/"), "/home/someone/.local/lib");
}
