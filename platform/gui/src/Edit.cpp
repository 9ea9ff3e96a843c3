// SPDX-License-Identifier: MIT
#include "platform/gui/Edit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

// Creates edit controls and selects text in them, handling both one-line and multi-line Qt
// editors.
BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("EDIT", "", dwStyle, rect, pParentWnd, nID);
}

void CEdit::SetSel(int nStartChar, int nEndChar)
{
    if (auto* pLine = qobject_cast<QLineEdit*>(m_hWnd)) {
        const int end = nEndChar < 0 ? static_cast<int>(pLine->text().size()) : nEndChar;
        // QLineEdit wants a length, not an end: 2 to 5 becomes start 2, length 3.
        pLine->setSelection(nStartChar, end - nStartChar);
    } else if (auto* pText = qobject_cast<QPlainTextEdit*>(m_hWnd)) {
        QTextCursor cursor = pText->textCursor();
        // This drops the old anchor at the start; KeepAnchor below then stretches the selection
        // from it.
        cursor.setPosition(nStartChar);
        if (nEndChar < 0)
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        else
            cursor.setPosition(nEndChar, QTextCursor::KeepAnchor);
        pText->setTextCursor(cursor);
    }
}
