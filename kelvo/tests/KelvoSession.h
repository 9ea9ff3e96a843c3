// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/ui/Kelvo.h"
#include "kelvo/ui/KelvoView.h"
#include "kelvo/ui/MainFrm.h"
#include "platform/base/CurrentDir.h"
#include "platform/gui/Menu.h"
#include "platform/gui/PrintInfo.h"
#include "testsupport/IsolatedHome.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// The program started in the test's process, in a home of its own: the
// application object, its main frame and its view, as Kelvo would make them
// from a command line. The current directory is put back afterwards.
class CKelvoSession
{
public:
    CKelvoSession() : m_strCwd(CCurrentDir::Get()) {}
    ~CKelvoSession()
    {
        Exit();
        CCurrentDir::Set(m_strCwd);
    }

    // args: the command-line parameters after the program's name.
    void Start(const std::vector<std::string>& args = {})
    {
        m_args = {"Kelvo"};
        m_args.insert(m_args.end(), args.begin(), args.end());
        m_argv.clear();
        for (std::string& arg : m_args)
            m_argv.push_back(arg.data());
        m_argv.push_back(nullptr);
        m_pApp = std::make_unique<CKelvoApp>();
        m_pApp->m_argc = static_cast<int>(m_args.size());
        m_pApp->m_argv = m_argv.data();
        ASSERT_TRUE(m_pApp->InitInstance());
    }
    // What the program does at exit: writes the settings, closes the window.
    void Exit()
    {
        if (m_pApp) {
            m_pApp->ExitInstance();
            m_pApp.reset();
        }
    }

    CKelvoApp& App() { return *m_pApp; }
    CMainFrame& Frame() { return *dynamic_cast<CMainFrame*>(m_pApp->m_pMainWnd); }
    CKelvoView& View() { return *dynamic_cast<CKelvoView*>(Frame().GetActiveView()); }
    CMenu& FileMenu() { return *Frame().GetMenu()->GetSubMenu(0); }
    QWidget* Window() { return Frame().m_hWnd->window(); }
    // Makes the main window the active one, as a click would, and waits
    // until the window system has handed it over.
    void Activate()
    {
        QWidget* pWindow = Window();
        pWindow->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([pWindow] { return QApplication::activeWindow() == pWindow; }));
    }

    // Runs a command as the menu would.
    void Command(UINT nID)
    {
        Frame().SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), 0), 0);
    }
    // Whether the command's item or key is enabled now.
    bool Enabled(UINT nID)
    {
        CCmdUI state(nID);
        Frame().OnCmdUpdate(&state);
        return state.m_bEnabled;
    }

    // The File menu's texts from position 0 ("-" for a separator).
    std::vector<std::string> FileMenuTexts()
    {
        std::vector<std::string> texts;
        CMenu& menu = FileMenu();
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
            CString text;
            menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            const bool bSeparator =
                menu.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR;
            texts.push_back(bSeparator ? "-" : text.str());
        }
        return texts;
    }

    CIsolatedHome m_home;

private:
    CString m_strCwd;
    std::vector<std::string> m_args;
    std::vector<char*> m_argv;
    std::unique_ptr<CKelvoApp> m_pApp;
};

// Runs act on the modal window once one is up (act gets null if none came),
// and closes that window later in case act left it open, so a failing test
// cannot hang. Call before the code that runs the modal loop.
inline void WhenModal(const std::function<void(QWidget*)>& act)
{
    auto pending = std::make_shared<QPointer<QWidget>>();
    QTimer::singleShot(0, [act, pending] {
        *pending = QApplication::activeModalWidget();
        act(*pending);
    });
    QTimer::singleShot(5000, [pending] {
        QWidget* pLeft = *pending ? pending->data() : QApplication::activeModalWidget();
        if (pLeft)
            pLeft->close();
    });
}

// Catches the next modal window: the text of the message box it should be
// goes to rText ("(no message box)" when it is something else), and it is
// closed. Call before the code that shows it.
inline void WhenMessageBox(std::string& rText)
{
    rText = "(none came)";
    WhenModal([&rText](QWidget* pWindow) {
        auto* pBox = qobject_cast<QMessageBox*>(pWindow);
        rText = pBox ? pBox->text().toStdString() : "(no message box)";
        if (pWindow)
            pWindow->close();
    });
}

// Prints the whole report as a PDF file, as the print command does after its
// dialog.
inline bool PrintToPdf(CKelvoSession& session, const std::string& pdf, CPrintInfo& rInfo)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    return session.View().PrintTo(printer, rInfo) != FALSE;
}
