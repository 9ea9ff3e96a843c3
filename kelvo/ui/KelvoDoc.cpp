#include "KelvoDoc.h"

BOOL CKelvoDoc::OnNewDocument()
{
    return CDocument::OnNewDocument();
}
