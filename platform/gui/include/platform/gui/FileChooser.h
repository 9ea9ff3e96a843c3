// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

// The Open and Save file dialogs, on Qt's own (non-native) file dialog so
// that they look and behave the same on every desktop and can be driven in
// tests.
struct TFileChooserRequest
{
    std::string title;      // empty: "Open" or "Save As"
    std::string filterName; // the single entry of the type list, e.g. "Text Files"
    std::string extension;  // without the dot: the entry's pattern and the default extension;
                            // empty: every file, and none added
    bool save = false;
};

// Runs the dialog modally. Only an existing file is accepted, in both modes;
// in save mode the user is asked before the file is returned (saying no
// returns to the dialog). The full path chosen, or nothing on cancel.
std::optional<std::string> RunFileChooser(const TFileChooserRequest& request);
