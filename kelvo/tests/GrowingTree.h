// SPDX-License-Identifier: MIT
#pragma once

#include "testsupport/TempDir.h"

#include <string>
#include <unistd.h>

// The tree t below tmp that the history's tests save and compare: g (3000
// bytes) in t, f (1000) in t/A, h (2000) in t/A/B. ChangeGrowingTree then
// makes A grow by 500 bytes, takes A/B with its bytes away and adds C with
// 5000.
inline void MakeGrowingTree(const CTempDir& tmp)
{
    tmp.makeDir("t/A/B");
    tmp.writeFile("t/g", std::string(3000, 'g'));
    tmp.writeFile("t/A/f", std::string(1000, 'f'));
    tmp.writeFile("t/A/B/h", std::string(2000, 'h'));
}

inline void ChangeGrowingTree(const CTempDir& tmp)
{
    unlink((tmp / "t/A/B/h").c_str());
    rmdir((tmp / "t/A/B").c_str());
    tmp.writeFile("t/A/f", std::string(1500, 'f'));
    tmp.makeDir("t/C");
    tmp.writeFile("t/C/x", std::string(5000, 'x'));
}
