/*
 * Creates a frame window with its icon and pointer tracking, then shows it if the style asks for
 * that. WS_CHILD is removed from the style, so a parent does not turn the frame into a child.
 */
#include "platform/CFrameWnd.h"

#include "platform/QtConvert.h"
#include "platform/ResourceRegistry.h"

#include <QIcon>
#include <QWidget>

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                       const RECT& rect, CWnd* pParentWnd, UINT nIDIcon)
{
    // The left edge alone decides: if it is CW_USEDEFAULT, as in rectDefault, the other three
    // values are ignored and all four become CW_USEDEFAULT.
    const bool bDefault = rect.left == CW_USEDEFAULT;
    const int x = bDefault ? CW_USEDEFAULT : rect.left;
    const int y = bDefault ? CW_USEDEFAULT : rect.top;
    const int cx = bDefault ? CW_USEDEFAULT : rect.right - rect.left;
    const int cy = bDefault ? CW_USEDEFAULT : rect.bottom - rect.top;
    // Shown only once the icon and pointer tracking are in place.
    if (!CreateEx(0, lpszClassName, lpszWindowName, dwStyle & ~WS_VISIBLE & ~WS_CHILD, x, y, cx, cy,
                  pParentWnd ? pParentWnd->m_hWnd : nullptr, 0))
        return FALSE;
    m_hWnd->setMouseTracking(true);
    if (const std::string* pIcon = nIDIcon ? ResourceRegistry::FindIcon(nIDIcon) : nullptr)
        m_hWnd->window()->setWindowIcon(QIcon(ToQString(pIcon->c_str())));
    if (dwStyle & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}
