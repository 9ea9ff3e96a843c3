#include "kelvo/ui/KelvoCommandLineInfo.h"

void CKelvoCommandLineInfo::ParseParam(LPCTSTR pszParam, BOOL, BOOL)
{
    m_strPath = pszParam;
}
