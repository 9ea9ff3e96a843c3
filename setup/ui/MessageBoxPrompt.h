// SPDX-License-Identifier: MIT
#pragma once

#include "setup/core/SetupPrompt.h"

// Asks through message boxes captioned with the application's title.
class CMessageBoxPrompt : public CSetupPrompt
{
public:
    void ShowMessage(const CString& strText) override;
    BOOL AskYesNo(const CString& strText) override;
};
