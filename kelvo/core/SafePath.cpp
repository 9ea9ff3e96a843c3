// SPDX-License-Identifier: MIT
#include "kelvo/core/SafePath.h"

#include "platform/base/ChildDir.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Walks a slash-separated path one name at a time from a root descriptor, holding two descriptors:
// the directory that contains the current name and the directory that name opens. The walk ends by
// taking the entry's device and inode, which the checked variant compares with the identity its
// caller passes in. A nonzero nErrno is the sign of failure; after a plain Open, parent may still
// be open then.
const char* const kChanged = " has changed since the scan; rescan first.";

bool IsPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != "..";
}

} // namespace

CSafePath::TOpened CSafePath::Open(int nRootFd, std::string_view relative)
{
    TOpened opened;
    // A duplicate lets the result close its own descriptor and leave the caller's root open.
    opened.parent.reset(fcntl(nRootFd, F_DUPFD_CLOEXEC, 0));
    if (!opened.parent.IsOpen()) {
        opened.nErrno = errno;
        return opened;
    }
    std::string_view rest = relative;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        // "/a" and "a//b" produce an empty name; "a/" needs the second test, since its slash
        // leaves rest empty and the loop would end normally.
        if (!IsPlainName(name) || (slash != std::string_view::npos && rest.empty())) {
            opened.nErrno = EINVAL;
            return opened;
        }
        // In "a/b", the directory opened for "a" becomes the parent of "b".
        if (opened.dir.IsOpen())
            opened.parent = std::move(opened.dir);
        opened.strName = name;
        const CChildDir::TOpened child =
            CChildDir::Open(opened.parent.get(), opened.strName.c_str());
        opened.dir.reset(child.fd);
        opened.bOtherMount = child.fd >= 0 && child.bOtherMount;
        opened.nUnlistable = child.bPathOnly ? child.nErrno : 0;
        // Only the last name may be something else than a directory.
        if (child.fd < 0 && (!rest.empty() || (child.nErrno != ENOTDIR && child.nErrno != ELOOP))) {
            opened.nErrno = child.nErrno;
            return opened;
        }
    }
    struct stat st
    {
    };
    // With a directory open, fstat identifies the very directory held, even if its name has since
    // passed to something else.
    const int nStat =
        opened.dir.IsOpen() ? fstat(opened.dir.get(), &st)
        : opened.strName.empty()
            ? fstat(opened.parent.get(), &st)
            : fstatat(opened.parent.get(), opened.strName.c_str(), &st, AT_SYMLINK_NOFOLLOW);
    if (nStat != 0) {
        opened.nErrno = errno;
        return opened;
    }
    opened.identity = TFileIdentity::Of(st);
    return opened;
}

CSafePath::TOpened CSafePath::OpenAsScanned(int nRootFd, std::string_view relative,
                                            const TFileIdentity& expected)
{
    TOpened opened = Open(nRootFd, relative);
    if (opened.nErrno == 0 && opened.identity == expected)
        return opened;
    TOpened refused;
    // A missing entry and a different one both mean a stale scan; other errors keep their own
    // code.
    refused.nErrno = opened.nErrno == 0 || opened.nErrno == ENOENT ? ESTALE : opened.nErrno;
    return refused;
}

std::string CSafePath::ChangedText(std::string_view path)
{
    return std::string(path) + kChanged;
}
