// SPDX-License-Identifier: MIT
// vxext-gallery [--show about|browse|popup|popup-close|popup-titled|open|save|close]...
// Each --show runs a moment after the one before it.
#include "platform/gui/ResourceRegistry.h"
#include "platform/gui/WinApp.h"
#include "vxext/gallery/GalleryDlg.h"
#include "vxext/gallery/GalleryResources.h"

#include <QTimer>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Starts the gallery as a modeless main window and can drive it from the command line. The
// resource table is registered before the dialog is created from it. Requests are queued on
// timers, so they run once the event loop does.
class CGalleryApp : public CWinApp
{
public:
    CGalleryApp() : CWinApp("VxExt Gallery") {}

    BOOL InitInstance() override
    {
        CResourceRegistry::SetProgram(&GalleryResourceTable);
        m_pDialog = std::make_unique<CGalleryDlg>();
        if (!m_pDialog->Create(IDD_GALLERY))
            return FALSE;
        m_pMainWnd = m_pDialog.get();
        int nDelay = 0;
        for (const std::string& show : ShowArguments()) {
            // The delays are 300, 600, 900 milliseconds and so on, which keeps the requests in
            // command-line order.
            nDelay += 300;
            QTimer::singleShot(nDelay, [this, show] { m_pDialog->Show(show); });
        }
        return TRUE;
    }

private:
    std::vector<std::string> ShowArguments() const
    {
        std::vector<std::string> shows;
        // Stopping one short of the end means a final --show without a name is ignored.
        for (int i = 1; i + 1 < m_argc; ++i) {
            if (std::strcmp(m_argv[i], "--show") == 0)
                shows.emplace_back(m_argv[i + 1]);
        }
        return shows;
    }

    std::unique_ptr<CGalleryDlg> m_pDialog;
};

CGalleryApp theApp;

} // namespace

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
