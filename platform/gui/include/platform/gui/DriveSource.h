// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/DriveList.h"

#include <functional>
#include <vector>

// Where the window classes get the machine's drives from: CDriveList::List()
// unless a test has put another source in its place. It lives in the shared
// layer, so a replacement reaches every library of the process.
class CDriveSource
{
public:
    using Source = std::function<std::vector<CDriveList::TDrive>()>;

    static std::vector<CDriveList::TDrive> List();
    // An empty source puts the machine's own back.
    static void Replace(Source source);
};
