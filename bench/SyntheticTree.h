// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/DirList.h"

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

// A tree like a real disk's, in post-order: /home/userU/projectP/src/moduleI
// for nModules modules spread at random over 50 users and 1,000 projects each,
// with every directory above them. Sizes with many ties: a fifth empty, the
// rest spread over a few hundred thousand values.
class CSyntheticTree
{
public:
    // nNameBytes: the bytes of all names, the part of the table's memory
    // that no layout can save. bIdentities: each record with a device and
    // inode, as a scan keeps them.
    static CDirList Make(int nModules, std::size_t& nNameBytes, bool bIdentities = false)
    {
        std::mt19937_64 rng(42);
        std::map<std::pair<int, int>, std::vector<int>> modulesOf;
        for (int i = 0; i < nModules; ++i) {
            const int user = static_cast<int>(rng() % 50);
            const int project = static_cast<int>(rng() % 1000);
            modulesOf[{user, project}].push_back(i);
        }
        CDirList dirs;
        nNameBytes = 0;
        const auto append = [&](int depth, const std::string& name) {
            nNameBytes += name.size();
            const std::uint64_t qwSize = rng() % 5 == 0 ? 0 : rng() % 300000;
            if (bIdentities)
                dirs.Append(depth, name, qwSize, {1, static_cast<std::uint64_t>(dirs.GetCount())});
            else
                dirs.Append(depth, name, qwSize);
        };
        for (auto it = modulesOf.begin(); it != modulesOf.end(); ++it) {
            const auto [user, project] = it->first;
            for (int module : it->second)
                append(4, "module" + std::to_string(module));
            append(3, "src");
            append(2, "project" + std::to_string(project));
            const auto next = std::next(it);
            if (next == modulesOf.end() || next->first.first != user)
                append(1, "user" + std::to_string(user));
        }
        append(0, "/home");
        return dirs;
    }
};
