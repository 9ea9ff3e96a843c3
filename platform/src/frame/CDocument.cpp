/*
 * Gives a new document the title Untitled and reports success.
 */
#include "platform/CDocument.h"

BOOL CDocument::OnNewDocument()
{
    SetTitle("Untitled");
    return TRUE;
}
