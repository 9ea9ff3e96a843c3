#include "setup/core/TextFile.h"

#include <fstream>
#include <sstream>

CString CTextFile::Load(LPCTSTR pszPath)
{
    std::ifstream in(pszPath ? pszPath : "", std::ios::binary);
    if (!in)
        return CString();
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    return CString(text.substr(0, text.find('\0')));
}
