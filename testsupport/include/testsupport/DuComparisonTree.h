// SPDX-License-Identifier: MIT
#pragma once

class CTempDir;

// A tree in tmp where every walk option changes what du reports: a hidden
// directory, one to exclude by name and one with files to exclude by
// pattern, a sparse file, hard links inside one directory and across two,
// and a symbolic link to a directory. Tests add the directories of their
// own cases beside it. Throws std::runtime_error when a part cannot be made.
void MakeDuComparisonTree(const CTempDir& tmp);
