// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/Types.h"

#include <string>
#include <vector>

// What a walk leaves out and how it sizes files. The defaults count every
// file below the start directory by its length, once for each of its links.
struct TWalkOptions
{
    // Leave out directories whose names begin with ".", with everything below.
    BOOL bSkipHidden = FALSE;
    // Leave out directories (and files) on another device than the start
    // directory, with everything below; they are not unread either.
    BOOL bOneFileSystem = FALSE;
    // Shell patterns: an entry is left out when one of them matches its full
    // path or the part of it after any "/" (its name included), a directory
    // with everything below it. A start directory that matches gives an empty
    // walk.
    std::vector<std::string> excludes = {};
    // The start directory as the user named it ("." or "../a") and the full
    // path that name stands for: the excludes match the paths below it as
    // spelled from that name too ("./x", "../a/x"), as du matches the paths
    // its command line names. Empty: full paths only.
    std::string strStartAsNamed = {};
    std::string strStartFullPath = {};
    // Size each file by the bytes it holds on disk (st_blocks x 512), not by
    // its length: sparse files count less, small files a whole block.
    BOOL bAllocated = FALSE;
    // Count a file with several hard links only where the walk meets it first,
    // by device and inode: in a directory's listing, before its sub-directories.
    BOOL bLinksOnce = FALSE;
    // Threads that read the tree; above 1 the scan is CParallelScan, with
    // the same result as the serial walk.
    int nJobs = 1;
    // The serial walk makes each directory current as it reports it, for a
    // caller that reads it by relative names; one that reads only what the
    // walk reports turns it off and saves a call or two a directory.
    BOOL bEachDirCurrent = TRUE;

    // The threads a front end reads with unless told otherwise: the cores
    // this process may run on, at most kMaxDefaultJobs.
    static constexpr int kMaxDefaultJobs = 16;
    static int DefaultJobs();
};
