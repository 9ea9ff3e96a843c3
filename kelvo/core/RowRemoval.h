// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/DirTable.h"
#include "platform/base/FileDescriptor.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Moving a row of the report to the trash or deleting it, with the checks
// that make it safe to act on a picture of the past, and the table brought
// up to date afterwards. The target is a directory of the table, or some of
// the files directly inside one (the names the files window lists). Each
// step opens the scanned root again and reaches the directory below it by
// descriptors, and only when it is still the one the scan saw; otherwise
// nothing is touched.
//
// The window:
//     if (std::string why = CRowRemoval::Refusal(table, target); !why.empty()) ... say it
//     const CRowRemoval::TCount count = CRowRemoval::Count(table, target); // to confirm
//     const CRowRemoval::TOutcome done = CRowRemoval::Apply(table, target, how);
class CRowRemoval
{
public:
    enum class EHow
    {
        kTrash,
        kDelete,
    };
    struct TTarget
    {
        int nIndex = -1;                     // scan-order index of the directory's record
        std::vector<std::string> files = {}; // names directly inside it; none: the directory itself
    };
    // What the target holds now, by a walk of its descriptors.
    struct TCount
    {
        std::uint64_t qwBytes = 0; // as the scan sizes files (apparent or allocated)
        std::uint64_t qwFiles = 0; // everything but directories, the target's files included
        std::uint64_t qwDirs = 0;  // directories below the target, itself not counted
        int nErrno = 0;            // the first errno met on the way, 0 if none
    };
    struct TOutcome
    {
        std::string strRefused;     // why nothing was touched; empty when it ran
        std::string strTrashReason; // kTrash: why the trash cannot take it (nothing touched)
        std::vector<std::pair<std::string, std::string>> stayed; // full path, reason
        std::uint64_t qwBytes = 0; // the target's bytes in the report before
        bool bNoneWent = false;    // files: every one of them stayed
        std::string strStatus;     // the status bar's text once it ran
        bool Ran() const { return strRefused.empty() && strTrashReason.empty(); }
    };

    // Why the target may not be acted on ("", when it may): an imported
    // scan, the scanned root itself, a mount point, an entry that changed.
    static std::string Refusal(const CDirTable& table, const TTarget& target);
    static TCount Count(const CDirTable& table, const TTarget& target);
    // Acts after the checks of Refusal; what went leaves the table, a
    // directory where something stayed is read again.
    static TOutcome Apply(CDirTable& table, const TTarget& target, EHow how);

    // "PATH" for a directory, "PATH/NAME" for one file, "N files in PATH".
    static std::string TargetText(const CDirTable& table, const TTarget& target);

    static constexpr const char* kImported = "An imported scan has no file actions";
    static constexpr const char* kNotAFile = "Is a directory";

private:
    struct TReached
    {
        CFileDescriptor root;
        CFileDescriptor parent; // holds the directory
        CFileDescriptor dir;    // the directory itself
        std::string strName;    // its name in parent
        std::string strWhyNot;  // set when it could not be reached as scanned
    };
    static TReached Reach(const CDirTable& table, int nIndex);
    static void ApplyToDirectory(CDirTable& table, const TTarget& target, EHow how,
                                 TReached& reached, TOutcome& outcome);
    static void ApplyToFiles(CDirTable& table, const TTarget& target, EHow how, TReached& reached,
                             TOutcome& outcome);
    static void Refresh(CDirTable& table, int nIndex);
};
