// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/GuiTypes.h"

class CWnd;

// The context of one data exchange: towards the controls
// (m_bSaveAndValidate FALSE) or back into the members (TRUE). A DDX_ function
// that finds bad input tells the user, puts the focus on the control and
// calls Fail(); the exchange then stops at the next DDX_ call and UpdateData
// returns FALSE.
class CDataExchange
{
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
    {
    }

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd; // not owned

    // The control nIDC of the dialog; null (and a trace line) when missing.
    HWND PrepareCtrl(int nIDC);
    void Fail() { m_bFailed = true; }
    bool Failed() const { return m_bFailed; }

private:
    bool m_bFailed = false;
};
