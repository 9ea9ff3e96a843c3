// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

// The machine's drives: "/" first, then the mount points that hold a disk,
// a disc or a network share. There are no drive letters here; a drive is
// known by its mount point.
class CDriveList
{
public:
    // The values are the platform's drive-type answers, so callers can keep
    // their tables keyed by them.
    enum class EKind
    {
        kRemovable = 2,
        kFixed = 3,
        kNetwork = 4,
        kOptical = 5,
    };

    struct TDrive
    {
        std::string mountPoint; // raw bytes, escapes of the mount table decoded
        EKind kind;

        friend bool operator==(const TDrive&, const TDrive&) = default;
    };

    // Where the list comes from; tests replace any of these.
    struct TSources
    {
        // The text of the mount table (the format of /proc/self/mounts).
        std::function<std::string()> mountTable;
        // Whether the block device (a source such as "/dev/sdb1") is flagged
        // removable by the kernel.
        std::function<bool(const std::string& device)> isRemovableDevice;
        std::function<bool(const std::string& path)> isDirectory;
    };

    // The sources of this machine: /proc/self/mounts, sysfs and stat().
    static TSources SystemSources();
    static std::vector<TDrive> List();
    static std::vector<TDrive> List(const TSources& sources);

    // The sysfs lookup behind SystemSources(): the device's own `removable`
    // flag, or its disk's when the device is a partition. classBlockDir is
    // normally /sys/class/block.
    static bool SysfsRemovable(const std::string& device, const std::string& classBlockDir);
};
