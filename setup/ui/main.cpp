// SPDX-License-Identifier: MIT
#include "platform/gui/CommandLineInfo.h"
#include "setup/ui/SetupApp.h"

namespace {

// Answers informational options on the command line and otherwise starts the application.
const char* const kUsage = "Usage: quillan-setup\n"
                           "Installs the product that the script Setup.Scr in the current\n"
                           "directory describes. Start it in the distribution directory.\n";
const char* const kVersion = "quillan-setup " KELVO_VERSION "\n";

// Has to be constructed before AfxWinMain, which runs the application object.
CSetupApp theApp;

} // namespace

int main(int argc, char** argv)
{
    const int nStatus = CCommandLineInfo::HandleInfoOptions(argc, argv, kUsage, kVersion);
    // A negative status means no such option was handled.
    if (nStatus >= 0)
        return nStatus;
    return AfxWinMain(argc, argv);
}
