// SPDX-License-Identifier: MIT
#include "platform/base/DriveList.h"

#include "platform/base/PathParts.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string_view>
#include <sys/stat.h>

namespace {

// Turns the text of the mount table into the list of drives. The text is parsed into entries,
// reduced to the mount visible at each point, filtered by file system type and source, and each
// survivor is given a kind. The mount table, the removable flag and the directory test come in
// through TSources, so the selection itself touches no system state. The root is handled apart
// from the rest because it is listed even when its file system would not qualify.
struct TMountEntry
{
    std::string source;
    std::string mountPoint;
    std::string type;
};

// Their contents are not disk usage, and nothing below them is a drive.
constexpr std::array<std::string_view, 17> kPseudoTypes = {
    "proc",       "sysfs",   "devtmpfs",    "devpts",   "cgroup", "cgroup2",
    "securityfs", "debugfs", "tracefs",     "pstore",   "bpf",    "configfs",
    "fusectl",    "mqueue",  "binfmt_misc", "efivarfs", "autofs"};
constexpr std::array<std::string_view, 6> kNetworkTypes = {"nfs",  "nfs4", "cifs",
                                                           "smb3", "9p",   "fuse.sshfs"};
constexpr std::array<std::string_view, 2> kOpticalTypes = {"iso9660", "udf"};

template <std::size_t N>
bool isOneOf(const std::string& value, const std::array<std::string_view, N>& set)
{
    return std::find(set.begin(), set.end(), value) != set.end();
}

bool startsWith(const std::string& s, std::string_view prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

bool isOctal(char c)
{
    return c >= '0' && c <= '7';
}

// The kernel writes space, tab, newline and backslash in a field as \ooo.
std::string decodeField(const std::string& field)
{
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A backslash without three octal digits after it is kept as it stands.
        if (field[i] == '\\' && i + 3 < field.size() && isOctal(field[i + 1]) &&
            isOctal(field[i + 2]) && isOctal(field[i + 3])) {
            // For "\040" this is 0 * 64 + 4 * 8 + 0 = 32, a space.
            const int value =
                (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
            out += static_cast<char>(value);
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

std::vector<TMountEntry> parseMountTable(const std::string& text)
{
    std::vector<TMountEntry> entries;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        TMountEntry e;
        // Fields are decoded only after the split, since a decoded space would otherwise cut a
        // mount point in two. Lines with fewer than three fields are dropped.
        if (fields >> e.source >> e.mountPoint >> e.type)
            entries.push_back({decodeField(e.source), decodeField(e.mountPoint), e.type});
    }
    return entries;
}

bool liesInside(const std::string& path, const std::string& dir)
{
    // The slash test keeps "/mediaset" from counting as inside "/media"; a directory does not lie
    // inside itself either.
    return path.size() > dir.size() && startsWith(path, dir) && path[dir.size()] == '/';
}

bool isBlockBacked(const TMountEntry& e)
{
    if (!startsWith(e.source, "/dev/"))
        return false;
    // Snap and similar packages: read-only images, not something the user keeps files on.
    return !(e.type == "squashfs" && startsWith(e.source, "/dev/loop"));
}

bool isDriveFileSystem(const TMountEntry& e)
{
    // Types such as tmpfs or overlay are in no list, and drop out because their source does not
    // begin with "/dev/".
    return !isOneOf(e.type, kPseudoTypes) && (isBlockBacked(e) || isOneOf(e.type, kNetworkTypes));
}

CDriveList::EKind kindOf(const TMountEntry& e, const CDriveList::TSources& sources)
{
    // The order of the tests matters: a disc mounted at /media/cdrom is optical and a share
    // mounted below /media is a network drive, although both would also pass the removable test.
    if (isOneOf(e.type, kOpticalTypes))
        return CDriveList::EKind::kOptical;
    if (isOneOf(e.type, kNetworkTypes))
        return CDriveList::EKind::kNetwork;
    if (liesInside(e.mountPoint, "/media") || liesInside(e.mountPoint, "/run/media") ||
        (isBlockBacked(e) && sources.isRemovableDevice(e.source)))
        return CDriveList::EKind::kRemovable;
    return CDriveList::EKind::kFixed;
}

// A later mount on the same point hides the earlier ones, so the last entry
// for each mount point is the file system that is really there.
std::map<std::string, TMountEntry> visibleMounts(const std::vector<TMountEntry>& entries)
{
    // Assigning through the index replaces an earlier entry for the same point, where insert would
    // keep it.
    std::map<std::string, TMountEntry> visible;
    for (const TMountEntry& e : entries)
        visible[e.mountPoint] = e;
    return visible;
}

bool insidePseudoFileSystem(const std::string& mountPoint, const std::vector<TMountEntry>& entries)
{
    // Goes through the whole table, not just the visible mounts, so a pseudo file system that was
    // mounted over still excludes what lies below it.
    return std::any_of(entries.begin(), entries.end(), [&](const TMountEntry& e) {
        return isOneOf(e.type, kPseudoTypes) && liesInside(mountPoint, e.mountPoint);
    });
}

std::string readFile(const std::string& path)
{
    // A file that cannot be opened reads as empty, which callers treat as having no answer.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

CDriveList::TSources CDriveList::SystemSources()
{
    TSources s;
    s.mountTable = [] { return readFile("/proc/self/mounts"); };
    s.isRemovableDevice = [](const std::string& device) {
        return SysfsRemovable(device, "/sys/class/block");
    };
    s.isDirectory = [](const std::string& path) {
        struct stat st
        {
        };
        return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    };
    return s;
}

std::vector<CDriveList::TDrive> CDriveList::List()
{
    return List(SystemSources());
}

std::vector<CDriveList::TDrive> CDriveList::List(const TSources& sources)
{
    const std::vector<TMountEntry> entries = parseMountTable(sources.mountTable());
    const std::map<std::string, TMountEntry> visible = visibleMounts(entries);

    std::vector<TDrive> drives;
    const auto root = visible.find("/");
    const bool rootQualifies = root != visible.end() && isDriveFileSystem(root->second);
    // A root on overlay, or a table without a root entry, still gives a "/" drive, of kind kFixed.
    drives.push_back({"/", rootQualifies ? kindOf(root->second, sources) : EKind::kFixed});

    // The map is ordered by the mount points' bytes.
    for (const auto& [mountPoint, e] : visible) {
        // The root is already in the list, so it is passed over here.
        if (mountPoint == "/" || !isDriveFileSystem(e) ||
            insidePseudoFileSystem(mountPoint, entries))
            continue;
        // Asked last, so that only mounts which passed the other tests are examined. It drops
        // mounts whose target is a single file, as bind mounts can be.
        if (sources.isDirectory(mountPoint))
            drives.push_back({mountPoint, kindOf(e, sources)});
    }
    return drives;
}

bool CDriveList::SysfsRemovable(const std::string& device, const std::string& classBlockDir)
{
    // Links such as /dev/disk/by-label/X name the kernel's device by their target.
    char resolved[PATH_MAX];
    // When the path cannot be resolved, the name is taken from the device string as given.
    const std::string kernelPath = realpath(device.c_str(), resolved) ? resolved : device;
    const std::string entry = classBlockDir + "/" + CPathParts::Name(kernelPath);

    // A partition has no flag of its own; its disk is the directory above it.
    for (const char* flag : {"/removable", "/../removable"}) {
        // For /dev/sdb1 the first try is sdb1/removable, which a partition lacks. The second works
        // because the class entry is a symbolic link: ".." is applied after following it and lands
        // in the directory of sdb. A whole disk answers at the first try.
        const std::string value = readFile(entry + flag);
        if (!value.empty())
            return value[0] == '1';
    }
    return false;
}
