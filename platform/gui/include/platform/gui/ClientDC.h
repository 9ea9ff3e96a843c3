// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/DC.h"

#include <QImage>

class CWnd;

// A context for a window outside its paint handler. Qt draws on widgets only
// in paint events, so this context is for measuring (text extents in the
// selected font); what it draws lands on a scratch surface of the window's
// size that is never shown; a component that wants to show something invalidates the
// window and draws in OnPaint.
class CClientDC : public CDC
{
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

private:
    QImage m_scratch;
};
