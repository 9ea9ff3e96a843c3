// SPDX-License-Identifier: MIT
#pragma once

// Marks what the library exports. Everything else in it is hidden (the
// library is built with hidden visibility), so the exported interface is
// exactly what carries this mark.
#define VXEXT_API __attribute__((visibility("default")))

// Marks a member of an exported class that stays inside the library: the
// private helpers, which are no part of the interface programs bind.
#define VXEXT_LOCAL __attribute__((visibility("hidden")))
