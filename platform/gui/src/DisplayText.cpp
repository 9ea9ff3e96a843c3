// SPDX-License-Identifier: MIT
#include "platform/gui/DisplayText.h"

#include "platform/gui/QtConvert.h"

#include <QStringDecoder>

// Decodes file bytes as UTF-8, or wholly as Latin-1 when any sequence is invalid, then turns CRLF
// line ends into LF.
CString CDisplayText::FromFileBytes(const CString& bytes)
{
    const QByteArray raw = QByteArray::fromStdString(bytes.str());
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(raw);
    if (utf8.hasError())
        text = QString::fromLatin1(raw);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return FromQString(text);
}
