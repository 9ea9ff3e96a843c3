// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/GuiTypes.h"

class CWnd;

// A modal message box with the application's title as caption (unless one
// is given). nType: MB_OK, MB_OKCANCEL, MB_YESNO or MB_YESNOCANCEL with an
// MB_ICON... bit. Returns IDOK, IDCANCEL, IDYES or IDNO.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text is string nIDPrompt of the resource search.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxShowMessageBox(CWnd* pParent, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType);
