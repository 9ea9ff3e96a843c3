// SPDX-License-Identifier: MIT
#include "platform/gui/FileChooser.h"
#include "vxext/VxExt.h"

#include <cstring>

// Fills a file chooser request, taking null strings as empty, and returns the chosen path as a
// strdup copy that the caller must free, or null when there is none.
char* SelectFile(const char* pszTitle, const char* pszFilterName, const char* pszExt, int bSave)
{
    TFileChooserRequest request;
    request.title = pszTitle ? pszTitle : "";
    request.filterName = pszFilterName ? pszFilterName : "";
    request.extension = pszExt ? pszExt : "";
    request.save = bSave != 0;
    const std::optional<std::string> path = RunFileChooser(request);
    return path ? strdup(path->c_str()) : nullptr;
}
