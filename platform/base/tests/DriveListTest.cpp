// SPDX-License-Identifier: MIT
#include "platform/base/DriveList.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <set>
#include <unistd.h>

namespace {

using EKind = CDriveList::EKind;
using TDrive = CDriveList::TDrive;

// Builds drive lists from invented mount tables, from this machine's own table and from a small
// copy of the sysfs layout. A case holds the table's text and the answers to the two questions
// asked about devices and paths; fakeSources turns these into the callbacks that List reads. The
// result is compared as a vector, so its order counts as well as its content. The last test checks
// the removable flag alone, following links in a temporary tree.
struct Case
{
    const char* name;
    std::string mounts;
    std::set<std::string> removableDevices;
    // Paths named here are reported as no directory; every other path counts as one.
    std::set<std::string> nonDirectories;
    // In the order List must give: the root first, then the mount points by byte value.
    std::vector<TDrive> expected;
};

// The callbacks hold a reference to the case, not a copy, so the case must outlive the sources.
// The table's cases last for the whole run.
CDriveList::TSources fakeSources(const Case& c)
{
    CDriveList::TSources s;
    s.mountTable = [&c] { return c.mounts; };
    s.isRemovableDevice = [&c](const std::string& d) { return c.removableDevices.count(d) > 0; };
    s.isDirectory = [&c](const std::string& p) { return c.nonDirectories.count(p) == 0; };
    return s;
}

// None of these lines may yield a drive. The tmpfs on /run is left out itself but does not hide
// what is mounted below it: /run/keep stays a drive, while mounts below /proc, /sys and /dev/pts
// go.
const std::string kPseudo = "proc /proc proc rw 0 0\n"
                            "sysfs /sys sysfs rw 0 0\n"
                            "udev /dev devtmpfs rw 0 0\n"
                            "devpts /dev/pts devpts rw 0 0\n"
                            "cgroup2 /sys/fs/cgroup cgroup2 rw 0 0\n"
                            "tmpfs /run tmpfs rw 0 0\n"
                            "tmpfs /dev/shm tmpfs rw 0 0\n";

// A line holds device, mount point, type, options and two numbers. Where no line names "/", the
// root is still expected, as fixed. A stick counts as removable by its flag or by its place below
// /run/media, but a udf disc is optical even with the flag set. "\\040" is the four characters
// \040 in the table, octal for a space; \9x and \04 are not three octal digits and stay as they
// are. Bytes compare unsigned, so 0xc3 sorts after 'z'.
const Case kCases[] = {
    {"a desktop with stick, disc, share and snaps",
     kPseudo + "/dev/nvme0n1p2 / ext4 rw 0 0\n"
               "/dev/nvme0n1p1 /boot/efi vfat rw 0 0\n"
               "/dev/nvme0n1p3 /home ext4 rw 0 0\n"
               "/dev/loop3 /snap/core/123 squashfs ro 0 0\n"
               "nas:/export /mnt/nas nfs4 rw 0 0\n"
               "/dev/sr0 /media/cdrom iso9660 ro 0 0\n"
               "/dev/sdb1 /run/media/ann/USB\\040STICK vfat rw 0 0\n"
               "gvfsd-fuse /run/user/1000/gvfs fuse.gvfsd-fuse rw 0 0\n",
     {},
     {},
     {{"/", EKind::kFixed},
      {"/boot/efi", EKind::kFixed},
      {"/home", EKind::kFixed},
      {"/media/cdrom", EKind::kOptical},
      {"/mnt/nas", EKind::kNetwork},
      {"/run/media/ann/USB STICK", EKind::kRemovable}}},
    {"every network type, and a share that is no drive",
     "//srv/a /n/cifs cifs rw 0 0\n"
     "//srv/b /n/smb3 smb3 rw 0 0\n"
     "host:/c /n/nfs nfs rw 0 0\n"
     "share /n/9p 9p rw 0 0\n"
     "ann@host: /n/ssh fuse.sshfs rw 0 0\n"
     "server /n/other fuse.other rw 0 0\n",
     {},
     {},
     {{"/", EKind::kFixed},
      {"/n/9p", EKind::kNetwork},
      {"/n/cifs", EKind::kNetwork},
      {"/n/nfs", EKind::kNetwork},
      {"/n/smb3", EKind::kNetwork},
      {"/n/ssh", EKind::kNetwork}}},
    {"the kernel's removable flag, and udf as a disc",
     "/dev/sda1 / ext4 rw 0 0\n"
     "/dev/sdb1 /mnt/stick vfat rw 0 0\n"
     "/dev/sdc /mnt/dvd udf ro 0 0\n"
     "/dev/sdd1 /srv/data xfs rw 0 0\n",
     {"/dev/sdb1", "/dev/sdc"},
     {},
     {{"/", EKind::kFixed},
      {"/mnt/dvd", EKind::kOptical},
      {"/mnt/stick", EKind::kRemovable},
      {"/srv/data", EKind::kFixed}}},
    {"a removable root, and /media itself is no removable place",
     "/dev/sdb2 / ext4 rw 0 0\n"
     "/dev/sda3 /media ext4 rw 0 0\n"
     "/dev/sda4 /mediaX ext4 rw 0 0\n",
     {"/dev/sdb2"},
     {},
     {{"/", EKind::kRemovable}, {"/media", EKind::kFixed}, {"/mediaX", EKind::kFixed}}},
    {"the last mount on a point is the one that counts, each point once",
     "rootfs / rootfs rw 0 0\n"
     "/dev/sda1 / ext4 rw 0 0\n"
     "/dev/sda2 /data ext4 rw 0 0\n"
     "/dev/sda2 /data ext4 rw 0 0\n"
     "/dev/sda3 /mnt/hidden ext4 rw 0 0\n"
     "tmpfs /mnt/hidden tmpfs rw 0 0\n",
     {},
     {},
     {{"/", EKind::kFixed}, {"/data", EKind::kFixed}}},
    {"loop images: squashfs left out, other file systems kept",
     "/dev/loop0 /mnt/img ext4 rw 0 0\n"
     "/dev/loop1 /snap/x/1 squashfs ro 0 0\n"
     "/dev/sda5 /mnt/live squashfs ro 0 0\n",
     {},
     {},
     {{"/", EKind::kFixed}, {"/mnt/img", EKind::kFixed}, {"/mnt/live", EKind::kFixed}}},
    {"nothing inside a pseudo file system, nothing that is no directory",
     kPseudo + "/dev/sda1 / ext4 rw 0 0\n"
               "/dev/sda2 /proc/sys/fs/x ext4 rw 0 0\n"
               "/dev/sda3 /sys/kernel/y ext4 rw 0 0\n"
               "/dev/sda4 /dev/pts/z ext4 rw 0 0\n"
               "/dev/sda5 /etc/hostname ext4 rw 0 0\n"
               "/dev/sda6 /run/keep ext4 rw 0 0\n"
               "/dev/sda7 /procfs ext4 rw 0 0\n",
     {},
     {"/etc/hostname"},
     {{"/", EKind::kFixed}, {"/procfs", EKind::kFixed}, {"/run/keep", EKind::kFixed}}},
    {"escapes decoded, the rest of the bytes kept, byte order of the result",
     "/dev/sda2 /mnt/tab\\011and\\134slash ext4 rw 0 0\n"
     "/dev/sda3 /mnt/\xc3\xa9t\xc3\xa9 ext4 rw 0 0\n"
     "/dev/sda4 /mnt/zz ext4 rw 0 0\n"
     "/dev/sda5 /mnt/odd\\9x\\04 ext4 rw 0 0\n",
     {},
     {},
     {{"/", EKind::kFixed},
      {"/mnt/odd\\9x\\04", EKind::kFixed},
      {"/mnt/tab\tand\\slash", EKind::kFixed},
      {"/mnt/zz", EKind::kFixed},
      {"/mnt/\xc3\xa9t\xc3\xa9", EKind::kFixed}}},
    {"an empty or broken table still gives the root",
     "\n   \ngarbage\n/dev/sda1 /mnt/half\n",
     {},
     {},
     {{"/", EKind::kFixed}}},
};

// Writes the kind as its number, for the message of a failed comparison, such as "[/ 0] " for a
// root whose kind has the value 0.
std::string describe(const std::vector<TDrive>& drives)
{
    std::string out;
    for (const TDrive& d : drives)
        out += "[" + d.mountPoint + " " + std::to_string(static_cast<int>(d.kind)) + "] ";
    return out;
}

} // namespace

