// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/ResourceTable.h"

#include <map>
#include <string>
#include <vector>

// Builds every dialog of a table as the layer does and names each
// label, check box, radio or push button whose text the desktop font does not
// let fit its item: a label's wrapped text must not need more lines than the
// item holds, a button's text must fit beside its box or between its margins.
std::vector<std::string> CutTemplateTexts(const std::map<UINT, TDialogTemplate>& dialogs);
