// SPDX-License-Identifier: MIT
#include "platform/base/String.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

void CString::Format(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    // vsnprintf uses up its argument list, so the measuring call gets a copy and args stays fresh
    // for the writing call.
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, pszFormat, copy);
    va_end(copy);
    if (n < 0) {
        m_str.clear();
    } else {
        m_str.resize(static_cast<std::size_t>(n));
        // The extra byte is for the terminating zero, which lands on the string's own: 42 as "%d"
        // measures 2 and writes 3.
        std::vsnprintf(m_str.data(), m_str.size() + 1, pszFormat, args);
    }
    va_end(args);
}

CString& CString::MakeUpper()
{
    // Only ASCII letters change, whatever the locale, so the bytes of multibyte UTF-8 characters
    // stay intact.
    std::transform(m_str.begin(), m_str.end(), m_str.begin(),
                   [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; });
    return *this;
}

int CString::Find(const char* psz, int start) const
{
    // A start equal to the length is allowed, and an empty text is then found there.
    if (start < 0 || static_cast<std::size_t>(start) > m_str.size())
        return -1;
    const std::size_t pos = m_str.find(psz ? psz : "", static_cast<std::size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

// Brings a signed count into 0..limit, so that substr never gets a position past the end and
// throws: with limit 5, -3 gives 0 and 9 gives 5.
static std::size_t Clamp(int n, std::size_t limit)
{
    return n <= 0 ? 0 : std::min(static_cast<std::size_t>(n), limit);
}

CString CString::Left(int n) const
{
    return CString(m_str.substr(0, Clamp(n, m_str.size())));
}

CString CString::Mid(int first) const
{
    return CString(m_str.substr(Clamp(first, m_str.size())));
}

CString CString::Mid(int first, int n) const
{
    const std::size_t from = Clamp(first, m_str.size());
    // from is at most the size, so the subtraction cannot wrap: "hello" with first 3 and n 10
    // leaves 2 characters, "lo".
    return CString(m_str.substr(from, Clamp(n, m_str.size() - from)));
}

CString CString::Right(int n) const
{
    const std::size_t count = Clamp(n, m_str.size());
    return CString(m_str.substr(m_str.size() - count));
}

CString& CString::operator=(const char* psz)
{
    // Null counts as empty text here and in the operators below, because std::string cannot be
    // built from it.
    m_str = psz ? psz : "";
    return *this;
}

CString& CString::operator+=(const CString& s)
{
    m_str += s.m_str;
    return *this;
}

CString& CString::operator+=(const char* psz)
{
    m_str += psz ? psz : "";
    return *this;
}

CString& CString::operator+=(char c)
{
    m_str += c;
    return *this;
}

CString operator+(const CString& a, const CString& b)
{
    return CString(a.m_str + b.m_str);
}

CString operator+(const CString& a, const char* b)
{
    return CString(a.m_str + (b ? b : ""));
}

CString operator+(const char* a, const CString& b)
{
    return CString((a ? a : "") + b.m_str);
}
