// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/ResourceTable.h"

// The installer's dialogs, pictures, icon and strings; the program registers
// it as its own table at start-up.
const TResourceTable& SetupResourceTable();
