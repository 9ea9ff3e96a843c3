// SPDX-License-Identifier: MIT
// Installs every regular file of a distribution directory into a target
// directory through the install engine, the way the copy page runs it, and
// prints the wall-clock seconds the run took.
//
//   setup_install_bench DIST TARGET
#include "setup/core/InstallEngine.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>

namespace {

// The copy page without a window: every question answered Yes, every
// message printed (there should be none).
class CHeadlessProgress : public CInstallProgress
{
public:
    void ShowMessage(const CString& strText) override { std::cerr << strText.c_str() << '\n'; }
    BOOL AskYesNo(const CString&) override { return TRUE; }
    void SetWizardButtons(DWORD) override {}
    void SetBusy(BOOL) override {}
    void ShowStatus(const CString&) override {}
    void ShowFile(const CString&) override {}
    void SetProgressRange(int, int) override {}
    void SetProgressPos(int) override {}
    void DrainMessages() override {}
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: setup_install_bench DIST TARGET\n";
        return 2;
    }
    std::filesystem::current_path(argv[1]);
    CHeadlessProgress ui;
    CSetupScript script(ui);
    script.m_header.productName = "InstallBench";
    script.m_header.version = "1";
    script.m_header.installDir = argv[2];
    // More files than one script may list: the engine itself has no limit,
    // and the benchmark measures the engine.
    for (const auto& file : std::filesystem::directory_iterator(".")) {
        if (!file.is_regular_file())
            continue;
        const std::string name = file.path().filename().string();
        TScriptEntry entry;
        entry.flags = SE_FILE;
        std::string line = name;
        line += " -> ./";
        line += name;
        entry.text = CString(line);
        script.m_pFiles.push_back(entry);
    }
    script.m_nFiles = static_cast<int>(script.m_pFiles.size());

    CInstallEngine engine(script, ui);
    const auto start = std::chrono::steady_clock::now();
    const CInstallEngine::EOutcome outcome = engine.Run();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%.3f\n", took.count());
    return outcome == CInstallEngine::EOutcome::kComplete ? 0 : 1;
}
