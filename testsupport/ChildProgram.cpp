// SPDX-License-Identifier: MIT
#include "testsupport/ChildProgram.h"

#include "testsupport/ChildProcess.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Starts a program in a forked child with a chosen directory, environment, input and limits, and
// returns its output and status. The chained setters only collect values; run() builds the arrays,
// forks through RunForked() and applies the settings before the exec. When a step fails in the
// child, Fail() writes the reason to the error pipe and exits with 127.
constexpr int kCannotStart = 127;

[[noreturn]] void Fail(int err, const std::string& what)
{
    const std::string text = what + ": " + std::strerror(errno) + "\n";
    (void)!write(err, text.data(), text.size());
    _exit(kCannotStart);
}

// The test's own environment with overrides on top, a later entry for a
// name replacing an earlier one.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& overrides)
{
    std::vector<std::string> env;
    std::size_t nVars = 0;
    while (environ[nVars])
        ++nVars;
    env.reserve(nVars + overrides.size());
    for (char** p = environ; *p; ++p)
        env.emplace_back(*p);
    for (const std::string& entry : overrides) {
        // The prefix keeps its equals sign: "PATH=/x" gives "PATH=", which does not match a longer
        // name such as "PATHS=".
        const std::string prefix = entry.substr(0, entry.find('=') + 1);
        std::erase_if(env, [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
        env.push_back(entry);
    }
    return env;
}

// The pointers lead into the strings' own buffers, so texts must outlive the result unchanged. The
// closing null is how exec finds the end.
std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

CChildProgram& CChildProgram::inDir(std::string dir)
{
    m_dir = std::move(dir);
    return *this;
}

CChildProgram& CChildProgram::withEnv(const std::string& name, const std::string& value)
{
    m_env.push_back(name + "=" + value);
    return *this;
}

CChildProgram& CChildProgram::withInput(std::string path)
{
    m_input = std::move(path);
    return *this;
}

CChildProgram& CChildProgram::withLimit(int resource, unsigned long value)
{
    m_limits.emplace_back(resource, value);
    return *this;
}

TChildOutput CChildProgram::run() const
{
    // Everything the child needs is made before the fork: between fork and
    // exec a child of a threaded test may only make plain system calls.
    std::vector<std::string> argvTexts = m_argv;
    std::vector<std::string> envTexts = MergedEnvironment(m_env);
    const std::vector<char*> argv = Pointers(argvTexts);
    const std::vector<char*> envp = Pointers(envTexts);
    return RunForked([&](int out, int err) {
        // Opened before the change of directory, so a relative input path counts from the test's
        // directory, while a relative program path with a slash counts from m_dir.
        const int in = open(m_input.c_str(), O_RDONLY | O_CLOEXEC);
        if (in < 0)
            Fail(err, m_input);
        if (!m_dir.empty() && chdir(m_dir.c_str()) != 0)
            Fail(err, m_dir);
        for (const auto& [resource, value] : m_limits) {
            const rlimit limit{value, value};
            if (setrlimit(static_cast<__rlimit_resource_t>(resource), &limit) != 0)
                Fail(err, "setrlimit");
        }
        // The copies made by dup2() lack close-on-exec, so they survive the exec while the
        // originals close.
        if (dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            Fail(err, "dup2");
        // Returns only on failure. A name without a slash is searched along the test's own PATH,
        // not the one in envp.
        execvpe(argv[0], argv.data(), envp.data());
        Fail(err, m_argv[0]);
    });
}
