// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Wnd.h"

class CView;

// Two panes with a bar between them that the user drags: the frame's view
// and a second window, beside it or under it.
class CSplitterWnd : public CWnd
{
public:
    // Puts the splitter where pView lies in its frame, with the view as the
    // first pane; FALSE when the view has no window or is split already.
    BOOL CreateAroundView(CView* pView, BOOL bUnder);
    // Moves pPane (a window of its own) in as the second pane, which takes
    // nShare percent of the width (or height) while it shows; the pane takes
    // the focus on a click or Tab and hears the pointer move over it.
    BOOL AddPane(CWnd* pPane, int nShare);
};
