// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/Types.h"

class CWnd;
class QPrinter;

// The application's printer: the one Print Setup chooses and Print and the
// preview use. It lives until the QApplication goes.
QPrinter& AfxGetPrinter();
// The print setup dialog over the application's printer; TRUE on OK.
BOOL AfxPrintSetup(CWnd* pParent);
