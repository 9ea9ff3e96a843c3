// SPDX-License-Identifier: MIT
#include "HelpWindow.h"

#include <QKeySequence>
#include <QShortcut>
#include <QUrl>

namespace {

// Shows a help page in a single reusable window. Show builds it only when none exists, then brings
// it to the front, so a path given while one is open is not loaded. Closing deletes the window,
// which clears the QPointer, and the next Show starts afresh.
constexpr int kWidth = 560;
constexpr int kHeight = 600;

QUrl UrlOf(const QString& path)
{
    // ":/help/a.html" becomes "qrc:/help/a.html"; other paths are taken as files.
    return path.startsWith(QLatin1Char(':')) ? QUrl(QLatin1String("qrc") + path)
                                             : QUrl::fromLocalFile(path);
}

} // namespace

CHelpWindow::CHelpWindow(const QString& path, QWidget* pOwner) : QTextBrowser(pOwner)
{
    // Having an owner would otherwise embed the browser in it as a child widget.
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setOpenLinks(true);
    setSource(UrlOf(path));
    // Read after setSource, since the title comes from the loaded page.
    setWindowTitle(documentTitle());
    resize(kWidth, kHeight);
    // The keys that close a reading window elsewhere on the desktop.
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, &QWidget::close);
}

CHelpWindow* CHelpWindow::Show(const char* pszPath, QWidget* pOwner)
{
    if (!s_pCurrent)
        s_pCurrent = new CHelpWindow(QString::fromUtf8(pszPath), pOwner);
    s_pCurrent->show();
    s_pCurrent->raise();
    s_pCurrent->activateWindow();
    return s_pCurrent;
}

void CHelpWindow::Close()
{
    if (s_pCurrent)
        s_pCurrent->close();
}
