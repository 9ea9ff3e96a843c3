#include "setup/ui/SetupApp.h"

namespace {
CSetupApp theApp;
}

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
