// SPDX-License-Identifier: MIT
// with-temp-home COMMAND [ARG...]: runs a test's command line with a fresh
// home, as the main of the test programs gives them one, and ends with the
// command's status once the home is removed.
#include "testsupport/IsolatedHome.h"

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kCannotStart = 127;

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: with-temp-home COMMAND [ARG...]\n");
        return 2;
    }
    const CIsolatedHome home;
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        _exit(kCannotStart);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) < 0)
        return kCannotStart;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
