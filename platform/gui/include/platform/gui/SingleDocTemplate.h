// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/CommandLineInfo.h"
#include "platform/gui/GuiTypes.h"

#include <functional>
#include <memory>

class CDocument;
class CFrameWnd;
class CView;

// The single-document template: resource nIDResource (menu, accelerators,
// icon, document strings) and the makers of the document, the frame and
// the view. It owns the one document and frame it opens; the frame owns
// its view. Release it before the QApplication goes.
class CSingleDocTemplate
{
public:
    template <class TDoc, class TFrame, class TView>
    static std::unique_ptr<CSingleDocTemplate> Make(UINT nIDResource)
    {
        return std::make_unique<CSingleDocTemplate>(
            nIDResource, [] { return std::unique_ptr<CDocument>(new TDoc); },
            [] { return std::unique_ptr<CFrameWnd>(new TFrame); },
            [] { return std::unique_ptr<CView>(new TView); });
    }

    CSingleDocTemplate(UINT nIDResource, std::function<std::unique_ptr<CDocument>()> newDoc,
                       std::function<std::unique_ptr<CFrameWnd>()> newFrame,
                       std::function<std::unique_ptr<CView>()> newView);
    ~CSingleDocTemplate();
    CSingleDocTemplate(const CSingleDocTemplate&) = delete;
    CSingleDocTemplate& operator=(const CSingleDocTemplate&) = delete;

    // lpszPathName null: a new document. Makes the document, the frame and
    // its view, makes the frame the main window when there is none, shows
    // it and runs the view's first update. Null on failure.
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName);
    // FileNew opens a new document; FALSE when that fails.
    BOOL ProcessShellCommand(const CCommandLineInfo& rCmdInfo);

    CFrameWnd* GetFrame() const { return m_pFrame.get(); }

private:
    UINT m_nIDResource;
    std::function<std::unique_ptr<CDocument>()> m_newDoc;
    std::function<std::unique_ptr<CFrameWnd>()> m_newFrame;
    std::function<std::unique_ptr<CView>()> m_newView;
    std::unique_ptr<CDocument> m_pDocument;
    std::unique_ptr<CFrameWnd> m_pFrame;
};
