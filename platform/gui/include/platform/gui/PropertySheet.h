// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Button.h"
#include "platform/gui/Wnd.h"

#include <vector>

class CPropertyPage;
class QEventLoop;

// Wizard buttons (PSM_SETWIZBUTTONS's lParam): Back and Next enabled, Finish
// shown in place of Next, or Finish shown disabled.
constexpr DWORD PSWIZB_BACK = 0x1;
constexpr DWORD PSWIZB_NEXT = 0x2;
constexpr DWORD PSWIZB_FINISH = 0x4;
constexpr DWORD PSWIZB_DISABLEDFINISH = 0x8;
constexpr UINT PSM_SETWIZBUTTONS = WM_USER + 112;

// The sheet's own buttons, by control id (GetDlgItem on the sheet).
constexpr int ID_WIZBACK = 0x3023;
constexpr int ID_WIZNEXT = 0x3024;
constexpr int ID_WIZFINISH = 0x3025;

// PressButton's buttons.
constexpr int PSBTN_BACK = 0;
constexpr int PSBTN_NEXT = 1;
constexpr int PSBTN_FINISH = 2;
constexpr int PSBTN_CANCEL = 5;

// A property sheet in wizard mode: one page at a time above a row of
// buttons ("< Back", "Next >" or "Finish", "Cancel"), the active page's
// caption as the window's title. Only the wizard form is built: DoModal and
// Create refuse a sheet that was not switched to it.
//
// The pages are not owned; they must stay alive while they are added. The
// close box and Escape act as Cancel and, like it, do nothing while Cancel is
// disabled; Enter presses Finish where it is shown, else Next.
class CPropertySheet : public CWnd
{
public:
    CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return m_nActive; }
    int GetPageIndex(const CPropertyPage* pPage) const;
    BOOL SetActivePage(int nPage);

    void SetWizardMode() { m_bWizard = true; }
    // Sends PSM_SETWIZBUTTONS to the sheet.
    void SetWizardButtons(DWORD dwFlags);
    // As a click on the button; nothing when it is disabled or hidden.
    void PressButton(int nButton);

    // ID_WIZFINISH or IDCANCEL; -1 when the sheet cannot be shown.
    int DoModal();
    // Modeless: shows the sheet at its first page; DestroyWindow ends it.
    BOOL Create(CWnd* pParentWnd = nullptr);
    // Closes the sheet; a modal run returns nResult.
    void EndDialog(int nResult);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;
    BOOL DispatchEvent(QEvent* pEvent) override;

private:
    BOOL BuildWindow(CWnd* pParentWnd);
    void LayOut();
    void CentreOver(CWnd* pParentWnd);
    void ApplyButtons(DWORD dwFlags);
    void OnBack();
    void OnNext();
    void OnFinish();
    void OnCancelButton();
    // Moves from the active page to the one a Next or Back answer names.
    void Follow(LRESULT nAnswer, int nNeighbour);
    int IndexOfTemplate(UINT nIDTemplate) const;
    BOOL Activate(int nPage, int nFrom);

    CString m_strCaption;
    CWnd* m_pParentWnd; // not owned; may be null
    UINT m_nStartPage;
    bool m_bWizard = false;
    std::vector<CPropertyPage*> m_pages; // not owned
    int m_nActive = -1;
    int m_nModalResult = IDCANCEL;
    bool m_bModal = false;
    QEventLoop* m_pLoop = nullptr; // the modal run's loop, while it runs
    HWND m_hPageArea = nullptr;    // child of m_hWnd that holds the pages
    CButton m_btnBack;
    CButton m_btnNext;
    CButton m_btnFinish;
    CButton m_btnCancel;
};
