// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

// How the installer's window-free code asks the user something. The window
// side implements it with message boxes captioned with the application's
// title ("Setup").
class CSetupPrompt
{
public:
    virtual ~CSetupPrompt() = default;

    // A message with an OK button; returns when the user dismissed it.
    virtual void ShowMessage(const CString& strText) = 0;
    // A question with Yes and No buttons; TRUE for Yes.
    virtual BOOL AskYesNo(const CString& strText) = 0;
};
