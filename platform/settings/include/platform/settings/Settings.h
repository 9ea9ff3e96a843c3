// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <memory>

// The per-user settings of one program or product: sections of named text
// and number values, kept under the organisation "Quillan". The values live
// in memory and are read from the file and written to it only while it is a
// regular file (after following links) or, for writing, absent: anything else
// (a device, a FIFO, a directory) is left alone and the values stay in memory.
class CSettings
{
public:
    // The name is used only in its encoded form, so a name read from a file
    // cannot steer where the settings are stored.
    explicit CSettings(const CString& strName);
    ~CSettings();
    CSettings(const CSettings&) = delete;
    CSettings& operator=(const CSettings&) = delete;

    // Every byte outside A-Z, a-z, 0-9, space, "-" and "_" becomes "%XX";
    // the empty name becomes "%".
    static CString EncodeName(const CString& strName);

    // The file the values live in.
    CString GetFileName() const;

    BOOL HasSection(LPCTSTR pszSection) const;
    // Missing values read as empty text and as 0.
    CString GetProfileString(LPCTSTR pszSection, LPCTSTR pszEntry) const;
    int GetProfileInt(LPCTSTR pszSection, LPCTSTR pszEntry) const;
    // TRUE when the value reached the file; between BeginUpdate and
    // EndUpdate, when it was kept for EndUpdate.
    BOOL WriteProfileString(LPCTSTR pszSection, LPCTSTR pszEntry, const CString& strValue);
    BOOL WriteProfileInt(LPCTSTR pszSection, LPCTSTR pszEntry, int nValue);

    // The values written in between reach the file in one write, so another
    // process saving the same settings at the same time sees all of them or
    // none. EndUpdate returns TRUE when they reached it.
    void BeginUpdate();
    BOOL EndUpdate();

private:
    struct Store;

    BOOL Flush();

    std::unique_ptr<Store> m_pStore;
    bool m_bUpdating = false;
};
