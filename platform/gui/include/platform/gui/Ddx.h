// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/String.h"
#include "platform/gui/DataExchange.h"

class CWnd;

// Data exchange by control id, called from DoDataExchange. Each does nothing
// once the exchange has failed.

// Window text <-> value. The int form refuses text that is not a whole
// number ("Please enter an integer.").
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
// A fixed buffer of nMaxLen bytes including the terminating zero; longer
// text is cut at a character boundary.
void DDX_Text(CDataExchange* pDX, int nIDC, char* value, int nMaxLen);
// Check box state <-> BST_UNCHECKED/BST_CHECKED/BST_INDETERMINATE.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// Attaches rControl to item nIDC the first time (SubclassDlgItem).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
