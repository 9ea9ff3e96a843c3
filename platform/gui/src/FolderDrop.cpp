// SPDX-License-Identifier: MIT
#include "platform/gui/FolderDrop.h"

#include "platform/gui/QtConvert.h"
#include "platform/gui/Wnd.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <utility>

namespace {

// The last local file among the dropped URLs; empty for none.
QString LastLocalPath(const QMimeData* pData)
{
    QString path;
    if (pData && pData->hasUrls())
        for (const QUrl& url : pData->urls())
            if (url.isLocalFile())
                path = url.toLocalFile();
    return path;
}

} // namespace

CFolderDrop::CFolderDrop(QWidget* pWindow, Handler onDrop)
    : QObject(pWindow), m_onDrop(std::move(onDrop))
{
}

void CFolderDrop::Attach(CWnd* pWnd, Handler onDrop)
{
    QWidget* pWindow = pWnd->m_hWnd->window();
    pWindow->setAcceptDrops(true);
    pWindow->installEventFilter(new CFolderDrop(pWindow, std::move(onDrop)));
}

bool CFolderDrop::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    const QEvent::Type type = pEvent->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(pWatched, pEvent);
    auto* pDrop = static_cast<QDropEvent*>(pEvent);
    const QString path = LastLocalPath(pDrop->mimeData());
    if (path.isEmpty()) {
        pDrop->ignore();
        return true;
    }
    pDrop->acceptProposedAction();
    // After the drop has ended, so the program the folder came from is not
    // kept waiting for the scan.
    if (type == QEvent::Drop)
        QTimer::singleShot(0, this, [this, path] { m_onDrop(FromQString(path)); });
    return true;
}
