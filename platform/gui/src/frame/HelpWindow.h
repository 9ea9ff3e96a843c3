// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QTextBrowser>

// The program's help: one window showing an HTML page from the program's
// resources (a ":/" path) or a file, with its links followed inside.
class CHelpWindow : public QTextBrowser
{
    Q_OBJECT
public:
    // Opens the window, or raises the one already open.
    static CHelpWindow* Show(const char* pszPath, QWidget* pOwner);
    static void Close();

private:
    CHelpWindow(const QString& path, QWidget* pOwner);

    static inline QPointer<CHelpWindow> s_pCurrent;
};
