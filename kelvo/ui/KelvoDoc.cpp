/*
 * Leaves starting a new document to the base class alone.
 */
#include "kelvo/ui/KelvoDoc.h"

BOOL CKelvoDoc::OnNewDocument()
{
    return CDocument::OnNewDocument();
}
