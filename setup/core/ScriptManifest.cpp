// SPDX-License-Identifier: MIT
#include "setup/core/ScriptManifest.h"

#include "setup/core/InstallEngine.h"
#include "setup/core/ScriptFormat.h"
#include "setup/res/CoreTexts.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace {

// Turns the readable manifest into a header and entries, and prints them back as text. The text
// settings are listed once for both directions: CParser looks a key up in the table, and Format
// walks it to print. Parse hands CParser one line at a time, and the first fault ends the run with
// a message that names the line. Results collect in Parse's locals and reach the caller only after
// the last line and the check for product and version, so a failed parse changes nothing but
// strError.
struct TSetting
{
    const char* key;
    CString TScriptHeader::*field;
    int width; // of the field in the file, terminating zero included
};

constexpr TSetting kSettings[] = {
    {"product", &TScriptHeader::productName, TScriptHeader::kProductNameWidth},
    {"version", &TScriptHeader::version, TScriptHeader::kVersionWidth},
    {"install-dir", &TScriptHeader::installDir, TScriptHeader::kPathWidth},
    {"notes-file", &TScriptHeader::notesFile, TScriptHeader::kPathWidth},
    {"config-command", &TScriptHeader::configCommand, TScriptHeader::kPathWidth},
};

std::string Trim(const std::string& s)
{
    const std::size_t first = s.find_first_not_of(" \t\r");
    // A blank string has no first character to keep, and substr would throw on npos.
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Base 10 reads "010" as 10. Base 0 goes by the prefix, so "0x20" and "040" both give 32. value is
// written only on success.
BOOL ParseNumber(const std::string& text, int base, DWORD& value)
{
    // strtoull accepts a sign and negates after a minus, so signs are turned away first.
    if (text.empty() || text[0] == '-' || text[0] == '+')
        return FALSE;
    // strtoull sets errno on overflow but does not clear it on success; an old error would
    // otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    const unsigned long long n = std::strtoull(text.c_str(), &end, base);
    if (errno != 0 || *end != '\0' || n > 0xFFFFFFFFull)
        return FALSE;
    value = static_cast<DWORD>(n);
    return TRUE;
}

class CParser
{
public:
    CParser(TScriptHeader& header, std::vector<TScriptEntry>& entries, CString& strError)
        : m_header(header), m_entries(entries), m_strError(strError)
    {
    }

    BOOL Line(int number, const std::string& raw)
    {
        m_nLine = number;
        std::string line = raw;
        // Entry texts are not trimmed, so the CR of a CRLF line would otherwise end up in the
        // text.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#')
            return TRUE;
        // Works on the untrimmed line, so that blanks at the end of an entry's text are kept. A
        // bare "entry" goes the same way, to get the message about missing flags.
        if (trimmed.rfind("entry ", 0) == 0 || trimmed == "entry")
            return Entry(line.substr(line.find("entry") + 5));
        // Only the first "=" separates, so a value such as "./x --a=b" stays whole.
        const std::size_t equals = trimmed.find('=');
        if (equals == std::string::npos)
            return Fail(CoreTexts::kManifestUnknownLine);
        return SettingLine(Trim(trimmed.substr(0, equals)), Trim(trimmed.substr(equals + 1)));
    }

private:
    BOOL Fail(const char* pszWhat)
    {
        m_strError.Format(CoreTexts::kManifestLine, m_nLine, pszWhat);
        return FALSE;
    }
    // Formats the detail first, then calls the overload above, which wins for a single argument
    // because it is no template. The result goes in as a "%s" argument, so a percent sign in a
    // user's key is not read as a format.
    template <typename... Args> BOOL Fail(const char* pszFormat, Args... args)
    {
        CString what;
// The formats are the texts of CoreTexts, each with its own arguments.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        what.Format(pszFormat, args...);
#pragma GCC diagnostic pop
        return Fail(what.c_str());
    }

    BOOL SettingLine(const std::string& key, const std::string& value)
    {
        if (key == "required-space") {
            return ParseNumber(value, 10, m_header.requiredSpace)
                       ? TRUE
                       : Fail(CoreTexts::kRequiredSpaceNotNumber);
        }
        for (const TSetting& setting : kSettings) {
            if (key != setting.key)
                continue;
            // Leaves room for the terminating zero: a version may have 19 bytes in its field of
            // 20. PutField would cut a longer one without a word.
            if (value.size() > std::size_t(setting.width - 1))
                return Fail(CoreTexts::kSettingTooLong, key.c_str(), setting.width - 1);
            // A setting given twice keeps its last value.
            m_header.*setting.field = CString(value);
            return TRUE;
        }
        return Fail(CoreTexts::kUnknownSetting, key.c_str());
    }

    BOOL Entry(const std::string& rest)
    {
        if (m_entries.size() >= std::size_t(CScriptFormat::kMaxEntries))
            return Fail(CoreTexts::kTooManyEntries, CScriptFormat::kMaxEntries);
        // For " 0x01 viewer -> ./viewer", start is 1 and end is 5; the flags are "0x01" and the
        // text begins at 6. Any further blanks there belong to the text.
        const std::size_t start = rest.find_first_not_of(' ');
        const std::size_t end = start == std::string::npos ? start : rest.find(' ', start);
        TScriptEntry entry;
        if (start == std::string::npos ||
            !ParseNumber(rest.substr(start, end - start), 0, entry.flags))
            return Fail(CoreTexts::kEntryNeedsFlags);
        entry.text = end == std::string::npos ? CString() : CString(rest.substr(end + 1));
        if (entry.text.GetLength() >= int(TScriptEntry::kMaxTextLength))
            return Fail(CoreTexts::kManifestTextTooLong, TScriptEntry::kMaxTextLength - 1);
        if ((entry.flags & SE_FILE) && !CScriptFormat::HasArrow(entry.text))
            return Fail(CoreTexts::kFileEntryNeedsArrow);
        if ((entry.flags & SE_FILE) && CInstallEngine::Refuses(entry))
            return Fail(CoreTexts::kRefused, entry.text.c_str());
        // Counts the zero byte that Encode will add. The longest text, 79 bytes, gives 80, the
        // most ReadEntry accepts.
        entry.textLength = DWORD(entry.text.GetLength()) + 1;
        m_entries.push_back(std::move(entry));
        return TRUE;
    }

    // These refer to Parse's locals and its strError, so a parser must not outlive that call.
    TScriptHeader& m_header;
    std::vector<TScriptEntry>& m_entries;
    CString& m_strError;
    int m_nLine = 0;
};

} // namespace

