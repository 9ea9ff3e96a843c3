// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/DialogTemplate.h"

#include <map>
#include <string>
#include <vector>

// A menu item: a command (id non-zero), a separator (empty text, id 0) or a
// pop-up (items not empty). "&" marks the mnemonic; "\t" separates the
// shortcut text.
struct MenuItemTemplate
{
    std::string text{};
    UINT id = 0;
    std::vector<MenuItemTemplate> items{};
};

// A shortcut: key in QKeySequence's portable text ("Ctrl+D", "F3").
struct AcceleratorTemplate
{
    std::string key{};
    UINT id = 0;
};

// One module's resources by number. Pictures are paths Qt opens: usually
// Qt resource paths (":/vxext/folder.bmp") compiled into the module.
struct ResourceTable
{
    std::map<UINT, DialogTemplate> dialogs{};
    std::map<UINT, std::string> strings{};
    std::map<UINT, std::string> bitmaps{};
    std::map<UINT, std::string> icons{};
    std::map<UINT, std::vector<MenuItemTemplate>> menus{};
    std::map<UINT, std::vector<AcceleratorTemplate>> accelerators{};
};
