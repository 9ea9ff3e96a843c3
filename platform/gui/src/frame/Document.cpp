// SPDX-License-Identifier: MIT
#include "platform/gui/Document.h"

// Titles a new document "Untitled" and reports success to the caller.
BOOL CDocument::OnNewDocument()
{
    SetTitle("Untitled");
    return TRUE;
}
