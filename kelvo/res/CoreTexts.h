// SPDX-License-Identifier: MIT
#pragma once

// The fixed texts of the report's window-free code: the report's lines, the
// scan's counts and Find's status. The core includes only this header of the
// program's resources.
namespace CoreTexts {

// The report's first line and the lines after the rows.
inline constexpr const char* kDirectoriesFound = "Directories found: %d";
inline constexpr const char* kTotalBytes = "Total bytes: ";
inline constexpr const char* kScanStopped = "Scan stopped: the report is incomplete.";
inline constexpr const char* kDirectoriesNotRead = "Directories not read: %zu";

// What a scan has counted: in the scanning window, and on the command line's
// progress line before the directory being read.
inline constexpr const char* kScanCounts = "%s directories, %s files, %s bytes";
inline constexpr const char* kProgressCounts = "%s directories, %s files, %s: ";

// Find's status.
inline constexpr const char* kTextFound = "Text found on line %d";
inline constexpr const char* kTextNotFound = "Text not found";

// The caption of a report read from another program's export, after its
// root's path: with the export's own time, or without when it tells none.
inline constexpr const char* kImportedOn = " (imported %s)";
inline constexpr const char* kImportedNoDate = " (imported)";
inline constexpr const char* kImportedDateFormat = "%Y-%m-%d %H:%M";
// The Files window's status line and its refusal.
inline constexpr const char* kFilesCounts = "%s files, %s bytes";
inline constexpr const char* kFilesCut = "%s files, %s bytes; the listing stopped early: %s.";
inline constexpr const char* kFilesNotListed = "Cannot list the files of \"%s\": %s.";

} // namespace CoreTexts
