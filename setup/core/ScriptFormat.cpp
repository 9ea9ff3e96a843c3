// SPDX-License-Identifier: MIT
#include "setup/core/ScriptFormat.h"

#include "setup/res/CoreTexts.h"

#include <algorithm>
#include <cstring>

namespace {

// Reads bytes in order; what lies past the end reads as zeros, and the
// reader remembers that it went there.
class CByteReader
{
public:
    explicit CByteReader(const std::string& bytes) : m_bytes(bytes) {}

    // Copies what is there and leaves the rest of out zero. m_pos grows by the n bytes asked for,
    // not by the bytes found, and that is how PastEnd can later tell that the input was too short.
    // Callers therefore need no check after each read.
    void Read(char* out, std::size_t n)
    {
        std::memset(out, 0, n);
        if (m_pos < m_bytes.size())
            std::memcpy(out, m_bytes.data() + m_pos, std::min(n, m_bytes.size() - m_pos));
        m_pos += n;
    }
    bool AtEnd() const { return m_pos == m_bytes.size(); }
    bool PastEnd() const { return m_pos > m_bytes.size(); }
    std::uint32_t ReadWord()
    {
        // Unsigned bytes keep values from 0x80 up from being sign-extended. The bytes 28 04 00 00
        // give 0x28 + (0x04 << 8) = 1064.
        unsigned char b[4];
        Read(reinterpret_cast<char*>(b), sizeof b);
        return b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t(b[3]) << 24);
    }

private:
    // A reference, not a copy: the string must outlive the reader.
    const std::string& m_bytes;
    std::size_t m_pos = 0;
};

// A field's text ends at its first zero byte, or at its width.
CString FieldText(const char* field, std::size_t width)
{
    // The bound keeps a field that has no zero byte from running on into the next one.
    return CString(field, strnlen(field, width));
}

// Each offset is the sum of the widths before it: 260 reserved bytes, 4 for the space, then 264 +
// 260 = 524, 524 + 64 = 588, 588 + 260 = 848, 848 + 20 = 868, and 868 + 260 = 1128, which is
// kSize. A changed width moves every later offset, and Encode must keep the same order.
void ReadHeader(CByteReader& in, TScriptHeader& header)
{
    char raw[TScriptHeader::kSize];
    in.Read(raw, sizeof raw);
    std::memcpy(header.reserved.data(), raw, TScriptHeader::kReservedWidth);
    header.requiredSpace = static_cast<unsigned char>(raw[260]) |
                           (static_cast<unsigned char>(raw[261]) << 8) |
                           (static_cast<unsigned char>(raw[262]) << 16) |
                           (DWORD(static_cast<unsigned char>(raw[263])) << 24);
    header.installDir = FieldText(raw + 264, TScriptHeader::kPathWidth);
    header.productName = FieldText(raw + 524, TScriptHeader::kProductNameWidth);
    header.notesFile = FieldText(raw + 588, TScriptHeader::kPathWidth);
    header.version = FieldText(raw + 848, TScriptHeader::kVersionWidth);
    header.configCommand = FieldText(raw + 868, TScriptHeader::kPathWidth);
}

// The installer shows and records both; a script without them is not one
// (a file of zeros reads as a header of empty texts).
BOOL NamesTheProduct(const TScriptHeader& header, CString& strReason)
{
    // When both are empty, the product name is the one reported.
    const char* pszEmpty = header.productName.IsEmpty() ? "product name"
                           : header.version.IsEmpty()   ? "version"
                                                        : nullptr;
    if (pszEmpty)
        strReason.Format(CoreTexts::kHeaderFieldEmpty, pszEmpty);
    return pszEmpty == nullptr;
}

// Reads one entry's head and text. Past the end of the input it yields flags 0 and an empty text,
// which passes as a program entry, so Decode has to test PastEnd after its loop.
BOOL ReadEntry(CByteReader& in, TScriptEntry& entry, int index, CString& strReason)
{
    entry.flags = in.ReadWord();
    entry.textLength = in.ReadWord();
    in.ReadWord(); // the file's text word is meaningless
    // Must come before the text is read: textLength comes from the file and the buffer below holds
    // 80 bytes.
    if (entry.textLength > TScriptEntry::kMaxTextLength) {
        strReason.Format(CoreTexts::kEntryTextTooLong, index + 1, entry.textLength,
                         TScriptEntry::kMaxTextLength);
        return FALSE;
    }
    char text[TScriptEntry::kMaxTextLength];
    in.Read(text, entry.textLength);
    const std::size_t length = strnlen(text, entry.textLength);
    // Only a textLength of 80 with no zero byte gets here. A shorter text may lack the zero,
    // because its length already ends it.
    if (length == TScriptEntry::kMaxTextLength) {
        strReason.Format(CoreTexts::kEntryTextUnended, index + 1, TScriptEntry::kMaxTextLength);
        return FALSE;
    }
    entry.text = CString(text, length);
    // HasArrow applies the test of SplitFileEntry itself, so a file entry accepted here can be
    // split later.
    if ((entry.flags & SE_FILE) && !CScriptFormat::HasArrow(entry.text)) {
        strReason.Format(CoreTexts::kEntryFault, index + 1, CoreTexts::kFileEntryNeedsArrow);
        return FALSE;
    }
    return TRUE;
}

