// SPDX-License-Identifier: MIT
#include "platform/gui/Ddx.h"

#include "ButtonCheck.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/Wnd.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// The window object of item nIDC, null when the exchange failed or the item
// is missing.
CWnd* Item(CDataExchange* pDX, int nIDC)
{
    // After one refusal the remaining DDX_Text and DDX_Check calls of the same exchange get null
    // here and leave their values alone.
    if (pDX->Failed())
        return nullptr;
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    return hWnd ? CWnd::FromHandle(hWnd) : nullptr;
}

// Accepts leading white space, which strtol skips, and trailing blanks or tabs: " 12 " gives 12,
// while "", "12a" and out-of-range numbers are refused. On refusal value keeps its old content.
bool ParseInt(const CString& text, int& value)
{
    const char* p = text.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // refuse a good number.
    errno = 0;
    const long parsed = std::strtol(p, &end, 10);
    if (end == p || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end != '\0')
        return false;
    value = static_cast<int>(parsed);
    return true;
}

// The focus moves after the message box has closed, putting the user back in the refused control.
// Fail then makes UpdateData return FALSE, so OnOK keeps the dialog open.
void Refuse(CDataExchange* pDX, CWnd* pItem, LPCTSTR lpszPrompt)
{
    AfxShowMessageBox(pDX->m_pDlgWnd, lpszPrompt, nullptr, MB_OK | MB_ICONEXCLAMATION);
    pItem->SetFocus();
    pDX->Fail();
}

// The longest prefix of text below nMaxLen bytes that does not split a
// UTF-8 sequence.
std::size_t CutLength(const CString& text, int nMaxLen)
{
    // One byte stays free for the terminator, so nMaxLen must be at least 1.
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(text.GetLength()),
                                          static_cast<std::size_t>(nMaxLen - 1));
    // Steps back while the first byte left out is a continuation byte. With bytes 61 C3 A9 and
    // nMaxLen 3, n starts at 2, sees A9, and drops to 1, keeping just the "a".
    while (n > 0 && n < static_cast<std::size_t>(text.GetLength()) &&
           (static_cast<unsigned char>(text[static_cast<int>(n)]) & 0xC0) == 0x80)
        --n;
    return n;
}

} // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    CWnd* pItem = Item(pDX, nIDC);
    if (!pItem)
        return;
    if (pDX->m_bSaveAndValidate)
        pItem->GetWindowText(value);
    else
        pItem->SetWindowText(value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    CWnd* pItem = Item(pDX, nIDC);
    if (!pItem)
        return;
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        text.Format("%d", value);
        pItem->SetWindowText(text);
        return;
    }
    CString text;
    pItem->GetWindowText(text);
    if (!ParseInt(text, value))
        Refuse(pDX, pItem, "Please enter an integer.");
}

void DDX_Text(CDataExchange* pDX, int nIDC, char* value, int nMaxLen)
{
    CWnd* pItem = Item(pDX, nIDC);
    if (!pItem || nMaxLen <= 0)
        return;
    if (!pDX->m_bSaveAndValidate) {
        pItem->SetWindowText(value);
        return;
    }
    CString text;
    pItem->GetWindowText(text);
    const std::size_t n = CutLength(text, nMaxLen);
    std::memcpy(value, text.c_str(), n);
    value[n] = '\0';
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    CWnd* pItem = Item(pDX, nIDC);
    if (!pItem)
        return;
    if (pDX->m_bSaveAndValidate)
        value = ButtonCheck(pItem->m_hWnd);
    else
        SetButtonCheck(pItem->m_hWnd, value);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // A control attached by an earlier exchange is not subclassed again, so repeated UpdateData
    // calls are harmless here.
    if (rControl.m_hWnd || pDX->Failed())
        return;
    // The handle is ignored: this call serves to trace a missing item.
    if (!rControl.SubclassDlgItem(static_cast<UINT>(nIDC), pDX->m_pDlgWnd))
        pDX->PrepareCtrl(nIDC);
}
