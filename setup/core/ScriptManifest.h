// SPDX-License-Identifier: MIT
#pragma once

#include "setup/core/ScriptEntry.h"
#include "setup/core/ScriptHeader.h"

#include <string>
#include <vector>

// The readable text form of a script, for product makers:
//
//   # comment
//   product = Viewer
//   version = 2.0
//   install-dir = /opt/viewer
//   required-space = 1048576
//   notes-file = Notes.txt
//   config-command = ./configure-viewer
//   entry 0x01 viewer -> ./viewer
//   entry 0x20 ./post-install --quiet
//
// Settings take the rest of their line with the blanks around it removed;
// an entry's text is the rest of its line after one blank.
class CScriptManifest
{
public:
    // FALSE with strError naming the line and the fault when the text is not
    // a manifest of a script the installer accepts.
    static BOOL Parse(const std::string& text, TScriptHeader& header,
                      std::vector<TScriptEntry>& entries, CString& strError);
    static std::string Format(const TScriptHeader& header,
                              const std::vector<TScriptEntry>& entries);
};
