// SPDX-License-Identifier: MIT
#include "platform/gui/AppPrinter.h"

#include "platform/gui/Wnd.h"

#include <QCoreApplication>
#include <QPageSetupDialog>
#include <QPrinter>

namespace {

// Keeps one high-resolution QPrinter for the whole program, made on first request and handed out
// by reference, so the settings changed in the page setup dialog are the ones other callers then
// read.
QPrinter* g_pPrinter = nullptr; // deleted when the QApplication goes

void DeletePrinter()
{
    delete g_pPrinter;
    g_pPrinter = nullptr;
}

} // namespace

QPrinter& AfxGetPrinter()
{
    if (!g_pPrinter) {
        g_pPrinter = new QPrinter(QPrinter::HighResolution);
        qAddPostRoutine(DeletePrinter);
    }
    return *g_pPrinter;
}

BOOL AfxPrintSetup(CWnd* pParent)
{
    QPageSetupDialog dialog(&AfxGetPrinter(), pParent ? pParent->m_hWnd : nullptr);
    return dialog.exec() == QDialog::Accepted;
}
