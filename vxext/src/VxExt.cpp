// SPDX-License-Identifier: MIT
// The library's entry and exit, and its shared constant.
#include "vxext/VxExt.h"

#include "platform/gui/ResourceRegistry.h"
#include "platform/gui/Trace.h"
#include "vxext/res/VxResources.h"

const char g_szVxDefaultFont[] = "Arial";

namespace {

// At load, before the program's own initialisation: from here on a lookup
// by number that the program cannot satisfy continues in this library.
__attribute__((constructor)) void VxExtAttach()
{
    TRACE("VXEXT.DLL Initializing!\n");
    CResourceRegistry::AddExtension("VxExt", &VxResourceTable);
}

// The registry keeps the entry until the process ends; nothing to undo.
__attribute__((destructor)) void VxExtDetach()
{
    TRACE("VXEXT.DLL Terminating!\n");
}

} // namespace
