// SPDX-License-Identifier: MIT
#include "platform/gui/ResourceRegistry.h"

#include <algorithm>
#include <utility>

namespace {

// Finds resources by ID across the program's table and those of its extensions. The registered
// table functions live in the one TSearch, and each typed lookup names its map to the Find
// template, which takes the first match. Results point into the tables, so a table function must
// return a table that outlives the call; null means that no module has the ID.
struct TModule
{
    std::string name;
    CResourceRegistry::TableFn table;
};

struct TSearch
{
    CResourceRegistry::TableFn program = nullptr;
    std::vector<TModule> extensions; // in load order
};

TSearch& TheSearch()
{
    // Built on first use, so modules can register from static initialisers whatever order those
    // run in.
    static TSearch search;
    return search;
}

// The first module, program first, whose table map `member` has nID.
template <typename Map> const typename Map::mapped_type* Find(Map TResourceTable::*member, UINT nID)
{
    const TSearch& search = TheSearch();
    if (search.program) {
        const Map& map = search.program().*member;
        if (const auto it = map.find(nID); it != map.end())
            return &it->second;
    }
    for (const TModule& module : search.extensions) {
        const Map& map = module.table().*member;
        if (const auto it = map.find(nID); it != map.end())
            return &it->second;
    }
    return nullptr;
}

} // namespace

void CResourceRegistry::SetProgram(TableFn fnTable)
{
    TheSearch().program = fnTable;
}

void CResourceRegistry::AddExtension(const char* pszModule, TableFn fnTable)
{
    std::vector<TModule>& modules = TheSearch().extensions;
    const auto it = std::find_if(modules.begin(), modules.end(),
                                 [&](const TModule& m) { return m.name == pszModule; });
    // A known name gets the new table in its old place, so registering again does not change the
    // search order. A module that was removed first goes to the end.
    if (it != modules.end())
        it->table = fnTable;
    else
        modules.push_back({pszModule, fnTable});
}

void CResourceRegistry::RemoveExtension(const char* pszModule)
{
    // The others keep their order, and an unknown name changes nothing. A module must be removed
    // before its code is unloaded, because Find calls the stored function.
    std::erase_if(TheSearch().extensions, [&](const TModule& m) { return m.name == pszModule; });
}

std::vector<std::string> CResourceRegistry::ExtensionModules()
{
    // Returns copies, so a caller can remove extensions while going through the names.
    std::vector<std::string> names;
    for (const TModule& module : TheSearch().extensions)
        names.push_back(module.name);
    return names;
}

const TDialogTemplate* CResourceRegistry::FindDialog(UINT nID)
{
    return Find(&TResourceTable::dialogs, nID);
}

const std::string* CResourceRegistry::FindString(UINT nID)
{
    return Find(&TResourceTable::strings, nID);
}

const std::string* CResourceRegistry::FindBitmap(UINT nID)
{
    return Find(&TResourceTable::bitmaps, nID);
}

const std::string* CResourceRegistry::FindIcon(UINT nID)
{
    return Find(&TResourceTable::icons, nID);
}

const std::vector<TMenuItemTemplate>* CResourceRegistry::FindMenu(UINT nID)
{
    return Find(&TResourceTable::menus, nID);
}

const std::vector<TAcceleratorTemplate>* CResourceRegistry::FindAccelerators(UINT nID)
{
    return Find(&TResourceTable::accelerators, nID);
}

BOOL CResourceRegistry::LoadString(UINT nID, CString& rString)
{
    const std::string* pText = FindString(nID);
    // On a miss rString keeps what it held, so AfxMessageBox shows an empty text for an unknown
    // ID.
    if (!pText)
        return FALSE;
    rString = CString(*pText);
    return TRUE;
}
