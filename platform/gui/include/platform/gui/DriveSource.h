// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/DriveList.h"

#include <functional>
#include <vector>

// Where the window classes get the machine's drives from: DriveList::List()
// unless a test has put another source in its place. It lives in the shared
// layer, so a replacement reaches every library of the process.
class DriveSource
{
public:
    using Source = std::function<std::vector<DriveList::Drive>()>;

    static std::vector<DriveList::Drive> List();
    // An empty source puts the machine's own back.
    static void Replace(Source source);
};
