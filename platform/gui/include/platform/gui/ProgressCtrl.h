// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Wnd.h"

// A progress bar item ("msctls_progress32" in templates; WS_BORDER frames it).
// The range is kept as given; an empty range (lower == upper) shows an empty
// bar. Positions outside the range are clamped to it.
class CProgressCtrl : public CWnd
{
public:
    // The class name a template names the control by.
    static constexpr const char* kClassName = "msctls_progress32";

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The 16-bit range of the original message, and its 32-bit form.
    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    void GetRange(int& nLower, int& nUpper) const;
    // Returns the previous position.
    int SetPos(int nPos);
    int GetPos() const;

protected:
    void PreSubclassWindow() override { Apply(); }

private:
    void Apply();

    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nPos = 0;
};
