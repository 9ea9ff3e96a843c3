// SPDX-License-Identifier: MIT
#include "testsupport/DuComparisonTree.h"

#include "testsupport/TempDir.h"

#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

// Fills a temporary directory with cases that make disk usage hard to count, such as hidden,
// sparse and linked files, and throws when a link cannot be made.
void Check(int result, const std::string& what)
{
    if (result != 0)
        throw std::runtime_error("cannot make " + what);
}

} // namespace

void MakeDuComparisonTree(const CTempDir& tmp)
{
    for (const char* d : {"data", ".hid", "skipme/inner", "logs", "links/a", "links/b"})
        tmp.makeDir(d);
    tmp.writeFile("small", "x");
    // Its length is one gibibyte though hardly any blocks are used, so length and usage differ
    // widely.
    tmp.makeSparseFile("sparse", 1LL << 30);
    tmp.writeFile("data/f", std::string(5000, 'f'));
    tmp.writeFile(".hid/h", "hidden");
    tmp.writeFile("skipme/inner/x", "12345");
    tmp.writeFile("logs/a.tmp", "tmp");
    tmp.writeFile("logs/b.txt", "text");
    tmp.writeFile("links/a/f", std::string(3000, 'l'));
    // Three names in two directories share one file of 3000 bytes.
    Check(link((tmp / "links/a/f").c_str(), (tmp / "links/a/f2").c_str()), "links/a/f2");
    Check(link((tmp / "links/a/f").c_str(), (tmp / "links/b/g").c_str()), "links/b/g");
    // The target is relative to the link's own directory, so it leads to the tree's "data".
    Check(symlink("data", (tmp / "ln").c_str()), "ln");
}
