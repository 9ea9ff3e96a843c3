// SPDX-License-Identifier: MIT
#include "setup/ui/MessageBoxPrompt.h"

#include "platform/gui/MessageBox.h"

// Puts messages and questions in modal message boxes, so each call blocks until the user has
// answered.
void CMessageBoxPrompt::ShowMessage(const CString& strText)
{
    AfxMessageBox(strText.c_str(), MB_OK);
}

BOOL CMessageBoxPrompt::AskYesNo(const CString& strText)
{
    return AfxMessageBox(strText.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}
