// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/DC.h"

class CWnd;

// The context of a paint handler: draws on the window being painted, clipped
// to it. Only valid inside OnPaint (Qt paints widgets in paint events only).
class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    // The part of the window to paint, in client coordinates.
    CRect m_rcPaint;
};
