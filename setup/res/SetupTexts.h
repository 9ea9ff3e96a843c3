// SPDX-License-Identifier: MIT
#pragma once

// The fixed texts of the installer's windows.
namespace SetupTexts {

inline constexpr const char* kAppTitle = "Setup";
inline constexpr const char* kWizardCaption = "Setup";
// Takes one string: "Viewer" gives "Viewer Setup".
inline constexpr const char* kFrameTitle = "%s Setup";

// Takes two strings, the product name and then the version: "Viewer" and "2.0" give "Install
// Viewer v2.0".
inline constexpr const char* kOptionInstall = "Install %s v%s";
inline constexpr const char* kOptionNotes = "Read Install Notes";
inline constexpr const char* kOptionConfigure = "Configure";
inline constexpr const char* kOptionExit = "Exit Setup";

// The blanks at the end of this text and at the start of the next belong to the sentence: "Version
// " + "4.00" + " was found in this directory:".
inline constexpr const char* kFoundBefore = "Version ";
inline constexpr const char* kFoundAfter = " was found in this directory:";
inline constexpr const char* kNoRoom = "There is insufficient room on that drive to install the "
                                       "software.  Please select a different drive.";

inline constexpr const char* kLicenseFile = "License.txt";

} // namespace SetupTexts
