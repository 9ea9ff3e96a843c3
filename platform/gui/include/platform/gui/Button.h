// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/DrawItemStruct.h"
#include "platform/gui/Wnd.h"

#include <deque>

// A button item ("BUTTON" in templates): push button, check box, radio
// button or group box, by its BS_ style.
//
// An owner-drawn button (BS_OWNERDRAW) is painted by DrawItem only. The
// requests come when the original platform sent them: ODA_DRAWENTIRE when
// the button is shown or resized, ODA_SELECT when it is pressed and released
// (ODS_SELECTED while down), ODA_FOCUS when it gains and loses the focus
// (ODS_FOCUS while it has it). A request is drawn at the next paint, in
// order; a paint with no new request replays the last one, since every
// request paints the whole item.
class CButton : public CWnd
{
public:
    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // ODS_SELECTED-like: non-zero while the button is down.
    UINT GetState() const;

    // Owner-drawn buttons override this; the base draws nothing.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    void PreSubclassWindow() override;
    BOOL DispatchEvent(QEvent* pEvent) override;

private:
    bool IsOwnerDraw() const;
    void Request(UINT nAction);
    void PaintRequests();

    struct TDrawRequest
    {
        UINT action;
        UINT state;
    };
    std::deque<TDrawRequest> m_pending;
    TDrawRequest m_last{ODA_DRAWENTIRE, 0};
};
