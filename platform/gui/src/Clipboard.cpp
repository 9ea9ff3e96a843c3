// SPDX-License-Identifier: MIT
#include "platform/gui/Clipboard.h"

#include "platform/gui/QtConvert.h"

#include <QClipboard>
#include <QGuiApplication>

void CClipboard::SetText(const CString& strText)
{
    QGuiApplication::clipboard()->setText(ToQString(strText));
}

CString CClipboard::GetText()
{
    return FromQString(QGuiApplication::clipboard()->text());
}
