// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

// A document of the document/view model. The family's programs open and
// save no files, so a document is its title and its new-document step.
class CDocument
{
public:
    CDocument() = default;
    virtual ~CDocument() = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    // Titles the document "Untitled".
    virtual BOOL OnNewDocument();

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }

private:
    CString m_strTitle;
};
