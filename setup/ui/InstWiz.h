#pragma once

#include "platform/gui/PropertySheet.h"

#include <memory>
#include <vector>

class CPropertyPage;

// The install wizard: welcome, previous installation, licence, copy and
// choose-directory pages, in that order, in wizard mode. It owns its pages;
// a wizard serves one run.
class CInstWiz : public CPropertySheet
{
public:
    explicit CInstWiz(CWnd* pParentWnd);
    ~CInstWiz() override;

    // When the free space where strDir lies is enough, adopts strDir as the
    // install directory; else says so and returns FALSE.
    BOOL CheckDirectory(const CString& strDir);

    CString m_strPrevDir;     // directory of a previous installation, or empty
    CString m_strPrevVersion; // its version

private:
    std::vector<std::unique_ptr<CPropertyPage>> m_pPages;
};
