// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/String.h"
#include "platform/gui/Dialog.h"

// Asks before a permanent deletion, with the text given (what goes, how much
// of it, that it cannot be undone). Cancel is the default button and has the
// focus, so that Enter or Escape keeps everything; IDOK only from "Delete".
class CConfirmDeleteDlg : public CDialog
{
public:
    CConfirmDeleteDlg(CString strText, CWnd* pParent);

protected:
    BOOL OnInitDialog() override;

private:
    CString m_strText;
};
