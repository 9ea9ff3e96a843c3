#pragma once

#include "platform/gui/Colors.h"
#include "platform/gui/Font.h"
#include "platform/gui/Wnd.h"

#include <QImage>
#include <QWidget>
#include <initializer_list>
#include <memory>
#include <string>

// A top-level widget to put the controls under test in, with a window
// object so that controls can be created as its children. A hidden host
// paints only when a test renders it.
class ControlHost
{
public:
    explicit ControlHost(int nWidth = 400, int nHeight = 300, bool bShow = true);
    ~ControlHost();
    ControlHost(const ControlHost&) = delete;
    ControlHost& operator=(const ControlHost&) = delete;

    QWidget* Widget() const { return m_pWidget.get(); }
    CWnd* Window() { return &m_wnd; }
    // Makes a child item of the class ("STATIC", "BUTTON") with the text and
    // attaches rControl to it; the item goes with the host.
    void AddChild(CWnd& rControl, const char* pszClass, const char* pszText, const CRect& rc,
                  DWORD dwStyle, UINT nID);

private:
    std::unique_ptr<QWidget> m_pWidget;
    CWnd m_wnd;
};

// The host's background colour.
constexpr COLORREF kHostBack = RGB(212, 208, 200);

// Text drawn with the layer's context: the reference a control's drawing is
// compared with.
struct TextPass
{
    int x;
    int y;
    COLORREF colour;
};
QImage WithText(QImage image, const CFont* pFont, const char* pszText,
                std::initializer_list<TextPass> passes);
// The extent of the text in the font (the context's default font for null).
CSize TextExtent(const CFont* pFont, const char* pszText);

// What the widget shows now, painted through its paint handler, as RGB32.
QImage Render(QWidget* pWidget);
COLORREF ColorAt(const QImage& image, int x, int y);
// An RGB32 image of the size, filled with the colour.
QImage Filled(int nWidth, int nHeight, COLORREF crFill);
// The pixels of a and b inside rc that differ, as "x,y" texts (at most ten).
std::string Differences(const QImage& a, const QImage& b, const QRect& rc);

class CButton;
// Runs one owner-draw request of the button on a w x h image that starts in
// crBack, and returns the image.
QImage DrawRequest(CButton& rButton, UINT nAction, UINT nState, int nWidth, int nHeight,
                   COLORREF crBack);

#include <functional>
#include <vector>

// Runs run(), which opens a modal dialog, and meanwhile each step in turn on
// the modal widget active at that moment (a step a tick, a tick every 50 ms,
// steps waiting while no modal widget is up). A guard rejects any modal
// dialog still open after a few seconds so that a failing test cannot hang;
// returns false when the guard had to step in or steps were left over.
using ModalStep = std::function<void(QWidget* pModal)>;
bool RunModal(const std::function<void()>& run, std::vector<ModalStep> steps);
