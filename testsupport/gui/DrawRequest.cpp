// SPDX-License-Identifier: MIT
#include "testsupport/gui/DrawRequest.h"

#include "platform/gui/Button.h"
#include "platform/gui/DC.h"
#include "testsupport/gui/Pixels.h"

// Calls the button's DrawItem directly with a hand-filled request, so no paint event is needed.
// The context is attached to the image for the call and released before the image is returned.
QImage DrawRequest(CButton& rButton, UINT nAction, UINT nState, int nWidth, int nHeight,
                   COLORREF crBack)
{
    QImage image = Filled(nWidth, nHeight, crBack);
    CDC dc;
    dc.AttachDevice(&image);
    DRAWITEMSTRUCT request{
        ODT_BUTTON, 10, 0, nAction, nState, rButton.m_hWnd, &dc, RECT{0, 0, nWidth, nHeight}, 0};
    rButton.DrawItem(&request);
    dc.ReleaseDevice();
    return image;
}
