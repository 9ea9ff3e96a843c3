#pragma once

#include "platform/gui/Dialog.h"

// The "Scanning..." window the scan shows, modeless, while it runs.
class CScanDlg : public CDialog
{
public:
    explicit CScanDlg(CWnd* pParent = nullptr);
};
