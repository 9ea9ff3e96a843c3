// SPDX-License-Identifier: MIT
#include "testsupport/DuRecords.h"

#include "testsupport/ChildProgram.h"

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace {

// Runs du on a tree and turns its output into a map from path to bytes. Each output line is split
// at its tab, and directory entry sizes read with lstat are subtracted, leaving the contents that
// du counted. The caller's du arguments and bAllocated must choose the same measure, blocks or
// lengths, or the difference means nothing.
std::uint64_t EntryBytes(const std::string& path, bool bAllocated)
{
    struct stat st
    {
    };
    if (lstat(path.c_str(), &st) != 0)
        throw std::runtime_error("du named what cannot be looked at: " + path);
    // On Linux st_blocks counts units of 512 bytes whatever the file system's block size, so 8
    // blocks are 4096 bytes.
    return static_cast<std::uint64_t>(bAllocated ? st.st_blocks * 512 : st.st_size);
}

// The entries du counted in a subtree's line: the directory and those below.
std::uint64_t SubtreeEntryBytes(const std::string& path, bool bAllocated)
{
    std::uint64_t qwBytes = EntryBytes(path, bAllocated);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
        // is_directory() follows links, so the second test keeps a link to a directory from being
        // subtracted as one.
        if (entry.is_directory() && !entry.is_symlink())
            qwBytes += EntryBytes(entry.path(), bAllocated);
    }
    return qwBytes;
}

} // namespace

TDuRecords DuRecords(const std::string& root, std::vector<std::string> args, bool bAllocated,
                     bool bSubtrees)
{
    std::vector<std::string> argv{"du"};
    if (!bSubtrees)
        argv.emplace_back("-S");
    argv.insert(argv.end(), args.begin(), args.end());
    argv.push_back(root);
    const TChildOutput du = CChildProgram(argv).run();
    if (du.status != 0)
        throw std::runtime_error("du failed: " + du.err);
    TDuRecords records;
    std::istringstream lines(du.out);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t tab = line.find('\t');
        const std::string path = line.substr(tab + 1);
        const std::uint64_t own =
            bSubtrees ? SubtreeEntryBytes(path, bAllocated) : EntryBytes(path, bAllocated);
        // A line with 4106 before the tab and an entry of 4096 bytes records 10.
        records[path] = std::stoull(line.substr(0, tab)) - own;
    }
    return records;
}
