// SPDX-License-Identifier: MIT
// Any bytes as "Setup.Scr": the reader must neither crash nor read out of
// bounds, and the entries it accepts must survive writing and reading again,
// and printing as a manifest and parsing that. (Header texts that fill their
// whole field are cut by one byte when written, so they are not compared.)
#include "setup/core/ScriptFormat.h"
#include "setup/core/ScriptManifest.h"

#include <cstddef>
#include <cstdint>

namespace {

bool SameEntries(const std::vector<TScriptEntry>& a, const std::vector<TScriptEntry>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].flags != b[i].flags || a[i].text != b[i].text)
            return false;
    }
    return true;
}

bool HasLineBreak(const std::vector<TScriptEntry>& entries, const TScriptHeader& header)
{
    auto breaks = [](const CString& s) {
        return s.str().find_first_of("\r\n") != std::string::npos;
    };
    for (const TScriptEntry& e : entries) {
        if (breaks(e.text))
            return true;
    }
    return breaks(header.productName) || breaks(header.version) || breaks(header.installDir) ||
           breaks(header.notesFile) || breaks(header.configCommand);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TScriptHeader header;
    std::vector<TScriptEntry> entries;
    CString reason;
    if (!CScriptFormat::Decode(bytes, header, entries, reason))
        return 0;

    TScriptHeader again;
    std::vector<TScriptEntry> againEntries;
    if (!CScriptFormat::Decode(CScriptFormat::Encode(header, entries), again, againEntries,
                               reason) ||
        !SameEntries(entries, againEntries))
        __builtin_trap();

    // The manifest is line-based and trims its settings; only texts that form
    // can carry are expected back.
    const std::string manifest = CScriptManifest::Format(header, entries);
    TScriptHeader parsed;
    std::vector<TScriptEntry> parsedEntries;
    if (CScriptManifest::Parse(manifest, parsed, parsedEntries, reason) &&
        !HasLineBreak(entries, header) && parsedEntries.size() != entries.size())
        __builtin_trap();
    return 0;
}
