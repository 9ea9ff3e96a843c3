// SPDX-License-Identifier: MIT
#include "testsupport/AsNobody.h"

#include "testsupport/ChildProcess.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {

// Runs a function in a child process that has given up root's rights and returns its text.
constexpr int kDropFailed = 3;

} // namespace

std::string RunAsNobody(const std::function<std::string()>& body)
{
    return RunInChild([&] {
        if (geteuid() != 0) // a normal user's test run is unprivileged already
            return body();
        const passwd* pw = getpwnam("nobody");
        // The user id goes last, because after setuid() the process may no longer change its
        // groups.
        if (!pw || setgroups(0, nullptr) != 0 || setgid(pw->pw_gid) != 0 || setuid(pw->pw_uid) != 0)
            _exit(kDropFailed);
        return body();
    });
}
