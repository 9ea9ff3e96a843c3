// SPDX-License-Identifier: MIT
#pragma once

#include <string>

class CTempDir;

// A tree below tmp / top with what the exports of ncdu and gdu treat apart:
// nested, empty and hidden directories, a hard link, a symbolic link, a FIFO
// and, with bOddName (for an exporter that keeps such names as they are), a
// name that is not UTF-8. Throws std::runtime_error when a part cannot be
// made.
void MakeExportTree(const CTempDir& tmp, const std::string& top, bool bOddName);
