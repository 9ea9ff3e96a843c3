// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/Types.h"

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

// A byte string with the operations the components use. Paths are raw bytes
// and are never re-encoded here.
class CString
{
public:
    CString() = default;
    CString(const char* psz) : m_str(psz ? psz : "") {}
    CString(std::string str) : m_str(std::move(str)) {}
    CString(std::string_view sv) : m_str(sv) {}
    CString(const char* p, std::size_t n) : m_str(p, n) {}

    int GetLength() const { return static_cast<int>(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }

    const char* c_str() const { return m_str.c_str(); }
    operator const char*() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }
    std::string& str() { return m_str; }
    char operator[](int i) const { return m_str[static_cast<std::size_t>(i)]; }

    // printf-style formatting; replaces the contents.
    void Format(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));

    // Upper-cases ASCII letters only, as the single-byte platform did.
    CString& MakeUpper();
    // Index of the first occurrence of sub at or after start, -1 if none.
    int Find(const char* psz, int start = 0) const;
    CString Left(int n) const;
    CString Mid(int first) const;
    CString Mid(int first, int n) const;
    CString Right(int n) const;

    CString& operator=(const char* psz);
    CString& operator+=(const CString& s);
    CString& operator+=(const char* psz);
    CString& operator+=(char c);

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, const char* b);
    friend CString operator+(const char* a, const CString& b);
    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, const char* b) { return a.m_str == (b ? b : ""); }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b)
    {
        return a.m_str <=> b.m_str;
    }

private:
    std::string m_str;
};
