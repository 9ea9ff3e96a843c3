// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/DialogTemplate.h"

#include <map>
#include <string>
#include <vector>

// A menu item: a command (id non-zero), a separator (empty text, id 0) or a
// pop-up (items not empty). "&" marks the mnemonic; "\t" separates the
// shortcut text.
struct TMenuItemTemplate
{
    std::string text{};
    UINT id = 0;
    std::vector<TMenuItemTemplate> items{};
};

// A shortcut: key in QKeySequence's portable text ("Ctrl+D", "F3").
struct TAcceleratorTemplate
{
    std::string key{};
    UINT id = 0;
};

// One module's resources by number. Pictures are paths Qt opens: usually
// Qt resource paths (":/vxext/folder.bmp") compiled into the module.
struct TResourceTable
{
    std::map<UINT, TDialogTemplate> dialogs{};
    std::map<UINT, std::string> strings{};
    std::map<UINT, std::string> bitmaps{};
    std::map<UINT, std::string> icons{};
    std::map<UINT, std::vector<TMenuItemTemplate>> menus{};
    std::map<UINT, std::vector<TAcceleratorTemplate>> accelerators{};
};