TEST(DriveListTest, BuildsTheListFromTheMountTable)
{
    for (const Case& c : kCases) {
        const std::vector<TDrive> drives = CDriveList::List(fakeSources(c));
        EXPECT_EQ(drives, c.expected) << c.name << "\n got: " << describe(drives);
    }
}

// What is mounted here is unknown, so only rules that hold for every list are checked.
TEST(DriveListTest, ThisMachineListsTheRootFirstThenEachPointOnceInByteOrder)
{
    const std::vector<TDrive> drives = CDriveList::List();
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives.front().mountPoint, "/");
    // Starting at 2 compares the first two entries after the root, which has its own check above.
    // The strict comparison also rules out a mount point listed twice, and a list of one or two
    // drives skips the loop.
    for (std::size_t i = 2; i < drives.size(); ++i)
        EXPECT_LT(drives[i - 1].mountPoint, drives[i].mountPoint);
}

TEST(DriveListTest, SysfsFlagOfTheDeviceOrOfItsDisk)
{
    // The layout of sysfs: class entries link to device directories, and a
    // partition's directory sits inside its disk's.
    CTempDir t;
    // Parents stand before their children, so each directory has a place to go when it is made.
    for (const char* dir : {"devices", "devices/xdb", "devices/xdb/xdb1", "devices/xda",
                            "devices/xda/xda1", "class", "dev"})
        t.makeDir(dir);
    // Only the disks get this file. A partition has none of its own, so its answer has to come
    // from the directory above the one its class link leads to.
    t.writeFile("devices/xdb/removable", "1\n");
    t.writeFile("devices/xda/removable", "0\n");
    t.writeFile("dev/xdb1", "");
    t.makeDir("dev/by-label");
    // The targets are relative to the directory that holds the link: class/xdb1 leads to
    // devices/xdb/xdb1, and dev/by-label/STICK to dev/xdb1.
    const std::pair<const char*, const char*> links[] = {
        {"class/xdb", "../devices/xdb"},   {"class/xdb1", "../devices/xdb/xdb1"},
        {"class/xda", "../devices/xda"},   {"class/xda1", "../devices/xda/xda1"},
        {"dev/by-label/STICK", "../xdb1"},
    };
    for (const auto& [link, target] : links)
        ASSERT_EQ(symlink(target, (t / link).c_str()), 0) << link;

    // For /dev/xdb1 the class entry leads into devices/xdb, whose flag is 1, so it is removable.
    // STICK has no class entry, so that link must be resolved to xdb1 before the lookup. A device
    // without an entry is not removable.
    const std::pair<std::string, bool> cases[] = {
        {"/dev/xdb", true},   {"/dev/xdb1", true},          {"/dev/xda", false},
        {"/dev/xda1", false}, {"/dev/nosuchdevice", false}, {t / "dev/by-label/STICK", true},
    };
    // Passing the class directory keeps the lookup inside the temporary tree, away from this
    // machine's devices.
    for (const auto& [device, removable] : cases)
        EXPECT_EQ(CDriveList::SysfsRemovable(device, t / "class"), removable) << device;
}
