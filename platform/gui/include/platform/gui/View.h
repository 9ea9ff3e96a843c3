// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Wnd.h"

class CDC;
class CDocument;
class CFrameWnd;
class CPrintInfo;
class QPrinter;

// A view: the client of a frame, drawn by OnDraw on the screen, on printer
// pages and in the print preview. It handles the print commands itself
// (ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW) after its own command table.
class CView : public CWnd
{
public:
    CView();
    ~CView() override;

    // Makes the view's window inside the frame; FALSE on failure.
    BOOL CreateView(CFrameWnd* pFrame, CDocument* pDoc);
    // The widget the frame lays out: the view's window with whatever
    // surrounds it (scroll bars).
    QWidget* GetOuterWidget() const { return m_pOuter; }

    virtual void OnInitialUpdate() {}
    // The frame is about to close; the view may stop long work here. The
    // frame closes whatever this does.
    virtual void OnFrameClose() {}

    BOOL OnCmdMsg(UINT nID, int nCode) override;

    // Prints every page of the run on pPrinter, without a dialog: what
    // ID_FILE_PRINT does after its dialog.
    BOOL PrintTo(QPrinter& printer, CPrintInfo& rInfo);
    // Runs the print preview modally; what ID_FILE_PRINT_PREVIEW does.
    void OnFilePrintPreview();
    void OnFilePrint();

    virtual void OnDraw(CDC* pDC) = 0;
    // pInfo null: the screen.
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    // Draws page pInfo->m_nCurPage; the base draws OnDraw.
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);

    // The tool tip for the point (in client coordinates) the pointer rests
    // on; empty for none, the default.
    virtual CString ToolTipAt(CPoint point);

protected:
    BOOL DispatchEvent(QEvent* pEvent) override;
    // The print dialog, except in a preview; TRUE when printing goes on.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    // Makes the widgets: pOuter to lay out and the client to attach to.
    virtual QWidget* MakeWidgets(QWidget* pParent, QWidget*& rpClient);
    // Qt's What's This text of the view.
    void SetHelpText(LPCTSTR lpszText);

    void OnPaint() override;

    CDocument* m_pDocument = nullptr; // not owned
    CFrameWnd* m_pFrame = nullptr;    // not owned

private:
    QWidget* m_pOuter = nullptr; // owned by Qt through the frame's widget
};