BOOL CScriptManifest::Parse(const std::string& text, TScriptHeader& header,
                            std::vector<TScriptEntry>& entries, CString& strError)
{
    TScriptHeader parsedHeader;
    std::vector<TScriptEntry> parsedEntries;
    CParser parser(parsedHeader, parsedEntries, strError);
    std::istringstream in(text);
    std::string line;
    // Comments and blank lines count too, so the number matches what an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        if (!parser.Line(number, line))
            return FALSE;
    }
    // The installer refuses a script without them.
    if (parsedHeader.productName.IsEmpty() || parsedHeader.version.IsEmpty()) {
        const char* pszKey = parsedHeader.productName.IsEmpty() ? "product" : "version";
        strError.Format(CoreTexts::kManifestNeedsSetting, pszKey, pszKey);
        return FALSE;
    }
    header = std::move(parsedHeader);
    entries = std::move(parsedEntries);
    return TRUE;
}

// Leaves out the reserved bytes and textLength. Parse works the length out anew, so an entry
// padded to 80 bytes can come back with a smaller one.
std::string CScriptManifest::Format(const TScriptHeader& header,
                                    const std::vector<TScriptEntry>& entries)
{
    std::ostringstream out;
    for (const TSetting& setting : kSettings)
        out << setting.key << " = " << (header.*setting.field).str() << '\n';
    out << "required-space = " << header.requiredSpace << '\n';
    for (const TScriptEntry& entry : entries) {
        CString flags;
        // The "0x" is needed: Entry parses with base 0 and would read bare digits as decimal or
        // octal.
        flags.Format("0x%02X", entry.flags);
        out << "entry " << flags.str() << ' ' << entry.text.str() << '\n';
    }
    return out.str();
}
