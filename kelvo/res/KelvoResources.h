// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/ResourceTable.h"

// The program's menu, accelerators, strings, dialogs and icon, registered as
// the program's table of the resource search.
const TResourceTable& KelvoResources();
