// SPDX-License-Identifier: MIT
// A program of the family's kind: it links the library at load time and
// uses every class and function once, then says "client ok". It starts and
// ends a thread on the way, which must leave no trace.
#include "vxext/BitmapWindow.h"
#include "vxext/CheckBtn.h"
#include "vxext/ColorBtn.h"
#include "vxext/ColorStatic.h"
#include "vxext/DirBrowser.h"
#include "vxext/DlgLine.h"
#include "vxext/Marquis.h"
#include "vxext/VxAbout.h"
#include "vxext/VxExt.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// Decides the exit status. The worker thread may raise it too, but it is joined before the main
// thread makes its first check, so a plain int is enough.
int g_nFailures = 0;

// Reports and carries on, so one run lists every failed check.
void Check(bool bOk, const char* pszWhat)
{
    if (!bOk) {
        std::fprintf(stdout, "failed: %s\n", pszWhat);
        ++g_nFailures;
    }
}

// Closes the next modal dialog as soon as it is up.
void CloseNextModal()
{
    // The call returns at once and the timer fires inside the dialog's own event loop, so it must
    // come before the blocking DoModal. If no dialog is up after 20 ms, it arms itself again.
    QTimer::singleShot(20, [] {
        if (auto* pDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            pDialog->reject();
        else
            CloseNextModal();
    });
}

void UseControls()
{
    CColorStatic label;
    Check(std::strcmp(label.GetFontName(), "Arial") == 0, "default face name");
    label.SetAttribs("Arial", 18, RGB(1, 2, 3), 1, 0, 0, 2);
    Check(label.GetFontSize() == 18 && label.GetShadow() == 2, "label attributes");
    CColorBtn button;
    button.SetBold(1);
    Check(button.GetBold() == 1, "button attributes");
    CCheckBtn check(3, 0, 1);
    check.SetSelected(1);
    Check(check.GetType() == 3 && check.GetSelected() == 1, "check button");
    CMarquis marquee;
    marquee.SetScrollDir(2);
    // The scroll time was not set here, so 4 is the default.
    Check(marquee.GetScrollDir() == 2 && marquee.GetScrollTime() == 4, "marquee");
    CDlgLine line(CPoint(1, 2), CPoint(30, 2), 1, 3);
    Check(line.GetEnd() == CPoint(30, 2) && line.GetWidth() == 3, "line");
    CBitmapWindow window(nullptr, 10, 10, 40, 30, 1, 1, nullptr);
    // A picture that cannot be loaded does not make the call fail.
    Check(window.SetAttribs("/nonexistent.bmp", 0, 0, 20, 20, 1) == 1, "bitmap window");
}

void UseDialogs()
{
    CVxAbout about;
    about.SetAttribs("Client", "2.1", 1997, 1998);
    CloseNextModal();
    Check(about.DoModal() == IDCANCEL, "about box");
    CDirBrowser browser;
    CloseNextModal();
    // Cancelling leaves the path empty.
    Check(browser.DoModal() == IDCANCEL && browser.m_strPath.IsEmpty(), "directory browser");
    CloseNextModal();
    Check(SelectFile("Client", "Text Files", "txt", 0) == nullptr, "file helper");
}

void UseFunctions()
{
    Check(DaysSince(19980101, 19980201) == 31, "days since");
    Check(DateToStr(19980707) == "7/07/1998", "date text");
    // The hour is padded with a blank, the minutes with a zero.
    Check(TimeToStr(9, 5, 1, 0) == " 9:05", "clock text");
    Check(TimeToStr(0L, 0, 0).GetLength() > 0, "time text");
    Check(TodayToLong() > 19700101, "today");
    int nHours = 0;
    int nMinutes = 0;
    // 6900 seconds are 1 hour 55 minutes, which come out as 2 hours 0 minutes.
    DifTime(0, 3600 + 55 * 60, 15, 0, nHours, nMinutes, 1);
    Check(nHours == 2 && nMinutes == 0, "time difference");
}

} // namespace

int main(int argc, char** argv)
{
    // Must precede QApplication, which picks its platform plugin when constructed. The final 0
    // keeps a value already set by the caller.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    std::thread worker([] { Check(DaysSince(19980201, 19980301) == 28, "worker thread"); });
    worker.join();
    UseControls();
    UseDialogs();
    UseFunctions();
    if (g_nFailures == 0)
        std::fprintf(stdout, "client ok\n");
    return g_nFailures == 0 ? 0 : 1;
}
