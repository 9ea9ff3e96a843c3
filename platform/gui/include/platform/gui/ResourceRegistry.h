// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/String.h"
#include "platform/gui/ResourceTable.h"

#include <string>
#include <vector>

// The process's resource search: the program's table first, then each
// extension library's in load order. One copy lives in the shared layer, so
// the program and every library see the same list.
//
// Tables are handed over as functions returning them, so a module can
// register from its load-time constructor before its own static objects
// exist:
//   static const TResourceTable& Table() { static const TResourceTable t{...}; return t; }
//   __attribute__((constructor)) static void Attach() { CResourceRegistry::AddExtension("VxExt",
//   &Table); }
class CResourceRegistry
{
public:
    using TableFn = const TResourceTable& (*)();

    // The program's own table (one; a second call replaces it, null removes).
    static void SetProgram(TableFn fnTable);
    // Appended to the search; a name already in the list is replaced in place.
    static void AddExtension(const char* pszModule, TableFn fnTable);
    static void RemoveExtension(const char* pszModule);
    // Module names in search order after the program.
    static std::vector<std::string> ExtensionModules();

    // Null when no module has the id.
    static const TDialogTemplate* FindDialog(UINT nID);
    static const std::string* FindString(UINT nID);
    static const std::string* FindBitmap(UINT nID);
    static const std::string* FindIcon(UINT nID);
    static const std::vector<TMenuItemTemplate>* FindMenu(UINT nID);
    static const std::vector<TAcceleratorTemplate>* FindAccelerators(UINT nID);

    // The string nID, or FALSE and rString unchanged.
    static BOOL LoadString(UINT nID, CString& rString);
};