void PutWord(std::string& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

void PutField(std::string& out, const CString& text, std::size_t width)
{
    // One byte of the width is kept for the terminating zero: a 64-byte field takes at most 63
    // bytes of text.
    const std::size_t n = std::min(text.str().size(), width - 1);
    out.append(text.c_str(), n);
    out.append(width - n, '\0');
}

} // namespace

CString CScriptFormat::WithSlashes(CString str)
{
    std::replace(str.str().begin(), str.str().end(), '\\', '/');
    return str;
}

BOOL CScriptFormat::HasArrow(const CString& strText)
{
    CString source, destination;
    return SplitFileEntry(strText, source, destination);
}

BOOL CScriptFormat::SplitFileEntry(const CString& strText, CString& strSource, CString& strDest)
{
    // In "viewer -> ./viewer" the arrow is at 7, so Left(6) gives "viewer" and Mid(10) gives
    // "./viewer".
    const int arrow = strText.Find("->");
    if (arrow <= 0)
        return FALSE;
    strSource = strText.Left(arrow - 1);
    strDest = strText.Mid(arrow + 3);
    return TRUE;
}

BOOL CScriptFormat::Decode(const std::string& bytes, TScriptHeader& header,
                           std::vector<TScriptEntry>& entries, CString& strReason)
{
    CByteReader in(bytes);
    TScriptHeader readHeader;
    ReadHeader(in, readHeader);
    // True only for exactly 1128 bytes. A shorter input is past its end, reads a count of 0 and is
    // refused by the PastEnd test below.
    if (in.AtEnd()) { // the header alone: no count, no entries
        if (!NamesTheProduct(readHeader, strReason))
            return FALSE;
        header = std::move(readHeader);
        entries.clear();
        return TRUE;
    }
    // Signed, so that a word with its top bit set fails as negative. The range test must precede
    // the cast to size_t that sizes the vector.
    const auto count = static_cast<std::int32_t>(in.ReadWord());
    if (count < 0 || count > kMaxEntries) {
        strReason.Format(CoreTexts::kEntryCountOutside, count, kMaxEntries);
        return FALSE;
    }
    std::vector<TScriptEntry> readEntries(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (!ReadEntry(in, readEntries[static_cast<std::size_t>(i)], i, strReason))
            return FALSE;
    }
    if (in.PastEnd()) {
        strReason.Format(CoreTexts::kScriptCutShort, bytes.size(), count);
        return FALSE;
    }
    // One entry allows 1128 + 4 + 92 = 1224 bytes. A count of 0 allows 1132, so nothing may follow
    // it.
    if (bytes.size() > MaxBytes(count)) {
        strReason.Format(CoreTexts::kScriptTooLong, bytes.size(), count, MaxBytes(count));
        return FALSE;
    }
    if (!NamesTheProduct(readHeader, strReason))
        return FALSE;
    // The outputs are assigned only after the last check, so a refused script leaves them as they
    // were.
    header = std::move(readHeader);
    entries = std::move(readEntries);
    return TRUE;
}

std::string CScriptFormat::Encode(const TScriptHeader& header,
                                  const std::vector<TScriptEntry>& entries)
{
    std::string out(header.reserved.data(), header.reserved.size());
    PutWord(out, header.requiredSpace);
    PutField(out, header.installDir, TScriptHeader::kPathWidth);
    PutField(out, header.productName, TScriptHeader::kProductNameWidth);
    PutField(out, header.notesFile, TScriptHeader::kPathWidth);
    PutField(out, header.version, TScriptHeader::kVersionWidth);
    PutField(out, header.configCommand, TScriptHeader::kPathWidth);
    // Written even when it is 0, so a script without entries comes out as 1132 bytes; Decode
    // accepts that as well as the bare header.
    PutWord(out, static_cast<std::uint32_t>(entries.size()));
    for (const TScriptEntry& entry : entries) {
        PutWord(out, entry.flags);
        PutWord(out, entry.textLength);
        PutWord(out, 0);
        std::string text = entry.text.str();
        // Pads to the length in the entry's head, or cuts to it, so the next head starts where
        // ReadEntry looks for it.
        text.resize(entry.textLength, '\0');
        out += text;
    }
    return out;
}
