// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

// The machine's drives: "/" first, then the mount points that hold a disk,
// a disc or a network share. There are no drive letters here; a drive is
// known by its mount point.
class DriveList
{
public:
    // The values are the platform's drive-type answers, so callers can keep
    // their tables keyed by them.
    enum class Kind
    {
        Removable = 2,
        Fixed = 3,
        Network = 4,
        Optical = 5,
    };

    struct Drive
    {
        std::string mountPoint; // raw bytes, escapes of the mount table decoded
        Kind kind;

        friend bool operator==(const Drive&, const Drive&) = default;
    };

    // Where the list comes from; tests replace any of these.
    struct Sources
    {
        // The text of the mount table (the format of /proc/self/mounts).
        std::function<std::string()> mountTable;
        // Whether the block device (a source such as "/dev/sdb1") is flagged
        // removable by the kernel.
        std::function<bool(const std::string& device)> isRemovableDevice;
        std::function<bool(const std::string& path)> isDirectory;
    };

    // The sources of this machine: /proc/self/mounts, sysfs and stat().
    static Sources SystemSources();
    static std::vector<Drive> List();
    static std::vector<Drive> List(const Sources& sources);

    // The sysfs lookup behind SystemSources(): the device's own `removable`
    // flag, or its disk's when the device is a partition. classBlockDir is
    // normally /sys/class/block.
    static bool SysfsRemovable(const std::string& device, const std::string& classBlockDir);
};
