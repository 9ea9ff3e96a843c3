// SPDX-License-Identifier: MIT
// One QApplication for a GUI test program, made before the first test runs.
#include <QApplication>
#include <QDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace {

// Registers itself with GoogleTest through a static initializer, so a test program only has to
// link this code. SetUp prepares the environment variables before it creates the application,
// because Qt reads them during construction.
class QtAppEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The final 0 keeps a value that is already set, so a caller can choose another platform.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        const std::string runtime = QDir::tempPath().toStdString() + "/platform-gui-tests";
        QDir().mkpath(QString::fromStdString(runtime));
        // Qt expects the runtime directory to be open to its owner only.
        chmod(runtime.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 0);
        m_app = std::make_unique<QApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    // QApplication keeps referring to argc and argv, so they are members that outlive m_app.
    int m_argc = 1;
    char m_name[16] = "platform_tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_app;
};

const auto* const g_env = ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

} // namespace
