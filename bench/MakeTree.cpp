// SPDX-License-Identifier: MIT
// Builds the synthetic trees of the benchmarks. Files are sparse, so a tree
// is quick to make and takes almost no disk; their sizes are pseudo-random and
// the same on every run. Every directory is made and entered relative to its
// parent's descriptor, so no path ever grows past a name and the deep tree is
// made as easily as the wide ones.
//
//   make-tree [--shape=NAME] DIR      (DIR must not exist)
//
// Shapes (directories below DIR; each holds 10 files, DIR itself none):
//   default  20 x 10 x 100            20,220 directories,    202,200 files
//   100k     10 x 10 x 100            10,110 directories,    101,100 files
//   1m       10 x 100 x 100          101,010 directories,  1,010,100 files
//   4m       40 x 100 x 100          404,040 directories,  4,040,400 files
//   deep     100,000 levels of one directory "d" each, holding one file
//   empty    200 x 1,000                200,200 directories, no file
//   wide     one directory holding 1,000,000 files
#include "platform/base/FileDescriptor.h"

#include <array>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

struct TShape
{
    std::string_view name;
    std::array<int, 3> fanouts; // sub-directories a directory has on each level; 0: a chain
    int nFilesPerDir;
    int nDepth; // levels of the chain when fanouts[0] is 0
};

constexpr std::array<TShape, 7> kShapes = {{
    {"default", {20, 10, 100}, 10, 0},
    {"100k", {10, 10, 100}, 10, 0},
    {"1m", {10, 100, 100}, 10, 0},
    {"4m", {40, 100, 100}, 10, 0},
    {"deep", {0, 0, 0}, 1, 100000},
    {"empty", {200, 1000, 0}, 0, 0},
    {"wide", {1, 0, 0}, 1000000, 0},
}};

constexpr std::array<const char*, 3> kLevelNames = {"top", "middle", "leaf"};

unsigned long long g_seed = 88172645463325252ULL;

unsigned long long NextRandom()
{
    g_seed ^= g_seed << 13;
    g_seed ^= g_seed >> 7;
    g_seed ^= g_seed << 17;
    return g_seed;
}

bool MakeFiles(int dirFd, int nFiles)
{
    for (int f = 0; f < nFiles; ++f) {
        const std::string name = "file" + std::to_string(f) + ".dat";
        const CFileDescriptor file(
            openat(dirFd, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (!file.IsOpen() || ftruncate(file.get(), static_cast<off_t>(NextRandom() % 200000)) != 0)
            return false;
    }
    return true;
}

// Makes the directory name in parentFd and opens it; not open on failure.
CFileDescriptor MakeDir(int parentFd, const char* name)
{
    if (mkdirat(parentFd, name, 0755) != 0)
        return CFileDescriptor();
    return CFileDescriptor(openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// Makes the sub-directories of level `level` and below in dirFd, each with
// its files before its own sub-directories.
bool MakeLevels(int dirFd, const TShape& shape, std::size_t level)
{
    if (level == shape.fanouts.size())
        return true;
    for (int i = 0; i < shape.fanouts[level]; ++i) {
        const std::string name = kLevelNames[level] + std::to_string(i);
        const CFileDescriptor dir = MakeDir(dirFd, name.c_str());
        if (!dir.IsOpen() || !MakeFiles(dir.get(), shape.nFilesPerDir) ||
            !MakeLevels(dir.get(), shape, level + 1))
            return false;
    }
    return true;
}

bool MakeChain(CFileDescriptor dir, const TShape& shape)
{
    for (int level = 0; level < shape.nDepth; ++level) {
        dir = MakeDir(dir.get(), "d");
        if (!dir.IsOpen() || !MakeFiles(dir.get(), shape.nFilesPerDir))
            return false;
    }
    return true;
}

const TShape* FindShape(std::string_view name)
{
    for (const TShape& shape : kShapes) {
        if (shape.name == name)
            return &shape;
    }
    return nullptr;
}

int Usage()
{
    std::fprintf(stderr, "usage: make-tree [--shape=default|100k|1m|4m|deep|empty|wide] DIR"
                         " (DIR must not exist)\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    constexpr std::string_view kShapeOption = "--shape=";
    const TShape* shape = &kShapes[0];
    if (argc == 3 && std::string_view(argv[1]).starts_with(kShapeOption))
        shape = FindShape(std::string_view(argv[1]).substr(kShapeOption.size()));
    else if (argc != 2)
        return Usage();
    const char* root = argv[argc - 1];
    if (shape == nullptr || root[0] == '-')
        return Usage();
    CFileDescriptor dir = MakeDir(AT_FDCWD, root);
    const bool ok = dir.IsOpen() && (shape->fanouts[0] == 0 ? MakeChain(std::move(dir), *shape)
                                                            : MakeLevels(dir.get(), *shape, 0));
    if (!ok) {
        std::perror(root);
        return 1;
    }
    return 0;
}
