// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/ReportTexts.h"
#include "kelvo/core/RowRemoval.h"
#include "kelvo/core/TFileIdentity.h"
#include "kelvo/ui/FilesWindows.h"
#include "kelvo/ui/TViewCommand.h"
#include "platform/base/String.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDirRescan;
class CDirTable;
class CRemoveAction;
class CViewHistory;
class CWnd;

// The commands on the report's selected row: Open Folder, Copy Path, Show
// Files (and the Files windows it opens, whose own Move to Trash and Delete
// come back here), Move to Trash, Delete and Rescan This Directory.
class CRowActions
{
public:
    // The report the commands act on.
    struct THost
    {
        CWnd* pView = nullptr; // the parent of the windows and dialogs
        CDirTable* pTable = nullptr;
        CViewHistory* pHistory = nullptr; // its save reads the records an edit changes
        std::chrono::milliseconds drainInterval{};
        // The display position of the selected row, -1 for none.
        std::function<int()> selectedPosition;
        // Whether the table may change: no scan is rebuilding it.
        std::function<bool()> canChangeTable;
        // Whether the report was read from an export, whose paths are those
        // of the computer that made it.
        std::function<bool()> isImported;
        std::function<CReportTexts::ESizeStyle()> sizeStyle;
        // After rows went or changed in place.
        std::function<void()> tableChanged;
        std::function<void(const CString&)> showStatus;
        std::function<void()> updateCommands;
    };

    explicit CRowActions(THost host);
    ~CRowActions();
    CRowActions(const CRowActions&) = delete;
    CRowActions& operator=(const CRowActions&) = delete;

    std::vector<TViewCommand> Commands();
    // Rescan This Directory is reading; the table stays as it is until the splice.
    bool IsRescanning() const { return m_bRescanning; }
    // The frame closes: a directory being read again stops.
    void Stop();
    // The Files windows the report opened.
    CFilesWindows& FilesWindows() { return m_filesWindows; }
    // Move to Trash and Delete, once one ran; else null.
    CRemoveAction* RemoveAction() const { return m_pRemove.get(); }

private:
    // The rule of the commands that read the selected row's path.
    std::function<void(CCmdUI*)> EnabledWithRow(bool bHere) const;
    CString SelectedPath() const;
    int SelectedIndex() const;
    void OnOpenFolder();
    void OnCopyPath();
    void OnShowFiles();
    void RemoveSelected(bool bPermanent);
    void RemoveFiles(const TFileIdentity& dir, const CString& strPath,
                     const std::vector<std::string>& names, bool bPermanent);
    void RunRemoval(const CRowRemoval::TTarget& target, bool bPermanent);
    void OnRescanDir();

    THost m_host;
    CFilesWindows m_filesWindows;
    std::unique_ptr<CRemoveAction> m_pRemove;
    std::unique_ptr<CDirRescan> m_pRescan;
    bool m_bRescanning = false;
};
