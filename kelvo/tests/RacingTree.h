// SPDX-License-Identifier: MIT
#pragma once

#include <random>
#include <string>
#include <vector>

// A tree for walks that race changes to it: a full binary tree of
// directories "d0" and "d1", each holding a one-byte file "f", and beside it
// look-alike markers where moved directories go. A walk that climbed out of
// a moved directory would find "d0" and "d1" there and read their
// "foreign" content.
class CRacingTree
{
public:
    // Makes the tree of nDepth levels below path and adds its directories to dirs.
    static void MakeBinary(const std::string& path, int nDepth, std::vector<std::string>& dirs);
    // Makes the markers below out.
    static void MakeMarkers(const std::string& out);
    // Moves dir out of the tree, removes it, or swaps it for a link to a
    // marker; tag keeps the names of moved directories apart.
    static void MutateOne(const std::string& dir, std::mt19937& random, const std::string& out,
                          const std::string& tag);
    // Forty changes anywhere in the tree, from a fixed seed.
    static void Mutate(unsigned seed, const std::vector<std::string>& dirs, const std::string& out);
    // Whether path is the tree's start or lies below it by names "d0" and "d1" only.
    static bool IsInside(const std::string& path, const std::string& tree);
};
