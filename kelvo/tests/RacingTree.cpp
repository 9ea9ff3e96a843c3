// SPDX-License-Identifier: MIT
#include "kelvo/tests/RacingTree.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

void WriteFile(const std::string& path, const char* content)
{
    std::ofstream file(path, std::ios::binary);
    file << content;
    // A failed assertion returns from this function alone; the caller carries on.
    ASSERT_TRUE(file.good()) << path;
}

} // namespace

void CRacingTree::MakeBinary(const std::string& path, int nDepth, std::vector<std::string>& dirs)
{
    // Written before the depth check, so the deepest directories get their file too. Depth 2 gives
    // 7 files and 6 entries in dirs: path itself must exist already and is not added.
    WriteFile(path + "/f", "1");
    if (nDepth == 0)
        return;
    for (const char* name : {"d0", "d1"}) {
        const std::string sub = path + "/" + name;
        ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
        dirs.push_back(sub);
        MakeBinary(sub, nDepth - 1, dirs);
    }
}

void CRacingTree::MakeMarkers(const std::string& out)
{
    for (const char* marker : {"/m0", "/m1"})
        for (const char* name : {"/d0", "/d1"}) {
            const std::string dir = out + marker + name;
            ASSERT_NO_THROW(std::filesystem::create_directories(dir + "/foreign"));
            // Three bytes, where a file of the tree holds one, so foreign content also shows in a
            // sum of sizes.
            WriteFile(dir + "/foreign-file", "xyz");
        }
}

void CRacingTree::MutateOne(const std::string& dir, std::mt19937& random, const std::string& out,
                            const std::string& tag)
{
    const std::string marker = out + (random() % 2 ? "/m1" : "/m0");
    std::error_code error;
    switch (random() % 3) {
    // The result is dropped on purpose: an earlier change may have taken dir or a parent of it
    // away already.
    case 0:
        (void)!rename(dir.c_str(), (marker + "/moved-" + tag).c_str());
        break;
    case 1:
        // The overload with an error code does not throw when dir is already gone.
        std::filesystem::remove_all(dir, error);
        break;
    default:
        // The link needs the name free, so it is made only after the rename has succeeded.
        if (rename(dir.c_str(), (out + "/away-" + tag).c_str()) == 0)
            (void)!symlink(marker.c_str(), dir.c_str());
    }
}

void CRacingTree::Mutate(unsigned seed, const std::vector<std::string>& dirs,
                         const std::string& out)
{
    std::mt19937 random(seed);
    for (int i = 0; i < 40; ++i) {
        // dirs must not be empty, as its size is the divisor. The seed fixes the choices, not
        // their timing against the walk.
        MutateOne(dirs[random() % dirs.size()], random, out, "t" + std::to_string(i));
        std::this_thread::yield();
    }
}

bool CRacingTree::IsInside(const std::string& path, const std::string& tree)
{
    // Each level adds three bytes: with tree "/t", "/t/d0/d1" leaves 6, two steps, while "/t/d0/f"
    // leaves 5 and fails. The prefix is tested first, so the subtraction cannot wrap. tree is
    // given without a trailing slash.
    if (path.rfind(tree, 0) != 0 || (path.size() - tree.size()) % 3 != 0)
        return false;
    for (std::size_t from = tree.size(); from < path.size(); from += 3)
        if (path.compare(from, 3, "/d0") != 0 && path.compare(from, 3, "/d1") != 0)
            return false;
    return true;
}
