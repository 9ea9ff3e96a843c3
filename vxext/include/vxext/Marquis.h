// SPDX-License-Identifier: MIT
#pragma once

#include "vxext/ColorStatic.h"

// A one-line band that scrolls its window text one character per step, to
// the left or the right, over a solid background inside an optional frame.
// The text and the step rate are taken at the first paint.
class VXEXT_API CMarquis : public CColorStatic
{
public:
    // nFrameType: 0 none, 1 box, 2 sunken edge. nScrollDir: 0 stopped,
    // 1 left, 2 right. nScrollTime: steps per second.
    CMarquis(const char* pszFontName = g_szVxDefaultFont, int nFontSize = 16,
             COLORREF crFontColor = RGB(0, 0, 0), COLORREF crBackColor = RGB(191, 191, 191),
             int bBold = 0, int bItalic = 0, int bUnderline = 0, int nShadow = 0,
             int nFrameType = 0, int nScrollDir = 1, int nScrollTime = 4);
    ~CMarquis() override;

    void SetAttribs(const char* pszFontName, int nFontSize, COLORREF crFontColor,
                    COLORREF crBackColor, int bBold, int bItalic, int bUnderline, int nShadow,
                    int nFrameType, int nScrollDir, int nScrollTime);
    void SetFrameType(int nFrameType);
    void SetScrollDir(int nScrollDir);
    void SetScrollTime(int nScrollTime);
    void SetBackColor(COLORREF crBackColor);

    int GetFrameType() const { return m_nFrameType; }
    int GetScrollDir() const { return m_nScrollDir; }
    int GetScrollTime() const { return m_nScrollTime; }
    COLORREF GetBackColor() const { return m_crBackColor; }

    // The timer interval for a scroll time: 1000 / time ms, with a time of
    // at least 1 so that no division by zero can happen. Inline, so it is
    // compiled where it is used and not exported.
    static UINT IntervalFor(int nScrollTime)
    {
        return static_cast<UINT>(nScrollTime < 1 ? 1000 : 1000 / nScrollTime);
    }

protected:
    void OnPaint() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnDestroy() override;

private:
    VXEXT_LOCAL void DrawFrame(CDC* pDC, const CRect& rc) const;
    VXEXT_LOCAL void Step();

    int m_nFrameType;
    int m_nScrollDir;
    int m_nScrollTime;
    COLORREF m_crBackColor;
    UINT_PTR m_nTimer = 0; // the running timer; 0 until the first paint started it
    CString m_strText;     // the window text as captured, rotated per step
    int m_nTextLen = 0;
};
