// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/DataExchange.h"
#include "platform/gui/Wnd.h"

// A dialog built from template nIDTemplate of the resource search. DoModal
// builds the window, runs OnInitDialog (whose base moves the members to the
// controls), runs until EndDialog and destroys the window; a new run builds it
// anew. OK (id IDOK, also Enter) runs OnOK, Cancel, Escape and the close box
// run OnCancel. Commands of other controls go to the command table.
class CDialog : public CWnd
{
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // IDOK, IDCANCEL or what EndDialog was given; -1 when the template is
    // missing or is a child template.
    virtual int DoModal();
    // Modeless: builds the window, runs OnInitDialog and shows it when the
    // template says WS_VISIBLE. DestroyWindow ends it. A WS_CHILD template
    // is built inside pParentWnd's window (a page of a sheet), at (0, 0).
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    void EndDialog(int nResult);
    // Moves data between members and controls; FALSE when a value was refused.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    // Dialog units of the dialog's font to pixels.
    void MapDialogRect(LPRECT lpRect) const;
    UINT GetTemplateID() const { return m_nIDTemplate; }

    BOOL OnCmdMsg(UINT nID, int nCode) override;

protected:
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX);
    void OnClose() override;

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd; // not owned; may be null

private:
    BOOL BuildWindow(CWnd* pParentWnd, bool bModal);

    int m_nModalResult = IDCANCEL;
    bool m_bEnded = false; // EndDialog ran (perhaps before the loop started)
    int m_nBaseX = 0;
    int m_nBaseY = 0;
};
