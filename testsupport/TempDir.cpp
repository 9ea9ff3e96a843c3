// SPDX-License-Identifier: MIT
#include "testsupport/TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Removes the contents of the current directory, going down by relative
// names so that trees deeper than PATH_MAX and directories without read or
// execute rights are removed too. Iterative: a 2,000-level fixture must not
// need 2,000 stack frames or descriptors. Never goes into another file system:
// a mount a failed test left behind may be the machine's own /dev.
void removeContentsOfCurrentDir()
{
    // The device number of the starting directory marks the file system that the removal stays in.
    struct stat top
    {
    };
    if (lstat(".", &top) != 0)
        return;
    std::vector<std::string> entered; // names of the levels below the start
    for (;;) {
        std::string child;
        if (DIR* dir = opendir(".")) {
            // Names are collected first and unlinked after closedir, so the directory does not
            // change while it is being read.
            std::vector<std::string> files;
            while (dirent* e = readdir(dir)) {
                const std::string name = e->d_name;
                if (name == "." || name == "..")
                    continue;
                struct stat st
                {
                };
                // lstat does not follow links, so a symbolic link to a directory is unlinked like
                // a file and its target stays untouched.
                if (lstat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
                    if (st.st_dev != top.st_dev)
                        continue;
                    child = name;
                    // One subdirectory is enough for this round: the stream is closed before going
                    // down, and this directory is listed again on the way back, so only one stream
                    // is open at any depth.
                    break;
                }
                files.push_back(name);
            }
            closedir(dir);
            for (const std::string& f : files)
                unlink(f.c_str());
        }
        if (!child.empty()) {
            // Without the owner's rights the directory could be neither listed nor emptied.
            chmod(child.c_str(), S_IRWXU);
            if (chdir(child.c_str()) == 0)
                entered.push_back(child);
            else
                rmdir(child.c_str());
            continue;
        }
        // Nothing is left to go down into. Below the start, the emptied directory is removed by
        // name from its parent, so the step up comes first. For a/b the order is: into a, into b,
        // up, remove b, up, remove a.
        if (entered.empty() || chdir("..") != 0)
            return;
        rmdir(entered.back().c_str());
        entered.pop_back();
    }
}

void removeTree(const std::string& path)
{
    // The removal moves the process's current directory. The descriptor leads back to the old one
    // even if that was renamed, and being back there lets a relative path still name the tree in
    // the last rmdir.
    const int saved = open(".", O_RDONLY | O_DIRECTORY);
    chmod(path.c_str(), S_IRWXU);
    if (chdir(path.c_str()) == 0) {
        removeContentsOfCurrentDir();
        if (saved >= 0)
            (void)!fchdir(saved);
    }
    rmdir(path.c_str());
    if (saved >= 0)
        close(saved);
}

} // namespace

CTempDir::CTempDir()
{
    const char* base = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. mkdtemp replaces the six X characters in place
    // and creates the directory for its owner only.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/kelvo-test-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed for " + pattern);
    m_path = pattern;
}

CTempDir::~CTempDir()
{
    removeTree(m_path);
}

std::string CTempDir::operator/(const std::string& relative) const
{
    return m_path + "/" + relative;
}

// Creates each level in turn and accepts one that exists already, so calls may share parents.
void CTempDir::makeDir(const std::string& relative) const
{
    std::string path = m_path;
    std::size_t from = 0;
    // After the last part, from is size() + 1, which ends the loop: for "a/b" it takes the values
    // 0, 2 and 4.
    while (from <= relative.size()) {
        const std::size_t slash = relative.find('/', from);
        const std::size_t end = slash == std::string::npos ? relative.size() : slash;
        path += "/" + relative.substr(from, end - from);
        if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
            throw std::runtime_error("cannot create " + path);
        from = end + 1;
    }
}

// The parent directory must exist already; a file of the same name is overwritten.
void CTempDir::writeFile(const std::string& relative, const std::string& content) const
{
    std::ofstream out(*this / relative, std::ios::binary);
    if (!out)
        throw std::runtime_error("cannot write " + relative);
    out << content;
}

// Makes each level relative to the descriptor of the one above, so the chain can grow past
// PATH_MAX. The returned path may then be too long to pass to a single system call.
std::string CTempDir::makeChain(const std::string& relative, const std::string& name,
                                int levels) const
{
    std::string deepest = relative.empty() ? m_path : *this / relative;
    int fd = open(deepest.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int made = 0;
    while (fd >= 0 && made < levels) {
        if (mkdirat(fd, name.c_str(), 0755) != 0 && errno != EEXIST)
            break;
        const int next = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        close(fd);
        fd = next;
        deepest += "/" + name;
        ++made;
    }
    if (fd >= 0)
        close(fd);
    // Both tests are needed: when openat fails on the last level, made has still reached levels
    // but fd is -1.
    if (fd < 0 || made < levels)
        throw std::runtime_error("cannot create the chain below " + relative);
    return deepest;
}

// ftruncate sets the length without writing data, so a huge size takes hardly any disk space where
// the file system supports holes.
void CTempDir::makeSparseFile(const std::string& relative, long long size) const
{
    const int fd = open((*this / relative).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool ok = fd >= 0 && ftruncate(fd, size) == 0;
    if (fd >= 0)
        close(fd);
    if (!ok)
        throw std::runtime_error("cannot create sparse file " + relative);
}
