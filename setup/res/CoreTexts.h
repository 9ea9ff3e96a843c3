// SPDX-License-Identifier: MIT
#pragma once

// The fixed texts of the installer's window-free code: the script reader,
// the script manifest and the install engine. The windows' own texts are in
// SetupTexts.h; the core includes only this header.
namespace CoreTexts {

// Reading and running the script.
inline constexpr const char* kCannotReadScript = "Cannot read script file!";
// Takes the command line as a C string.
inline constexpr const char* kRunFailed = "Error running application: \"%s\"";

// Why a script file cannot be decoded.
inline constexpr const char* kEntryCountOutside = "the entry count %d is outside 0 to %d";
// The entry number counts from 1, while ReadEntry's index starts at 0. The length found and the
// limit follow, both DWORD, hence %u.
inline constexpr const char* kEntryTextTooLong = "entry %d: text length %u is above %u";
inline constexpr const char* kEntryTextUnended = "entry %d: a text of %u bytes must end in a "
                                                 "zero byte";
// The first argument must be a size_t, the second an int. For a file shorter than the header the
// count shown is 0, since the missing bytes read as zeros.
inline constexpr const char* kScriptCutShort = "the file ends after %zu bytes, before the header "
                                               "and its %d entries do";
// The last argument is MaxBytes for the count shown, for example 1224 for one entry.
inline constexpr const char* kScriptTooLong = "the file holds %zu bytes, more than the header "
                                              "and %d entries can fill (%zu)";
// Filled with "product name" or "version".
inline constexpr const char* kHeaderFieldEmpty = "the %s is empty";
// Wraps another text as its detail. That text is not formatted again, so it must hold no
// placeholders of its own.
inline constexpr const char* kEntryFault = "entry %d: %s";
// Shared by the script reader and the manifest parser, which put the entry or line number in
// front.
inline constexpr const char* kFileEntryNeedsArrow = "a file entry needs \"SOURCE -> DESTINATION\"";

// Why a manifest cannot be parsed.
inline constexpr const char* kManifestLine = "line %d: %s";
inline constexpr const char* kManifestUnknownLine = "expected \"NAME = VALUE\" or \"entry FLAGS "
                                                    "TEXT\"";
// The bound is 2 to the 32nd, because the value is kept in a DWORD; 4294967295 is still accepted.
inline constexpr const char* kRequiredSpaceNotNumber = "required-space must be a number of bytes "
                                                       "below 4294967296";
// Gets the field's width less one, so 19 for version.
inline constexpr const char* kSettingTooLong = "%s is longer than %d bytes";
inline constexpr const char* kUnknownSetting = "unknown setting \"%s\"";
inline constexpr const char* kTooManyEntries = "a script holds at most %d entries";
// The doubled backslash prints as one: ".\FILE".
inline constexpr const char* kEntryNeedsFlags = "an entry begins with its flags, as in \"entry "
                                                "0x01 FILE -> .\\FILE\"";
// Gets 79, the limit of 80 less the terminating zero.
inline constexpr const char* kManifestTextTooLong = "an entry's text is longer than %u bytes";
// Both placeholders take the same key, so it must be passed twice.
inline constexpr const char* kManifestNeedsSetting = "the manifest sets no %s: add a line \"%s = "
                                                     "...\"";

// The install run.
inline constexpr const char* kPleaseWait = "Please wait while Setup copies the files to your "
                                           "computer...";
inline constexpr const char* kFinishedWithErrors = "Setup finished with errors: some files were "
                                                   "not copied or some programs did not start.";
inline constexpr const char* kComplete = "Setup is complete!  Click on Finish to proceed to other "
                                         "options.";
inline constexpr const char* kNotRecorded = "Setup finished, but the installation could not be "
                                            "recorded.";
inline constexpr const char* kCreateDirectory = "Specified install directory doesn't "
                                                "exist.\nCreate it?";
inline constexpr const char* kCannotCreateDirectory = "Setup could not create the install "
                                                      "directory.";
// Needs two strings, an int and a string, in that order.
inline constexpr const char* kCopyFailed = "Copy failed: %s %s\n(Error: %d (%s))";
// The manifest parser passes the entry's whole text, source and arrow included, not just the
// destination.
inline constexpr const char* kRefused = "Refused to install \"%s\": its destination lies outside "
                                        "the install directory.";

} // namespace CoreTexts
