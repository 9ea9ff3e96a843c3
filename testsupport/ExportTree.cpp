// SPDX-License-Identifier: MIT
#include "testsupport/ExportTree.h"

#include "testsupport/TempDir.h"

#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds a small fixed tree for tests: nested, hidden and empty directories, files of 4 to 70000
// bytes, a hard link, a symbolic link and a FIFO. The directories are made first because the files
// and links are created inside them, and a step that fails throws.
void Check(int result, const std::string& what)
{
    if (result != 0)
        throw std::runtime_error("cannot make " + what);
}

} // namespace

void MakeExportTree(const CTempDir& tmp, const std::string& top, bool bOddName)
{
    tmp.makeDir(top + "/a/b");
    tmp.makeDir(top + "/.hidden");
    tmp.makeDir(top + "/empty");
    tmp.writeFile(top + "/one", std::string(1000, 'x'));
    tmp.writeFile(top + "/a/two", std::string(5000, 'x'));
    tmp.writeFile(top + "/a/b/three", std::string(70000, 'x'));
    tmp.writeFile(top + "/.hidden/four", "four");
    const std::string root = tmp / top;
    Check(link((root + "/a/two").c_str(), (root + "/a/b/again").c_str()), "a hard link");
    Check(symlink("one", (root + "/link").c_str()), "a symbolic link");
    Check(mkfifo((root + "/fifo").c_str(), 0600), "a FIFO");
    if (bOddName) {
        // The byte 0xff never occurs in UTF-8, so this name is not valid UTF-8.
        tmp.makeDir(top + "/odd\xff");
        tmp.writeFile(top + "/odd\xff/five", std::string(77, 'x'));
    }
}
