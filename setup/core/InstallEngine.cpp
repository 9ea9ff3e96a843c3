// SPDX-License-Identifier: MIT
#include "setup/core/InstallEngine.h"

#include "platform/base/Directory.h"
#include "platform/base/FileCopy.h"
#include "platform/base/NewFile.h"
#include "platform/base/PathParts.h"
#include "platform/base/SystemDir.h"
#include "setup/core/ScriptFormat.h"
#include "setup/res/CoreTexts.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <utility>

namespace {

constexpr std::int64_t kBytesPerUnit = 100;
constexpr std::int64_t kMaxUnits = 0xFFFF; // the progress range is 16-bit

// TRUE when the relative path never climbs above its starting directory.
bool StaysInside(const std::string& path)
{
    // An empty path stays where it starts; a leading slash leaves the starting directory at once.
    if (path.empty() || path.front() == '/')
        return path.empty();
    int depth = 0;
    std::size_t start = 0;
    // The bound includes path.size(), so a trailing slash yields one last empty part, which is
    // ignored.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string_view part(path.data() + start, end - start);
        if (part == "..") {
            // Tested at each step, not at the end: "a/../b" passes with depths 1, 0, 1, while
            // "../a" fails at once although it would finish at 0.
            if (--depth < 0)
                return false;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return true;
}

CString Join(const CString& dir, const CString& name)
{
    // An empty directory leaves the name relative instead of turning it into "/name", and "/" does
    // not get a second slash.
    if (dir.IsEmpty() || dir.str().back() == '/')
        return dir + name;
    return dir + "/" + name;
}

std::int64_t FileSize(const CString& path)
{
    struct stat st
    {
    };
    return stat(path, &st) == 0 ? std::int64_t{st.st_size} : 0;
}

// The directory part of a file entry's destination, as the format reads it.
CString DestinationDirectory(const CString& destination)
{
    const std::size_t slash = destination.str().rfind('/');
    // The last part is dropped, then one leading dot and one slash: "./bin/app" gives "./bin",
    // "/bin" and finally "bin". A bare "app" gives an empty directory.
    CString dir = slash == std::string::npos ? CString() : destination.Left(int(slash));
    if (!dir.IsEmpty() && dir[0] == '.')
        dir = dir.Mid(1);
    if (!dir.IsEmpty() && dir[0] == '/')
        dir = dir.Mid(1);
    return dir;
}

} // namespace

CInstallEngine::CInstallEngine(CSetupScript& script, CInstallProgress& ui)
    : m_strSystemDir(CSystemDir::Get()), m_script(script), m_ui(ui)
{
}

// Placement is left to PlaceItem, which does not look at the disk; only the size needs the source
// file. An entry without an arrow keeps size 0.
TCopyItem CInstallEngine::MakeCopyItem(const TScriptEntry& entry, const CString& strSystemDir)
{
    TCopyItem item = PlaceItem(entry, strSystemDir);
    if (CScriptFormat::HasArrow(entry.text))
        item.size = FileSize(item.source);
    return item;
}

BOOL CInstallEngine::Refuses(const TScriptEntry& entry)
{
    // The empty system directory does not affect the answer, because PlaceItem judges a system
    // entry by its source alone.
    return PlaceItem(entry, CString()).refused;
}

TCopyItem CInstallEngine::PlaceItem(const TScriptEntry& entry, const CString& strSystemDir)
{
    // Converted before anything is split or checked, so that ".." between backslashes is seen as a
    // part of its own.
    const CString text = CScriptFormat::WithSlashes(entry.text);
    TCopyItem item;
    CString destination;
    if (!CScriptFormat::SplitFileEntry(text, item.source, destination)) {
        // The whole text stands in as the source, so the run still has something to show for the
        // refused entry.
        item.source = text;
        item.refused = true;
        return item;
    }
    if (entry.flags & SE_SYSTEM_DIR) {
        item.destination = Join(strSystemDir, item.source);
        // The source is checked, not the joined path, since StaysInside rejects any path with a
        // leading slash.
        item.refused = !StaysInside(item.source.str());
    } else {
        const CString dir = DestinationDirectory(destination);
        // Only the directory comes from the entry's destination; the rest is the source path.
        // "data/a.txt" with "./bin/b.txt" goes to "bin/data/a.txt".
        item.destination = dir.IsEmpty() ? item.source : dir + "/" + item.source;
        item.refused = !StaysInside(item.destination.str());
    }
    return item;
}

std::int64_t CInstallEngine::ProgressUnit(std::int64_t nTotal)
{
    if (nTotal / kBytesPerUnit <= kMaxUnits)
        return kBytesPerUnit;
    // Rounded up so the range cannot pass 65535: 10,000,000 bytes give a unit of 153 and a range
    // of 65359. The result is at least 100 on either path, so callers can divide by it.
    return (nTotal + kMaxUnits - 1) / kMaxUnits;
}

BOOL CInstallEngine::EnsureDirectory(const CString& strPath, BOOL bCreate)
{
    return bCreate ? CDirectory::Create(strPath) : CDirectory::Exists(strPath);
}

void CInstallEngine::BuildCopyList()
{
    m_pItems.clear();
    m_pItems.reserve(m_script.m_pFiles.size());
    m_nTotal = 0;
    for (const TScriptEntry& entry : m_script.m_pFiles) {
        // Refused entries are added too, which keeps m_pItems[i] matched to m_pFiles[i]; CopyFiles
        // depends on that.
        m_pItems.push_back(MakeCopyItem(entry, m_strSystemDir));
        m_nTotal += m_pItems.back().size;
    }
}

BOOL CInstallEngine::CopyOneFile(const CString& strSource, int dirFd, const CString& strDest)
{
    int nError = 0;
    // Only the last part of strDest is used for the copy, relative to dirFd; the full path serves
    // the error message.
    if (CFileCopy::CopyInto(strSource, dirFd, CPathParts::Name(strDest.str()).c_str(), nError))
        return TRUE;
    ShowCopyFailed(strSource, strDest, nError);
    return FALSE;
}

void CInstallEngine::ShowCopyFailed(const CString& strSource, const CString& strDest, int nError)
{
    CString message;
    message.Format(CoreTexts::kCopyFailed, strSource.c_str(), strDest.c_str(), nError,
                   std::strerror(nError));
    m_ui.ShowMessage(message);
}

void CInstallEngine::RunPrograms(DWORD dwFlag)
{
    for (const TScriptEntry& entry : m_script.m_pPrograms) {
        // A failed program is noted and the next one still runs.
        if ((entry.flags & dwFlag) && !CSetupScript::RunProgram(entry.text, m_ui))
            m_bErrors = true;
    }
}

CInstallEngine::EOutcome CInstallEngine::Run()
{
    // Ends the busy state on every way out of Run, including the declined one.
    struct CBusyGuard
    {
        CInstallProgress& ui;
        ~CBusyGuard() { ui.SetBusy(FALSE); }
    } busy{m_ui};
    m_ui.SetBusy(TRUE);
    m_bErrors = false;

    m_ui.SetWizardButtons(CInstallProgress::kBack | CInstallProgress::kFinish);
    m_ui.ShowStatus(CoreTexts::kPleaseWait);
    BuildCopyList();
    // Needs the total that BuildCopyList has just worked out.
    m_ui.SetProgressRange(0, int(m_nTotal / ProgressUnit(m_nTotal)));
    m_ui.SetProgressPos(0);
    if (!PrepareInstallDirectory()) {
        m_pItems.clear();
        return EOutcome::kDeclined;
    }
    // A reference into the script's header, so the trimmed path is also what PlaceOf and the
    // installation record use. The length test keeps "/" intact.
    CString& installDir = m_script.m_header.installDir;
    if (installDir.GetLength() > 1 && installDir.str().back() == '/')
        installDir.str().pop_back();

    RunPrograms(SE_RUN_BEFORE);
    // Emptied for each run, so a repeated run clears leftovers again.
    m_cleared.clear();
    CopyFiles();
    m_pItems.clear();
    RunPrograms(SE_RUN_AFTER);
    // Written even after errors. A failed record changes the status text only when nothing else
    // failed, but the outcome counts it either way.
    const BOOL bRecorded = m_script.WriteInstallRecord(installDir, m_script.m_header.version);
    if (m_bErrors)
        m_ui.ShowStatus(CoreTexts::kFinishedWithErrors);
    else
        m_ui.ShowStatus(bRecorded ? CoreTexts::kComplete : CoreTexts::kNotRecorded);
    return m_bErrors || !bRecorded ? EOutcome::kCompleteWithErrors : EOutcome::kComplete;
}

BOOL CInstallEngine::PrepareInstallDirectory()
{
    const CString& installDir = m_script.m_header.installDir;
    // Looks without creating first, so the user is asked only when the directory is missing. A
    // "no" and a failed creation both return FALSE, and Run reports both as kDeclined.
    if (EnsureDirectory(installDir, FALSE))
        return TRUE;
    if (!m_ui.AskYesNo(CoreTexts::kCreateDirectory))
        return FALSE;
    if (EnsureDirectory(installDir, TRUE))
        return TRUE;
    m_ui.ShowMessage(CoreTexts::kCannotCreateDirectory);
    return FALSE;
}

// The directory an item's destination is resolved beneath, and its path
// there.
std::pair<CString, CString> CInstallEngine::PlaceOf(const TCopyItem& item,
                                                    const TScriptEntry& entry) const
{
    // item.destination already contains the system directory here, so the source is the part
    // relative to it.
    if (entry.flags & SE_SYSTEM_DIR)
        return {m_strSystemDir, item.source};
    return {m_script.m_header.installDir, item.destination};
}

// The destination is opened level by level beneath its directory, so a
// symbolic link inside the install directory cannot carry the file out.
BOOL CInstallEngine::InstallItem(const TCopyItem& item, const TScriptEntry& entry)
{
    const auto [base, relative] = PlaceOf(item, entry);
    const CString dest = Join(base, relative);
    int nError = 0;
    // The result is not tested; if the directory is still missing, the open below fails and its
    // error is shown.
    EnsureDirectory(base, TRUE);
    const CFileDescriptor dir =
        CDirectory::OpenBeneath(base, CPathParts::Parent(relative.str()).c_str(), nError);
    if (dir.IsOpen()) {
        RemoveLeftoversOnce(dir.get());
        return CopyOneFile(item.source, dir.get(), dest);
    }
    // These two errors mean a link or a step out of the base stopped the walk, so the entry is
    // reported as refused, not as a failed copy.
    if (nError == ELOOP || nError == EXDEV)
        ShowRefused(entry);
    else
        ShowCopyFailed(item.source, dest, nError);
    return FALSE;
}

// A run killed while it replaced a file may have left a hidden name in the
// file's directory; each directory is cleared the first time this run copies
// into it.
void CInstallEngine::RemoveLeftoversOnce(int dirFd)
{
    struct stat st
    {
    };
    // insert reports true only for a new pair, and device with inode identifies a directory even
    // when it is reached by different paths.
    if (fstat(dirFd, &st) == 0 && m_cleared.insert({st.st_dev, st.st_ino}).second)
        CNewFile::RemoveLeftovers(dirFd);
}

void CInstallEngine::ShowRefused(const TScriptEntry& entry)
{
    CString message;
    message.Format(CoreTexts::kRefused, entry.text.c_str());
    m_ui.ShowMessage(message);
}

void CInstallEngine::CopyFiles()
{
    const std::int64_t unit = ProgressUnit(m_nTotal);
    std::int64_t done = 0;
    for (std::size_t i = 0; i < m_pItems.size(); ++i) {
        const TCopyItem& item = m_pItems[i];
        m_ui.ShowFile(item.source);
        if (item.refused) {
            ShowRefused(m_script.m_pFiles[i]);
            m_bErrors = true;
        } else if (!InstallItem(item, m_script.m_pFiles[i])) {
            m_bErrors = true;
        }
        // Refused and failed items count as well, so the position ends exactly at the upper bound
        // set in Run.
        done += item.size;
        m_ui.SetProgressPos(int(done / unit));
        // Handlers run here in the middle of the loop. The busy state set by Run must still hold,
        // because a nested run would clear m_pItems under it.
        m_ui.DrainMessages();
    }
}
