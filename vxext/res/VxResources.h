// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/ResourceTable.h"

// The library's own resources: the two dialog templates, the pictures and
// the icon, found by number after the program's.
const TResourceTable& VxResourceTable();
