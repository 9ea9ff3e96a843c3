// SPDX-License-Identifier: MIT
#include "platform/gui/Clipboard.h"

#include "platform/gui/QtConvert.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <memory>

// Passes text to and from the system clipboard through Qt. A path goes out in two forms at once,
// plain text and a URI list, and the receiving program takes the one it understands.
void CClipboard::SetText(const CString& strText)
{
    QGuiApplication::clipboard()->setText(ToQString(strText));
}

void CClipboard::SetPath(const CString& strText, const std::string& strUrl)
{
    auto pData = std::make_unique<QMimeData>();
    pData->setText(ToQString(strText));
    // The URI list format ends its lines with CR LF.
    pData->setData("text/uri-list", QByteArray::fromStdString(strUrl + "\r\n"));
    QGuiApplication::clipboard()->setMimeData(pData.release()); // the clipboard owns it
}

CString CClipboard::GetText()
{
    return FromQString(QGuiApplication::clipboard()->text());
}
