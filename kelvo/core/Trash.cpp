// SPDX-License-Identifier: MIT
#include "kelvo/core/Trash.h"

#include "platform/base/FileDescriptor.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Trashing an entry takes three steps: choose a trash directory on the entry's own device, reserve
// a free name there by creating its info record, then rename the entry into files/ under that
// name. The choice compares the device of the entry with that of the home data directory and
// otherwise searches for the top of the entry's mount, because a rename cannot cross file systems.
// The record has to exist before the rename, since creating it is what claims the name, and it is
// deleted again when the rename fails.
const char* const kCannot = "Cannot move %s to the trash: %s";
constexpr mode_t kPrivate = 0700;
constexpr int kMostNames = 10000; // "name", "name.2", ... before giving up

struct TTrashDir
{
    std::string strPath;   // the trash directory, holding files/ and info/
    std::string strTopdir; // where "Path=" is relative to; empty: it is absolute
};

std::string Cannot(const std::string& path, const char* pszWhy)
{
    std::string text(kCannot);
    text.replace(text.find("%s"), 2, path);
    text.replace(text.find("%s"), 2, pszWhy);
    return text;
}

bool DeviceOf(const std::string& path, dev_t& device)
{
    struct stat st
    {
    };
    if (lstat(path.c_str(), &st) != 0)
        return false;
    device = st.st_dev;
    return true;
}

// Makes path and the directories above it that are missing, private.
bool MakeDirs(const std::string& path)
{
    // Cuts the path at each slash in turn: "/home/u/.local" makes "/home", "/home/u" and, once
    // find gives npos, the whole path. The search starts at 1 so that the leading slash does not
    // yield an empty part.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), kPrivate) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

// A trash directory that is a real directory (not a link) owned by us.
bool IsOwnDirectory(const std::string& path)
{
    struct stat st
    {
    };
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid();
}

std::string HomeTrash()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative or empty value is passed over in favour of the default below HOME.
    if (data && *data == '/')
        return std::string(data) + "/Trash";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.local/share/Trash";
}

// The highest directory above path on the same device: its mount's top.
std::string TopdirOf(const std::string& path, dev_t device)
{
    // The path must be absolute, as the walk up ends when nothing is left before the last slash.
    // For "/mnt/usb/a/b" it starts at "/mnt/usb/a", moves to "/mnt/usb" on the same device, finds
    // "/mnt" on another and returns "/mnt/usb".
    std::string top = path.substr(0, path.rfind('/'));
    for (;;) {
        if (top.empty())
            return "/";
        const std::string up = top.substr(0, top.rfind('/'));
        dev_t upDevice = 0;
        if (!DeviceOf(up.empty() ? "/" : up, upDevice) || upDevice != device)
            return top;
        top = up;
    }
}

bool Prepare(const std::string& trash)
{
    // The owner can be checked only last, because making files/ may be what creates the trash
    // directory itself.
    return MakeDirs(trash + "/files") && MakeDirs(trash + "/info") && IsOwnDirectory(trash);
}

// The trash for an entry of device on the mount whose top is topdir.
bool TopdirTrash(const std::string& topdir, TTrashDir& trash)
{
    const std::string base = topdir == "/" ? "" : topdir;
    const std::string uid = std::to_string(getuid());
    const std::string shared = base + "/.Trash";
    struct stat st
    {
    };
    // lstat does not follow a link, so S_ISDIR turns one down here. If the user's directory inside
    // cannot be prepared, the code goes on to .Trash-$uid instead of failing.
    if (lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) &&
        Prepare(shared + "/" + uid)) {
        trash = {shared + "/" + uid, base};
        return true;
    }
    const std::string own = base + "/.Trash-" + uid;
    if (!Prepare(own))
        return false;
    trash = {own, base};
    return true;
}

std::string DeletionDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// Reserves a name in info/ by creating its record exclusively, as every
// program that trashes must, so that two never take the same name.
bool Reserve(const TTrashDir& trash, const std::string& name, const std::string& strPath,
             std::string& taken)
{
    // With the top "/mnt/usb", "/mnt/usb/a/b" is recorded as "a/b"; the 1 skips the slash. For the
    // home trash, and for a mount at "/", strTopdir is empty and the full path is recorded.
    const std::string recorded =
        trash.strTopdir.empty() ? strPath : strPath.substr(trash.strTopdir.size() + 1);
    const std::string content = "[Trash Info]\nPath=" + CTrash::Encoded(recorded) +
                                "\nDeletionDate=" + DeletionDate() + "\n";
    for (int n = 1; n <= kMostNames; ++n) {
        taken = n == 1 ? name : name + "." + std::to_string(n);
        const std::string info = trash.strPath + "/info/" + taken + ".trashinfo";
        // O_EXCL makes the check for a free name and its creation one step. A name in use gives
        // EEXIST and the next is tried, so a second "notes" becomes "notes.2"; other errors end
        // the search.
        const CFileDescriptor fd(
            open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (!fd.IsOpen() && errno == EEXIST)
            continue;
        if (!fd.IsOpen())
            return false;
        if (write(fd.get(), content.data(), content.size()) == static_cast<ssize_t>(content.size()))
            return true;
        unlink(info.c_str());
        return false;
    }
    // The caller builds its message from errno, so running out of names needs a value too.
    errno = EEXIST;
    return false;
}

} // namespace

std::string CTrash::Encoded(const std::string& strPath)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : strPath) {
        // Unsigned, so that bytes from 0x80 up shift to an index of 0 to 15: 0xC3 becomes "%C3".
        const auto byte = static_cast<unsigned char>(c);
        const bool bPlain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                            (byte >= '0' && byte <= '9') || std::strchr("-_.~/", c) != nullptr;
        // strchr also finds the terminating null of its list, so a zero byte would pass as plain
        // without the second test.
        if (bPlain && c != 0) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

CTrash::TResult CTrash::MoveAt(int nParentFd, const std::string& strName,
                               const std::string& strPath)
{
    TResult result;
    struct stat st
    {
    };
    if (fstatat(nParentFd, strName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        result.strReason = Cannot(strPath, std::strerror(errno));
        return result;
    }
    TTrashDir trash{HomeTrash(), ""};
    const std::string home = trash.strPath.substr(0, trash.strPath.rfind('/'));
    dev_t homeDevice = 0;
    // The device is taken from the directory above Trash, which can be made and examined before it
    // is known whether the home trash will be used at all.
    const bool bHome = MakeDirs(home) && DeviceOf(home, homeDevice) && homeDevice == st.st_dev;
    // Either branch is true on failure. TopdirTrash replaces the home path in trash; Prepare
    // leaves it as set above.
    if (bHome ? !Prepare(trash.strPath) : !TopdirTrash(TopdirOf(strPath, st.st_dev), trash)) {
        result.strReason = Cannot(strPath, errno == EROFS ? std::strerror(EROFS)
                                                          : "this file system has no trash");
        return result;
    }
    std::string taken;
    if (!Reserve(trash, strName, strPath, taken)) {
        result.strReason = Cannot(strPath, std::strerror(errno));
        return result;
    }
    const std::string target = trash.strPath + "/files/" + taken;
    if (renameat(nParentFd, strName.c_str(), AT_FDCWD, target.c_str()) != 0) {
        // Kept because the unlink that takes the record back may change errno.
        const int nErrno = errno;
        unlink((trash.strPath + "/info/" + taken + ".trashinfo").c_str());
        result.strReason = Cannot(strPath, std::strerror(nErrno));
        return result;
    }
    result.bMoved = true;
    result.strTrashed = target;
    return result;
}
