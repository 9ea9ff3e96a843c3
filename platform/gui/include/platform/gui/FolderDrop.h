// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/String.h"

#include <QObject>
#include <functional>

class CWnd;
class QWidget;

// Takes folders dropped on a window: of the local paths dropped, the last,
// as of the paths on a command line, goes to the handler; anything else is
// not taken.
class CFolderDrop : public QObject
{
public:
    using Handler = std::function<void(const CString& strPath)>;

    // Takes the drops on pWnd's top-level window; lives as long as it.
    static void Attach(CWnd* pWnd, Handler onDrop);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    CFolderDrop(QWidget* pWindow, Handler onDrop);

    Handler m_onDrop;
};
