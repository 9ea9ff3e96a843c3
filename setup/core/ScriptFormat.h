// SPDX-License-Identifier: MIT
#pragma once

#include "setup/core/ScriptEntry.h"
#include "setup/core/ScriptHeader.h"

#include <string>
#include <vector>

// The byte layout of "Setup.Scr": the header, a signed entry count, then
// each entry as a 12-byte head and its text bytes; integers little-endian.
class CScriptFormat
{
public:
    static constexpr int kMaxEntries = 50;
    // The longest script of nCount entries, each text at its longest.
    static constexpr std::size_t MaxBytes(int nCount)
    {
        return TScriptHeader::kSize + 4 +
               static_cast<std::size_t>(nCount) * (12 + TScriptEntry::kMaxTextLength);
    }

    // Reads a script from its bytes: the header alone (no count) is a script
    // without entries. Refuses (FALSE, strReason says why) bytes that end
    // before the header, the count or the entries it counts do, an entry
    // count outside 0..50, a text length above 80, a text of 80 bytes without
    // a zero, a file entry whose text has no "->" or begins with it, an
    // empty product name or version, and bytes beyond what the header and
    // the counted entries can fill at their longest. Other bytes beyond the
    // last entry are not read.
    static BOOL Decode(const std::string& bytes, TScriptHeader& header,
                       std::vector<TScriptEntry>& entries, CString& strReason);

    // The bytes of a script. Texts longer than their field are cut; each
    // entry's text is written as textLength bytes, zero-padded.
    static std::string Encode(const TScriptHeader& header,
                              const std::vector<TScriptEntry>& entries);

    // "\" is the format's directory separator; "/" is accepted as well.
    static CString WithSlashes(CString str);

    // TRUE when a file entry's text has the arrow, and not at its start.
    static BOOL HasArrow(const CString& strText);
    // The two sides of a file entry's text around its first arrow: the
    // source ends before the blank that precedes the arrow, the destination
    // starts behind the blank that follows it. FALSE, with both left alone,
    // when the text has no arrow past its start.
    static BOOL SplitFileEntry(const CString& strText, CString& strSource, CString& strDest);
};
