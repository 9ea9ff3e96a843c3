// SPDX-License-Identifier: MIT
#include "kelvo/ui/KelvoCommandLineInfo.h"

#include <string_view>

namespace {

// The flag's name as ParseParam gets it, without its first "-".
constexpr std::string_view kImport = "-import";

} // namespace

void CKelvoCommandLineInfo::ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL)
{
    const std::string_view param(pszParam);
    if (m_bImportNext) {
        m_bImportNext = false;
        // A flag arrives without its first dash, so a file named "-x" comes as "x" and gets the
        // dash back. After --import the next parameter is the file, whatever it looks like.
        m_strImport = LocalPath(bFlag ? "-" + std::string(param) : std::string(param));
        return;
    }
    if (bFlag && param == kImport) {
        m_bImportNext = m_bImportGiven = true;
        return;
    }
    // The exact name returned above, so a character follows the prefix here and the index is in
    // range. "-import=a.json" leaves "a.json".
    if (bFlag && param.starts_with(kImport) && param[kImport.size()] == '=') {
        m_bImportGiven = true;
        m_strImport = LocalPath(std::string(param.substr(kImport.size() + 1)));
        return;
    }
    // Tests the flag and not the string, so an empty earlier path is listed as ignored too.
    if (m_bGiven)
        m_strIgnored.push_back(m_strPath);
    m_bGiven = true;
    m_strPath = LocalPath(pszParam);
}

void CKelvoCommandLineInfo::WarnIgnored(std::FILE* err) const
{
    if (m_bImportGiven && m_strImport.IsEmpty())
        std::fputs("Kelvo: --import needs a FILE, a scan exported by ncdu or gdu\n", err);
    // Works on a copy, because with an import the last path is ignored as well: "a b --import f"
    // lists a and b, while "a b" lists a alone.
    std::vector<CString> ignored = m_strIgnored;
    if (!m_strImport.IsEmpty() && m_bGiven)
        ignored.push_back(m_strPath);
    if (!ignored.empty()) {
        if (m_strImport.IsEmpty())
            std::fprintf(err, "Kelvo: scanning only the last path given, \"%s\"; ignored:",
                         m_strPath.c_str());
        else
            std::fprintf(err, "Kelvo: opening only the scan \"%s\"; ignored:", m_strImport.c_str());
        for (const CString& strPath : ignored)
            std::fprintf(err, " \"%s\"", strPath.c_str());
        std::fputs("\n", err);
    }
    std::fflush(err);
}
