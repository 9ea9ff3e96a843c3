// SPDX-License-Identifier: MIT
#include "platform/base/Process.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <glib.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Owns the word vector g_shell_parse_argv hands out.
struct CArgvGuard
{
    gchar** argv = nullptr;
    ~CArgvGuard() { g_strfreev(argv); }
};

bool IsExecutableFile(const std::string& path)
{
    struct stat st
    {
    };
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string OwnDirectory()
{
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return {};
    std::string exe(buf, static_cast<std::size_t>(n));
    return exe.substr(0, exe.rfind('/') + 1);
}

// The directories a bare program name is looked up in, in order.
std::vector<std::string> SearchDirectories()
{
    std::vector<std::string> dirs;
    const std::string own = OwnDirectory();
    if (!own.empty())
        dirs.push_back(own);
    dirs.push_back("./");
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "";
    std::size_t start = 0;
    while (start <= rest.size()) {
        std::size_t end = rest.find(':', start);
        if (end == std::string::npos)
            end = rest.size();
        if (end > start)
            dirs.push_back(rest.substr(start, end - start) + "/");
        start = end + 1;
    }
    return dirs;
}

// The file to execute for the first word; empty when there is none.
std::string ResolveProgram(const std::string& word)
{
    if (word.find('/') != std::string::npos)
        return IsExecutableFile(word) ? word : std::string();
    for (const std::string& dir : SearchDirectories()) {
        std::string candidate = dir + word;
        if (IsExecutableFile(candidate))
            return candidate;
    }
    return {};
}

// g_shell_parse_argv reads an unquoted "#" at the start of a word as the
// start of a comment; in a command line it is an ordinary character, so each
// one outside quotes gets a backslash first.
std::string WithLiteralHashes(const char* pszCommandLine)
{
    std::string out;
    char quote = 0;
    for (const char* p = pszCommandLine; *p; ++p) {
        const char c = *p;
        if (c == '\\' && quote != '\'' && p[1]) {
            out += c;
            out += *++p;
            continue;
        }
        if (quote == 0 && c == '#')
            out += '\\';
        if (quote == 0 && (c == '\'' || c == '"'))
            quote = c;
        else if (quote == c)
            quote = 0;
        out += c;
    }
    return out;
}

pid_t Spawn(const std::string& program, gchar** argv)
{
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return -1;
    pid_t pid = -1;
    if (posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0) == 0 &&
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void WaitFor(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

BOOL CProcess::Run(LPCTSTR pszCommandLine)
{
    CArgvGuard words;
    gint argc = 0;
    if (!pszCommandLine ||
        !g_shell_parse_argv(WithLiteralHashes(pszCommandLine).c_str(), &argc, &words.argv,
                            nullptr) ||
        argc < 1)
        return FALSE;
    const std::string program = ResolveProgram(words.argv[0]);
    if (program.empty())
        return FALSE;
    const pid_t pid = Spawn(program, words.argv);
    if (pid < 0)
        return FALSE;
    WaitFor(pid);
    return TRUE;
}
