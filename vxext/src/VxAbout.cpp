// SPDX-License-Identifier: MIT
#include "vxext/VxAbout.h"

#include "platform/gui/Colors.h"
#include "platform/gui/Ddx.h"
#include "platform/gui/QtConvert.h"
#include "vxext/res/VxResourceIds.h"

#include <QPalette>
#include <QWidget>
#include <cstring>

CVxAbout::CVxAbout(CWnd* pParent) : CDialog(IDD_VXABOUT, pParent) {}

void CVxAbout::SetAttribs(const char* pszTitle, const char* pszVersion, int nFirstYear,
                          int nLastYear)
{
    m_strTitle = pszTitle;
    const CString version(pszVersion);
    m_strVersion = (version.Find(".") >= 0 ? "Version " : "Revision ") + version;
    if (nFirstYear == nLastYear)
        m_strCopyright.Format("Copyright \u00a9 %d Quillan", nFirstYear);
    else
        m_strCopyright.Format("Copyright \u00a9 %d-%d Quillan", nFirstYear, nLastYear);
}

void CVxAbout::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, static_cast<int>(IDC_ABOUT_TITLE), m_Title);
    DDX_Control(pDX, static_cast<int>(IDC_ABOUT_COPYRIGHT), m_Copyright);
    DDX_Text(pDX, static_cast<int>(IDC_ABOUT_VERSION), m_strVersion);
    DDX_Control(pDX, static_cast<int>(IDC_ABOUT_FRAME), m_Frame);
    DDX_Control(pDX, static_cast<int>(IDC_ABOUT_SEPARATOR), m_Separator);
}

BOOL CVxAbout::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    CString caption;
    caption.Format("About %s...", m_strTitle.c_str());
    SetWindowText(caption);
    m_Title.SetWindowText(m_strTitle);
    // The texts lie on the dialog's background, which a dark theme makes
    // dark: their colours are kept readable on it.
    const QPalette& palette = m_hWnd->palette();
    const COLORREF crBack = FromQColor(palette.color(QPalette::Window));
    m_Title.SetAttribs(g_szVxDefaultFont, 20, ReadableOn(RGB(64, 64, 255), crBack), 1, 0, 0, 1);
    m_Copyright.SetWindowText(m_strCopyright);
    m_Copyright.SetAttribs(g_szVxDefaultFont, 16,
                           ReadableOn(FromQColor(palette.color(QPalette::Link)), crBack), 0, 1, 0,
                           0);
    m_Frame.SetAttribs(CPoint(0, 0), CPoint(34, 0), 1, 32);
    const int nSeparatorLength = client.Width() - 20;
    m_Separator.SetAttribs(CPoint(0, 0), CPoint(nSeparatorLength, 0), 2, 1);
    // The line runs on past its small item; Qt clips a child's painting to
    // the child, so the item is widened (it lets the mouse through).
    m_Separator.WidenForPainting(nSeparatorLength + 1, 2);
    UpdateData(FALSE);
    return TRUE;
}
