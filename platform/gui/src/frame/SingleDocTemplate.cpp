// SPDX-License-Identifier: MIT
#include "platform/gui/SingleDocTemplate.h"

#include "platform/gui/CreateContext.h"
#include "platform/gui/Document.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/View.h"
#include "platform/gui/WinApp.h"

// Builds a document, its frame and its view from three factories, and owns the document and the
// frame. OpenDocumentFile makes the document first, hands it and the view factory to the frame in
// a CCreateContext, and runs the frame's initial update last. A null result from it means that a
// step failed.
CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource,
                                       std::function<std::unique_ptr<CDocument>()> newDoc,
                                       std::function<std::unique_ptr<CFrameWnd>()> newFrame,
                                       std::function<std::unique_ptr<CView>()> newView)
    : m_nIDResource(nIDResource), m_newDoc(std::move(newDoc)), m_newFrame(std::move(newFrame)),
      m_newView(std::move(newView))
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    CWinApp* pApp = AfxGetApp();
    // The application holds a plain pointer to the frame, which would dangle once the frame is
    // destroyed below.
    if (pApp && m_pFrame && pApp->m_pMainWnd == m_pFrame.get())
        pApp->m_pMainWnd = nullptr;
    // The frame goes before the document, as a view keeps a pointer to its document.
    m_pFrame.reset();
    m_pDocument.reset();
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR /*lpszPathName*/)
{
    m_pDocument = m_newDoc();
    if (!m_pDocument || !m_pDocument->OnNewDocument())
        return nullptr;
    m_pFrame = m_newFrame();
    CCreateContext context{m_pDocument.get(), m_newView};
    if (!m_pFrame || !m_pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW, nullptr, &context))
        return nullptr;
    CWinApp* pApp = AfxGetApp();
    // A main window that is already set keeps its place.
    if (pApp && !pApp->m_pMainWnd)
        pApp->m_pMainWnd = m_pFrame.get();
    m_pFrame->InitialUpdateFrame(m_pDocument.get(), TRUE);
    return m_pDocument.get();
}

BOOL CSingleDocTemplate::ProcessShellCommand(const CCommandLineInfo& rCmdInfo)
{
    if (rCmdInfo.m_nShellCommand == CCommandLineInfo::FileNew)
        return OpenDocumentFile(nullptr) != nullptr;
    return FALSE;
}
