// SPDX-License-Identifier: MIT
#include "kelvo/ui/Kelvo.h"
#include "platform/gui/CommandLineInfo.h"

namespace {

// Answers the options that only want information and otherwise hands the arguments to the windowed
// application. theApp is constructed before main runs, as AfxWinMain needs an application object
// to be there.
const char* const kUsage = "Usage: kelvo [PATH]\n"
                           "       kelvo --import FILE\n"
                           "Shows how the space below PATH (by default the current directory)\n"
                           "is used, directory by directory; with --import, the tree of FILE,\n"
                           "a scan exported by ncdu (ncdu -o FILE) or gdu (gdu -o FILE).\n";
const char* const kVersion = "kelvo " KELVO_VERSION "\n";

CKelvoApp theApp;

} // namespace

int main(int argc, char** argv)
{
    const int nStatus = CCommandLineInfo::HandleInfoOptions(argc, argv, kUsage, kVersion);
    // Zero is a finished run too; only a negative result goes on to the window.
    if (nStatus >= 0)
        return nStatus;
    return AfxWinMain(argc, argv);
}
