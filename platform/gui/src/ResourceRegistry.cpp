// SPDX-License-Identifier: MIT
#include "platform/gui/ResourceRegistry.h"

#include <algorithm>
#include <utility>

namespace {

struct Module
{
    std::string name;
    ResourceRegistry::TableFn table;
};

struct Search
{
    ResourceRegistry::TableFn program = nullptr;
    std::vector<Module> extensions; // in load order
};

Search& TheSearch()
{
    static Search search;
    return search;
}

// The first module, program first, whose table map `member` has nID.
template <typename Map> const typename Map::mapped_type* Find(Map ResourceTable::*member, UINT nID)
{
    const Search& search = TheSearch();
    if (search.program) {
        const Map& map = search.program().*member;
        if (const auto it = map.find(nID); it != map.end())
            return &it->second;
    }
    for (const Module& module : search.extensions) {
        const Map& map = module.table().*member;
        if (const auto it = map.find(nID); it != map.end())
            return &it->second;
    }
    return nullptr;
}

} // namespace

void ResourceRegistry::SetProgram(TableFn fnTable)
{
    TheSearch().program = fnTable;
}

void ResourceRegistry::AddExtension(const char* pszModule, TableFn fnTable)
{
    std::vector<Module>& modules = TheSearch().extensions;
    const auto it = std::find_if(modules.begin(), modules.end(),
                                 [&](const Module& m) { return m.name == pszModule; });
    if (it != modules.end())
        it->table = fnTable;
    else
        modules.push_back({pszModule, fnTable});
}

void ResourceRegistry::RemoveExtension(const char* pszModule)
{
    std::erase_if(TheSearch().extensions, [&](const Module& m) { return m.name == pszModule; });
}

std::vector<std::string> ResourceRegistry::ExtensionModules()
{
    std::vector<std::string> names;
    for (const Module& module : TheSearch().extensions)
        names.push_back(module.name);
    return names;
}

const DialogTemplate* ResourceRegistry::FindDialog(UINT nID)
{
    return Find(&ResourceTable::dialogs, nID);
}

const std::string* ResourceRegistry::FindString(UINT nID)
{
    return Find(&ResourceTable::strings, nID);
}

const std::string* ResourceRegistry::FindBitmap(UINT nID)
{
    return Find(&ResourceTable::bitmaps, nID);
}

const std::string* ResourceRegistry::FindIcon(UINT nID)
{
    return Find(&ResourceTable::icons, nID);
}

const std::vector<MenuItemTemplate>* ResourceRegistry::FindMenu(UINT nID)
{
    return Find(&ResourceTable::menus, nID);
}

const std::vector<AcceleratorTemplate>* ResourceRegistry::FindAccelerators(UINT nID)
{
    return Find(&ResourceTable::accelerators, nID);
}

BOOL ResourceRegistry::LoadString(UINT nID, CString& rString)
{
    const std::string* pText = FindString(nID);
    if (!pText)
        return FALSE;
    rString = CString(*pText);
    return TRUE;
}
