// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// A fresh directory under $TMPDIR (or /tmp), removed with everything in it
// when the object goes; permissions inside are restored first so that
// fixtures without read or execute rights are removed too.
class CTempDir
{
public:
    CTempDir();
    ~CTempDir();
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;

    const std::string& path() const { return m_path; }
    // path() + "/" + relative
    std::string operator/(const std::string& relative) const;

    // Helpers for building trees; each aborts the test on failure.
    void makeDir(const std::string& relative) const;
    void writeFile(const std::string& relative, const std::string& content) const;
    // A chain of levels directories all called name, below relative (which
    // must exist, "" for the top), made by descriptors so any depth and length
    // works. Returns the full path of the deepest.
    std::string makeChain(const std::string& relative, const std::string& name, int levels) const;
    // A file of size bytes that holds no data blocks.
    void makeSparseFile(const std::string& relative, long long size) const;

private:
    std::string m_path;
};
