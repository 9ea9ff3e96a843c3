// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Dialog.h"

// The start-up notice: "Setup is reading information about this product."
// while the script is read. Shown modeless, without a parent.
class CReadingDlg : public CDialog
{
public:
    CReadingDlg();

    // Shows the notice and paints it at once: the reading that follows does
    // not return to the message loop.
    BOOL Create();
    void Close();
};
