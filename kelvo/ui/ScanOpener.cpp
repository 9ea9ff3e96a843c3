// SPDX-License-Identifier: MIT
#include "kelvo/ui/ScanOpener.h"

#include "kelvo/core/ScanImport.h"
#include "platform/gui/FileChooser.h"
#include "platform/gui/MessageBox.h"

namespace {

// Runs the dialogs around opening an export and keeps nothing between calls. Choose and Read both
// give nullopt for nothing to open, but Read has by then told the user why, so its caller needs no
// message of its own.
constexpr const char* kTitle = "Open Scan";
// ncdu writes its export under any name the user gives, mostly without an
// extension: every file is offered.
constexpr const char* kFilterName = "Scans exported by ncdu or gdu";
constexpr const char* kCannotOpen = "Cannot open the scan ";
constexpr const char* kScanHere = "This report was imported from \"%s\".\n"
                                  "Scan \"%s\" on this computer instead?";

} // namespace

std::optional<std::string> CScanOpener::Choose()
{
    return RunFileChooser(
        {.title = kTitle, .filterName = kFilterName, .extension = {}, .save = false});
}

std::optional<TImportedScan> CScanOpener::Read(const std::string& strFile, bool bAllocated)
{
    TImportedScan scan;
    CScanImport import(bAllocated);
    // On failure the scan is dropped with whatever was read into it.
    if (import.ReadFile(strFile, scan))
        return scan;
    AfxMessageBox((kCannotOpen + import.Error()).c_str(), MB_OK | MB_ICONEXCLAMATION);
    return std::nullopt;
}

bool CScanOpener::ConfirmScanHere(const TScanRecord& record, const std::string& strPath)
{
    CString strText;
    // Format takes its arguments as printf does, hence the c_str().
    strText.Format(kScanHere, record.strImportedFrom.c_str(), strPath.c_str());
    return AfxMessageBox(strText, MB_YESNO | MB_ICONQUESTION) == IDYES;
}
