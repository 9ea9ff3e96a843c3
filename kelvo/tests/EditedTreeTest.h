// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/DirTable.h"
#include "platform/base/CurrentDir.h"
#include "testsupport/CurrentDirGuard.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

// The tree the table's edits are tried on, made current: three levels with
// files at every level, a sibling on each side of the directory that
// changes, so that records move on both sides of it.
class CEditedTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* dir : {"a/x", "b/p/q", "b/r", "c"})
            m_tmp.makeDir(dir);
        for (const auto& [file, bytes] : kFiles)
            m_tmp.writeFile(file, std::string(bytes, 'z'));
        ASSERT_TRUE(CCurrentDir::Set(m_tmp.path().c_str()));
    }

    // Every record in display order: its path, own bytes and total.
    static std::string Rows(const CDirTable& table)
    {
        std::string rows;
        for (int p = 0; p < table.GetDirCount(); ++p)
            rows += table.PathAt(p).str() + " " + std::to_string(table.DirAt(p).dwSize) + " " +
                    std::to_string(table.TotalAt(p)) + "\n";
        return rows;
    }

    static int IndexOf(const CDirTable& table, const std::string& path)
    {
        for (int i = 0; i < table.GetDirCount(); ++i)
            if (table.GetDirs().PathOf(i).str() == path)
                return i;
        ADD_FAILURE() << path << " is not in the table";
        return 0;
    }

    static constexpr std::pair<const char*, int> kFiles[] = {
        {"top", 1},    {"a/f", 10},     {"a/x/f", 20}, {"b/g", 30},
        {"b/p/f", 40}, {"b/p/q/f", 50}, {"b/r/f", 60}, {"c/f", 5},
    };

    CCurrentDirGuard m_guard; // restores before the tree goes
    CTempDir m_tmp;
};
